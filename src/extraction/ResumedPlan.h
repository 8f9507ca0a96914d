#pragma once

#include "EarlierExport.h"
#include "StillPlan.h"

#include <cstddef>
#include <vector>

namespace kf {

// A still of a plan, by its place in the whole plan, with what an earlier run left of it.
struct ResumedStill {
    std::size_t position = 0;
    EarlierExport::Still earlier{};
};

// A plan with the stills that an earlier run left whole taken out, before anything is decoded:
// a resumed run of a finished export decodes nothing.
struct ResumedPlan {
    // The stills still to be written, each for the time of the same place in `remaining`.
    StillPlan remaining{};
    std::vector<ResumedStill> toDo{};
    // The stills whose files are there, in plan order.
    std::vector<ResumedStill> done{};

    std::size_t total() const { return toDo.size() + done.size(); }
};

ResumedPlan leaveOutDone(StillPlan plan, const EarlierExport& earlier);

} // namespace kf
