/*
 * Picks a cell's picture from the thumbnail cache, best match first, then falls back to the cell's
 * last image and finally to the placeholder.
 */
#include "CellImageChoice.h"

#include "strip/ThumbKey.h"
#include "strip/ThumbnailCache.h"

namespace kf {

CellImage chooseCellImage(const ThumbnailCache& cache, MediaTime time, int widthBucket,
                          const std::optional<Thumbnail>& lastImage) {
    // A time that is not numeric skips the cache and falls straight to the last image or the
    // placeholder.
    if (time.isNumeric()) {
        const ThumbKey key = ThumbKey::of(time, widthBucket);
        if (auto own = cache.image(key))
            return {CellImageSource::ownBucket, std::move(own)};
        // The cell's own bucket was already tried above, so it is skipped here.
        for (const int bucket : {240, 120, 60}) {
            if (bucket == widthBucket)
                continue;
            if (auto other = cache.image({key.timeMillis, bucket}))
                return {CellImageSource::otherBucket, std::move(other)};
        }
        if (auto coarse = cache.coarseImage(key.timeMillis))
            return {CellImageSource::coarse, std::move(coarse)};
    }
    if (lastImage)
        return {CellImageSource::lastImage, lastImage};
    return {CellImageSource::placeholder, std::nullopt};
}

} // namespace kf
