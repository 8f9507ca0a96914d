/*
 * Compares small grey pictures pixel by pixel. pictureDifference gives the mean absolute
 * difference scaled to 0–1, and differenceSpread gives the share of grid regions whose mean
 * difference reaches half the whole picture's. FrameChangeMeter keeps the last kLookBack pictures,
 * newest first, so each added frame is measured against the previous one and against those further
 * back.
 */
#include "FrameChange.h"

#include <array>
#include <cstdlib>

namespace kf {

double pictureDifference(const LumaPicture& a, const LumaPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 1;
    if (a.pixels.empty())
        return 0;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += static_cast<std::uint64_t>(std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    // Four pixels differing by 255, 0, 0 and 0 give 255 / (255 × 4) = 0.25.
    return double(sum) / (255.0 * double(a.pixels.size()));
}

double differenceSpread(const LumaPicture& a, const LumaPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 1;
    constexpr int kRegions = FrameChange::kRegions;
    std::array<std::uint64_t, kRegions * kRegions> sums{};
    std::array<std::uint64_t, kRegions * kRegions> counts{};
    std::uint64_t total = 0;
    for (int y = 0; y < a.height; ++y) {
        // Integer scaling maps rows and columns onto kRegions bands; a picture with fewer than
        // kRegions rows or columns leaves some regions empty, and the count below skips them.
        const int row = y * kRegions / a.height;
        for (int x = 0; x < a.width; ++x) {
            const auto region = std::size_t(row * kRegions + x * kRegions / a.width);
            const auto difference =
                static_cast<std::uint64_t>(std::abs(int(a.at(x, y)) - int(b.at(x, y))));
            sums[region] += difference;
            ++counts[region];
            total += difference;
        }
    }
    // Any nonzero total means some pixel was counted, so `regions` below is then at least 1.
    if (total == 0)
        return 0;
    const double wholeMean = double(total) / double(a.pixels.size());
    int changed = 0, regions = 0;
    for (std::size_t r = 0; r < sums.size(); ++r) {
        if (counts[r] == 0)
            continue;
        ++regions;
        // With a whole-picture mean of 10, a region whose mean is 5 or more counts as changed.
        if (double(sums[r]) / double(counts[r]) >= wholeMean / 2)
            ++changed;
    }
    return double(changed) / double(regions);
}

FrameChange FrameChangeMeter::add(LumaPicture picture) {
    FrameChange change;
    // Every earlier frame that does not exist yet keeps 1.
    change.fromEarlier.fill(1);
    if (!recent_.empty()) {
        change.fromPrevious = pictureDifference(picture, recent_[0]);
        change.spread = differenceSpread(picture, recent_[0]);
    }
    // Because recent_ is newest first, recent_[back - 1] is the frame `back` frames before this
    // one.
    for (std::size_t back = 2; back <= recent_.size(); ++back)
        change.fromEarlier[back - 2] = pictureDifference(picture, recent_[back - 1]);
    recent_.push_front(std::move(picture));
    // Capping at kLookBack keeps fromEarlier reaching at most kLookBack frames back.
    if (recent_.size() > std::size_t(FrameChange::kLookBack))
        recent_.pop_back();
    return change;
}

} // namespace kf
