#pragma once

#include "media/MediaTime.h"

#include <QString>
#include <optional>

namespace kf {

// A place in the video as a person types it: a timecode ("00:01:23:15", frames last), minutes
// and seconds ("1:23.5", "1:02:03"), seconds ("83.5", "83.5 s", "83,5") or a frame number
// ("#2505", "frame 2505"). The frame forms count at `frameRate` frames a second.
struct PositionEntry {
    MediaTime time;
    QString error; // why the text names no place; empty when `time` is valid
};

PositionEntry readPositionEntry(const QString& text, double frameRate);

} // namespace kf
