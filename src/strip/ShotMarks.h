#pragma once

#include "media/MediaTime.h"
#include "strip/StripGeometry.h"

#include <vector>

namespace kf {

// Whether cell `index` of the strip is the first cell of a shot and carries the cut's mark: some
// shot starts after the cell before it and no later than this cell, so each cut marks the one
// cell where its shot first shows (shots shorter than the cells' spacing share one mark).
// `shotStarts` is ascending.
bool isShotStartCell(const std::vector<MediaTime>& shotStarts, const StripGeometry& geometry,
                     qint64 index);

} // namespace kf
