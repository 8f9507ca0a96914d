#pragma once

#include "media/MediaTime.h"

#include <QString>
#include <cstdint>

namespace kf {

// The three ways a media time is shown: in file names, in the burned-in label,
// in the player readout and in the strip.

// "01:23.500", or "01:02:03.250" from one hour on. Milliseconds are truncated, hours
// are not wrapped. Times without a finite value of seconds (and values too large for a
// 64-bit count of seconds) read "00:00.000".
QString secondsLabel(MediaTime time);

// "HH:MM:SS:FF": frames counted at the true rate and grouped by the rate rounded to a
// whole number, without drop-frame correction. Hours are not wrapped. Reads
// "00:00:00:00" when the time is not finite, the rate is not positive, the rate rounds
// to 0 frames per second, or the frame count leaves the 64-bit range.
QString timecodeLabel(MediaTime time, float nominalFrameRate);

struct FrameIndex {
    std::int64_t frame = 0;
    double seconds = 0;
};

// The absolute frame number of a time: seconds × rate rounded half away from zero.
// The frame is 0 when the time is not finite, the rate is not positive or the result
// leaves the 64-bit range.
FrameIndex frameIndex(MediaTime time, float nominalFrameRate);

// The shortest decimal that reads back as the same double, always with a fraction: "2.0",
// "12.345". For log lines that name a time.
QString shortestSecondsText(double seconds);

} // namespace kf
