#pragma once

#include "media/MediaTime.h"

#include <QtGlobal>

#include <optional>

namespace kf {

// Where keys, clicks and playback put the strip: cell indexes of times and times of moves.
namespace StripNavigation {

// The cell at `time`: seconds × density rounded half away from zero, within the video and the
// cells; −1 when the time is not finite or there are no cells.
qint64 cellIndexAt(MediaTime time, qint64 count, double duration, double density);

// The cell a step counts from: the time the player is heading for (a pending seek), else where
// it is; without either, or when that time is not finite, the active cell (at least 0).
qint64 stepBase(std::optional<MediaTime> heading, qint64 activeIndex, double duration,
                double density);

// A jump of `seconds` from `from`, kept within the video, at timescale 600.
MediaTime jumpTarget(MediaTime from, double seconds, double duration);

// Cells in one page: as many whole rows as the visible height holds (at least one, and one
// when fewer than two fit) times the columns.
qint64 pageSize(double visibleHeight, double cellHeight, int cellsPerRow);

} // namespace StripNavigation

} // namespace kf
