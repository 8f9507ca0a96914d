/*
 * Keeps thumbnails in a mutex-guarded QCache keyed by ThumbKey and costed in bitmap bytes. Coarse
 * keyframe pictures live beside it in a separate map sorted by millisecond, with its own fixed
 * byte budget. The default limit of the main cache is chosen from the machine's physical memory as
 * reported by sysconf. Lookups return the Thumbnail by value, so no caller keeps a pointer into
 * storage that may be evicted.
 */
#include "ThumbnailCache.h"

#include <unistd.h>

#include <cstdlib>
#include <iterator>

namespace kf {

namespace {

constexpr std::uint64_t GiB = std::uint64_t(1) << 30;
constexpr qsizetype MiB = qsizetype(1) << 20;

// Returns zero when sysconf cannot report pages or page size; costLimitFor then treats that as
// under 8 GiB, which gives 200 MiB.
std::uint64_t physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

// Coarse pictures are few (one per keyframe of what was on screen); this keeps a very long
// video from piling them up.
constexpr qsizetype coarseCostLimit = 32 * MiB;

} // namespace

ThumbnailCache::ThumbnailCache(qsizetype costLimit) : storage_(costLimit) {}

qsizetype ThumbnailCache::costLimitFor(std::uint64_t physicalMemoryBytes) {
    if (physicalMemoryBytes < 8 * GiB)
        return 200 * MiB;
    if (physicalMemoryBytes < 32 * GiB)
        return 300 * MiB;
    return 500 * MiB;
}

qsizetype ThumbnailCache::defaultCostLimit() {
    return costLimitFor(physicalMemory());
}

// Counts padded row bytes. A 240 × 135 image at 4 bytes per pixel costs 960 × 135 = 129,600.
qsizetype ThumbnailCache::costOf(const QImage& image) {
    return qsizetype(image.bytesPerLine()) * image.height();
}

qsizetype ThumbnailCache::costLimit() const {
    std::lock_guard lock(mutex_);
    return storage_.maxCost();
}

qsizetype ThumbnailCache::totalCost() const {
    std::lock_guard lock(mutex_);
    return storage_.totalCost();
}

std::optional<Thumbnail> ThumbnailCache::image(const ThumbKey& key) const {
    std::lock_guard lock(mutex_);
    // QCache::object also moves the entry to most recently used, which is why storage_ is mutable
    // and even this const lookup takes the lock.
    if (const Thumbnail* found = storage_.object(key))
        return *found;
    return std::nullopt;
}

void ThumbnailCache::insert(Thumbnail thumbnail, const ThumbKey& key, qsizetype cost) {
    std::lock_guard lock(mutex_);
    // QCache owns the heap copy and deletes it when it is evicted or replaced.
    storage_.insert(key, new Thumbnail(std::move(thumbnail)), cost);
}

std::optional<Thumbnail> ThumbnailCache::coarseImage(qint64 timeMillis) const {
    std::lock_guard lock(mutex_);
    if (coarse_.empty())
        return std::nullopt;
    // lower_bound finds the first picture at or after the time. The one before it wins ties, so
    // 1000 ms between pictures at 0 and 2000 picks 0.
    auto after = coarse_.lower_bound(timeMillis);
    auto best = after;
    if (after == coarse_.end()) {
        best = std::prev(after);
    } else if (after != coarse_.begin()) {
        const auto before = std::prev(after);
        if (timeMillis - before->first <= after->first - timeMillis)
            best = before;
    }
    // Even the nearest picture is refused when it lies more than 10 s away.
    if (std::llabs(best->first - timeMillis) > coarseReachMillis)
        return std::nullopt;
    return best->second;
}

void ThumbnailCache::insertCoarse(Thumbnail thumbnail, qint64 timeMillis) {
    std::lock_guard lock(mutex_);
    const qsizetype cost = costOf(thumbnail.image);
    // A picture already stored at the same millisecond is replaced, and its cost is taken back
    // first.
    if (auto existing = coarse_.find(timeMillis); existing != coarse_.end()) {
        coarseCost_ -= costOf(existing->second.image);
        coarse_.erase(existing);
    }
    // Over the limit, the pictures farthest from the new one go first.
    while (!coarse_.empty() && coarseCost_ + cost > coarseCostLimit) {
        const auto first = coarse_.begin();
        const auto last = std::prev(coarse_.end());
        // The end of the map farther from the new time is evicted, and ties go to the first entry.
        // A new picture at 50 s with pictures at 0 s and 80 s evicts 0 s.
        const auto victim =
            std::llabs(first->first - timeMillis) >= std::llabs(last->first - timeMillis) ? first
                                                                                          : last;
        coarseCost_ -= costOf(victim->second.image);
        coarse_.erase(victim);
    }
    // A single picture larger than the whole coarse budget is not stored.
    if (cost > coarseCostLimit)
        return;
    coarseCost_ += cost;
    coarse_.emplace(timeMillis, std::move(thumbnail));
}

} // namespace kf
