#pragma once

#include "extraction/ExtractionMode.h"
#include "media/MediaTime.h"

namespace kf {

// Whether a cell at `cellTime` lies outside the in and out points and is shaded. A cell stands
// for the times nearer to it than to its neighbours (half the spacing between thumbnails either
// side), so the cell nearest to a point stays clear and shading starts at the next one.
bool isOutsideInOut(const InOutPoints& points, MediaTime cellTime, double density);

} // namespace kf
