/*
 * Derives each strip measure from zoomLevel, nominalFPS and duration on every call, with no stored
 * state.
 */
#include "StripGeometry.h"

#include "strip/StripNavigation.h"

#include <algorithm>
#include <cmath>

namespace kf {

double StripGeometry::clampZoom(double level) {
    if (std::isnan(level))
        return minimumZoom;
    return std::clamp(level, minimumZoom, maximumZoom);
}

double StripGeometry::density() const {
    // 2^(0.6·zoom), kept between 0.5 and the frame rate. Zoom 1 gives about 1.52 per second; zoom
    // 10 gives 64, capped to 30 at 30 fps. A frame rate not above 0 makes the result unusable.
    return std::min(std::max(std::pow(2.0, 0.6 * zoomLevel), 0.5), double(nominalFPS));
}

double StripGeometry::secondsPerThumbnail() const {
    return isDensityUsable() ? 1.0 / density() : 0.0;
}

qint64 StripGeometry::framesPerThumbnail() const {
    if (!isDensityUsable())
        return 1;
    const double frames = std::round(double(nominalFPS) / density());
    // Below 2 frames, each cell is counted as 1 frame.
    return frames < 2 ? 1 : qint64(frames);
}

qint64 StripGeometry::thumbnailCount() const {
    if (!(duration > 0) || !isDensityUsable())
        return 0;
    const double last = std::floor(duration * density());
    // Indices run from 0 to floor(duration·density), so the end time has its own cell. Example: 10
    // s at density 2 gives 21 cells.
    return (last >= double(maximumThumbnailIndex) ? maximumThumbnailIndex : qint64(last)) + 1;
}

double StripGeometry::cellWidth() const {
    const double t = std::clamp((zoomLevel - 1) / 9, 0.0, 1.0);
    // A smoothstep from 60 at zoom 1 to 240 at zoom 10 and above.
    return 60 + 180 * t * t * (3 - 2 * t);
}

int StripGeometry::widthBucket() const {
    const double width = cellWidth();
    if (width <= 60)
        return 60;
    if (width <= 120)
        return 120;
    return 240;
}

MediaTime StripGeometry::sampleTime(qint64 index) const {
    // Timescale 600, so cell times fall on whole 600ths of a second.
    return MediaTime::fromSeconds(double(index) / density(), 600);
}

qint64 StripGeometry::cellIndexAt(MediaTime time) const {
    return StripNavigation::cellIndexAt(time, thumbnailCount(), duration, density());
}

} // namespace kf
