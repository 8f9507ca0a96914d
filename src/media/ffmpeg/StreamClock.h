#pragma once

#include "media/MediaTime.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>

namespace kf {

// Converts between media times and a stream's integer timestamps. Media time 0 is the stream's
// `origin` timestamp. Conversions are exact rational arithmetic; results that do not fit are
// clamped to the 64-bit range.
class StreamClock {
public:
    StreamClock(AVRational timeBase, std::int64_t origin) : timeBase_(timeBase), origin_(origin) {}
    // The clock of a demuxed stream: its origin is the container's start time (the earliest
    // presentation time of any stream), else the stream's own, else 0.
    static StreamClock of(const AVFormatContext* format, const AVStream* stream);

    AVRational timeBase() const { return timeBase_; }
    std::int64_t origin() const { return origin_; }

    // The largest timestamp at or before `time` / the smallest at or after it.
    std::int64_t floorTimestamp(const MediaTime& time) const;
    std::int64_t ceilTimestamp(const MediaTime& time) const;
    // The same for a span of time measured from zero, in timestamp units (no origin).
    std::int64_t floorTicks(const MediaTime& span) const;
    std::int64_t ceilTicks(const MediaTime& span) const;
    // ceil(2 · time) in timestamps: the sum of two timestamps is below it exactly when their
    // midpoint lies before `time`.
    std::int64_t ceilTwiceTimestamp(const MediaTime& time) const;

    MediaTime mediaTime(std::int64_t timestamp) const;
    // A length in timestamp units as a media time.
    static MediaTime span(std::int64_t ticks, AVRational timeBase);

private:
    AVRational timeBase_;
    std::int64_t origin_;
};

} // namespace kf
