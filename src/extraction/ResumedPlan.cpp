/*
 * Splits a plan into the stills an earlier run left present, which go to `done`, and the rest,
 * which form a smaller plan whose times, spans and analyses stay at matching places.
 */
#include "ResumedPlan.h"

namespace kf {

ResumedPlan leaveOutDone(StillPlan plan, const EarlierExport& earlier) {
    ResumedPlan resumed;
    resumed.remaining.keyframeReach = plan.keyframeReach;
    resumed.remaining.referenceFramesOnly = plan.referenceFramesOnly;
    // A plan without spans leaves the remaining plan without spans. `analysed` may be shorter than
    // `times`, so only the entries it holds are moved.
    const bool bySpans = !plan.spans.empty();
    for (std::size_t position = 0; position < plan.times.size(); ++position) {
        ResumedStill still{.position = position, .earlier = earlier.still(plan.times[position])};
        if (still.earlier.state == EarlierExport::Still::State::present) {
            resumed.done.push_back(std::move(still));
            continue;
        }
        resumed.remaining.times.push_back(plan.times[position]);
        if (bySpans)
            resumed.remaining.spans.push_back(plan.spans[position]);
        if (position < plan.analysed.size())
            resumed.remaining.analysed.push_back(std::move(plan.analysed[position]));
        resumed.toDo.push_back(std::move(still));
    }
    return resumed;
}

} // namespace kf
