#pragma once

#include "media/MediaTime.h"

#include <QtGlobal>

namespace kf {

// Everything the strip derives from its zoom level, the video's frame rate and duration: how
// many thumbnails per second, how many in all, and how large a cell is.
struct StripGeometry {
    double zoomLevel = 1;
    float nominalFPS = 30;
    double duration = 0;

    static constexpr double minimumZoom = 1;
    static constexpr double maximumZoom = 12;
    static constexpr qint64 maximumThumbnailIndex = 1'000'000'000;

    // Thumbnails per second; unusable (not above 0) only when the frame rate is not above 0.
    double density() const;
    bool isDensityUsable() const { return density() > 0; }
    double secondsPerThumbnail() const;
    qint64 framesPerThumbnail() const;
    qint64 thumbnailCount() const;
    double cellWidth() const;
    double cellHeight() const { return cellHeightFor(cellWidth()); }
    int widthBucket() const;
    // The time of cell `index`: index / density seconds at timescale 600.
    MediaTime sampleTime(qint64 index) const;
    // The cell whose time is nearest to `time` (kept within the video and its cells); −1 when
    // the time is not finite or there are no cells.
    qint64 cellIndexAt(MediaTime time) const;

    static double clampZoom(double level);
    // Cells are 16:9.
    static double cellHeightFor(double cellWidth) { return cellWidth * 9 / 16; }
};

} // namespace kf
