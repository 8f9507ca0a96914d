#pragma once

#include "media/MediaTime.h"
#include "strip/Thumbnail.h"

#include <optional>

namespace kf {

class ThumbnailCache;

// Where a cell's picture comes from, best first.
enum class CellImageSource { ownBucket, otherBucket, coarse, lastImage, placeholder };

struct CellImage {
    CellImageSource source = CellImageSource::placeholder;
    std::optional<Thumbnail> thumbnail; // none for the placeholder
};

// The picture a cell shows for `time`: its own bucket's bitmap, else the same time in the other
// buckets (240, 120, 60), else a coarse keyframe picture, else the cell's last image, else the
// placeholder.
CellImage chooseCellImage(const ThumbnailCache& cache, MediaTime time, int widthBucket,
                          const std::optional<Thumbnail>& lastImage);

} // namespace kf
