#include "SceneCuts.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// A later (or earlier) frame closer than this share of the cut's change to the picture on the
// other side of it means the picture came back: not a cut.
constexpr double kReturnShare = 0.4;
// A cut changes the whole picture; a change in fewer of its regions than this share is a
// change within the shot (a clock or counter ticking, a caption, a small object moving).
constexpr double kLeastSpread = 1.0 / 3;

struct Thresholds {
    double ratio = 0;    // how many times the neighbours' change a cut must reach
    double absolute = 0; // and by how much more, on a scale where 1 is black against white
};

Thresholds thresholdsFor(double sensitivity) {
    const double s = std::clamp(std::isfinite(sensitivity) ? sensitivity : 0.5, 0.0, 1.0);
    return {1.5 + 5.0 * (1 - s), 0.002 + 0.008 * (1 - s)};
}

double median(std::vector<double>& values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The typical change around frame i: the larger of the medians before and after it.
double neighbourhood(std::span<const FrameChange> changes, std::size_t i) {
    std::vector<double> values;
    double sides[2] = {0, 0};
    const std::size_t from = i > kCutNeighbourhood ? i - kCutNeighbourhood : 1;
    for (std::size_t j = from; j < i; ++j)
        values.push_back(changes[j].fromPrevious);
    sides[0] = median(values);
    values.clear();
    for (std::size_t j = i + 1; j < std::min(changes.size(), i + 1 + kCutNeighbourhood); ++j)
        values.push_back(changes[j].fromPrevious);
    sides[1] = median(values);
    return std::max(sides[0], sides[1]);
}

bool pictureReturns(std::span<const FrameChange> changes, std::size_t i) {
    const double similar = kReturnShare * changes[i].fromPrevious;
    // This frame is much like one shortly before the previous one: the end of a flash.
    for (int back = 2; back <= FrameChange::kLookBack && std::size_t(back) <= i; ++back)
        if (changes[i].from(back) < similar)
            return true;
    // A frame shortly after is much like the one before this: the start of a flash.
    for (int back = 2; back <= FrameChange::kLookBack; ++back) {
        const std::size_t j = i + std::size_t(back) - 1;
        if (j >= changes.size())
            break;
        if (changes[j].from(back) < similar)
            return true;
    }
    return false;
}

bool isLocalPeak(std::span<const FrameChange> changes, std::size_t i) {
    const std::size_t from = i > 2 ? i - 2 : 1;
    for (std::size_t j = from; j < std::min(changes.size(), i + 3); ++j)
        if (j != i && (changes[j].fromPrevious > changes[i].fromPrevious ||
                       (changes[j].fromPrevious == changes[i].fromPrevious && j < i)))
            return false;
    return true;
}

// How far frame i's change passes what a cut must reach at these thresholds (1 just reaches
// it); 0 when it is no cut at all.
double cutStrength(std::span<const FrameChange> changes, std::size_t i,
                   const Thresholds& thresholds) {
    const double change = changes[i].fromPrevious;
    const double needed = thresholds.ratio * neighbourhood(changes, i) + thresholds.absolute;
    if (change < needed || changes[i].spread < kLeastSpread || !isLocalPeak(changes, i) ||
        pictureReturns(changes, i))
        return 0;
    return change / needed;
}

} // namespace

bool mayStartShot(std::span<const FrameChange> changes, std::size_t i) {
    return i >= 1 && i < changes.size() && cutStrength(changes, i, thresholdsFor(1.0)) > 0;
}

std::vector<std::size_t> findCuts(std::span<const FrameChange> changes,
                                  std::span<const double> times, const CutSettings& settings) {
    const std::size_t n = std::min(changes.size(), times.size());
    if (n == 0)
        return {};
    changes = changes.first(n);
    const Thresholds thresholds = thresholdsFor(settings.sensitivity);

    struct Candidate {
        std::size_t frame;
        double strength; // how far the change exceeds what it had to reach
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 1; i < n; ++i) {
        const double strength = cutStrength(changes, i, thresholds);
        if (strength > 0)
            candidates.push_back({i, strength});
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });

    const double minimum = std::isfinite(settings.minimumShotSeconds)
                               ? std::max(settings.minimumShotSeconds, 0.0)
                               : 0.0;
    const double lastFrameLength = n >= 2 ? times[n - 1] - times[n - 2] : 0;
    const double end = times[n - 1] + lastFrameLength;
    std::vector<std::size_t> cuts{0};
    for (const Candidate& candidate : candidates) {
        const double t = times[candidate.frame];
        if (t - times[0] < minimum || end - t < minimum)
            continue;
        const bool tooClose = std::any_of(cuts.begin() + 1, cuts.end(), [&](std::size_t cut) {
            return std::abs(times[cut] - t) < minimum;
        });
        if (!tooClose)
            cuts.push_back(candidate.frame);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace kf
