/*
 * Gives each plan element whose reach is a point the range of keyframe stretches its frames lie
 * in. A new run starts where that range shares no stretch with the range of the last such element
 * before it.
 */
#include "media/DecodeRuns.h"

#include <algorithm>
#include <optional>

namespace kf {

namespace {

// The stretches between keyframes that an element's frames may come from, numbered by how many
// keyframes lie at or before them.
struct Stretches {
    std::size_t first = 0;
    std::size_t last = 0;
};

bool isPoint(const MediaTime& t) {
    return t.isValid() && !t.isIndefinite();
}

// Counts the keyframes at or before `time`. With keyframes at 0, 2 and 4 s, time 2 gives 2, time 3
// gives 2, and a time before 0 gives 0.
std::size_t stretchOf(const MediaTime& time, const std::vector<MediaTime>& keyframes) {
    const auto after =
        std::upper_bound(keyframes.begin(), keyframes.end(), time,
                         [](const MediaTime& t, const MediaTime& k) { return t < k; });
    return static_cast<std::size_t>(after - keyframes.begin());
}

} // namespace

std::vector<DecodeRun> splitIntoDecodeRuns(const std::vector<PlanReach>& plan,
                                           const std::vector<MediaTime>& keyframes) {
    std::vector<DecodeRun> runs;
    std::optional<Stretches> previous;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanReach& reach = plan[i];
        std::optional<Stretches> here;
        if (isPoint(reach.from) && isPoint(reach.to))
            here = Stretches{stretchOf(std::min(reach.from, reach.to, std::less<>{}), keyframes),
                             stretchOf(std::max(reach.from, reach.to, std::less<>{}), keyframes)};
        const bool apart =
            here && previous && (here->first > previous->last || here->last < previous->first);
        if (runs.empty() || apart)
            runs.push_back({.first = i, .count = 0});
        ++runs.back().count;
        // An element that is not a point keeps the previous range, so the element after it is
        // compared with the last point before it.
        if (here)
            previous = here;
    }
    return runs;
}

} // namespace kf
