#pragma once

#include "media/MediaTime.h"

#include <vector>

namespace kf {

// Whether a cell at `cellTime` is the first cell of a shot and carries the cut's mark: some shot
// starts after the cell before it (1 / `density` seconds earlier) and no later than the cell, so
// each cut marks the one cell where its shot first shows. `shotStarts` is ascending.
bool isShotStartCell(const std::vector<MediaTime>& shotStarts, MediaTime cellTime, double density);

} // namespace kf
