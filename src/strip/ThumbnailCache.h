#pragma once

#include "strip/ThumbKey.h"
#include "strip/Thumbnail.h"

#include <QCache>
#include <QtGlobal>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace kf {

// The thumbnails of one video, bounded by the bytes of their bitmaps. When the total passes the
// limit, the least recently used entries go. Safe to use from several threads.
//
// Coarse pictures (keyframes shown in cells that have nothing better yet) are kept apart: they
// are never a cell's own bitmap.
class ThumbnailCache {
public:
    explicit ThumbnailCache(qsizetype costLimit = defaultCostLimit());

    // 200 MiB below 8 GiB of physical memory, 300 MiB below 32 GiB, 500 MiB from there.
    static qsizetype defaultCostLimit();
    static qsizetype costLimitFor(std::uint64_t physicalMemoryBytes);
    // The cost of a bitmap: bytes per row × height.
    static qsizetype costOf(const QImage& image);

    qsizetype costLimit() const;
    qsizetype totalCost() const;

    std::optional<Thumbnail> image(const ThumbKey& key) const;
    // An entry whose cost alone passes the limit is not kept.
    void insert(Thumbnail thumbnail, const ThumbKey& key, qsizetype cost);

    // The coarse picture nearest to `timeMillis`, if one lies within coarseReachMillis of it.
    std::optional<Thumbnail> coarseImage(qint64 timeMillis) const;
    void insertCoarse(Thumbnail thumbnail, qint64 timeMillis);
    static constexpr qint64 coarseReachMillis = 10'000;

private:
    mutable std::mutex mutex_;
    mutable QCache<ThumbKey, Thumbnail> storage_;
    std::map<qint64, Thumbnail> coarse_;
    qsizetype coarseCost_ = 0;
};

} // namespace kf
