#pragma once

#include "media/MediaTime.h"

#include <vector>

namespace kf {

// Whether a cell at `cellTime` carries the captured mark: some captured time lies strictly
// closer to it than half the spacing between thumbnails, so that a capture marks at most one
// cell, the nearest. `capturedTimes` is ascending (`CapturedTimes` keeps it so).
bool isCapturedCell(const std::vector<MediaTime>& capturedTimes, MediaTime cellTime,
                    double density);

} // namespace kf
