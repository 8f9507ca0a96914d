#include "media/ffmpeg/StreamClock.h"

#include <limits>

namespace kf {

namespace {
__extension__ typedef __int128 Int128;

constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
constexpr Int128 kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t clamped(Int128 value) {
    return static_cast<std::int64_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

Int128 floorDiv(Int128 a, Int128 b) { // b > 0
    Int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

Int128 ceilDiv(Int128 a, Int128 b) { // b > 0
    Int128 q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    return q;
}

// value / timescale seconds in units of num / den seconds: value · den / (timescale · num).
// Every factor fits in 64 bits, the products in 127.
Int128 numerator(const MediaTime& t, AVRational tb, int factor) {
    return static_cast<Int128>(t.value()) * factor * tb.den;
}
Int128 denominator(const MediaTime& t, AVRational tb) {
    return static_cast<Int128>(t.timescale()) * tb.num;
}

std::int64_t special(const MediaTime& t) {
    return t.isNegativeInfinity() ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
}
} // namespace

StreamClock StreamClock::of(const AVFormatContext* format, const AVStream* stream) {
    // The container's start is the origin, as players show it (mpv rebases every file to it),
    // so a time read off the player names the frame that was on screen. When this stream is
    // the one that starts first, its own start is the same instant without rounding.
    std::int64_t origin = 0;
    if (format->start_time != AV_NOPTS_VALUE) {
        origin = av_rescale_q(format->start_time, AV_TIME_BASE_Q, stream->time_base);
        if (stream->start_time != AV_NOPTS_VALUE &&
            av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q) ==
                format->start_time)
            origin = stream->start_time;
    } else if (stream->start_time != AV_NOPTS_VALUE) {
        origin = stream->start_time;
    }
    return {stream->time_base, origin};
}

std::int64_t StreamClock::floorTicks(const MediaTime& span) const {
    if (!span.isNumeric())
        return special(span);
    return clamped(floorDiv(numerator(span, timeBase_, 1), denominator(span, timeBase_)));
}

std::int64_t StreamClock::ceilTicks(const MediaTime& span) const {
    if (!span.isNumeric())
        return special(span);
    return clamped(ceilDiv(numerator(span, timeBase_, 1), denominator(span, timeBase_)));
}

std::int64_t StreamClock::floorTimestamp(const MediaTime& time) const {
    if (!time.isNumeric())
        return special(time);
    return clamped(static_cast<Int128>(origin_) +
                   floorDiv(numerator(time, timeBase_, 1), denominator(time, timeBase_)));
}

std::int64_t StreamClock::ceilTimestamp(const MediaTime& time) const {
    if (!time.isNumeric())
        return special(time);
    return clamped(static_cast<Int128>(origin_) +
                   ceilDiv(numerator(time, timeBase_, 1), denominator(time, timeBase_)));
}

std::int64_t StreamClock::ceilTwiceTimestamp(const MediaTime& time) const {
    if (!time.isNumeric())
        return special(time);
    return clamped(2 * static_cast<Int128>(origin_) +
                   ceilDiv(numerator(time, timeBase_, 2), denominator(time, timeBase_)));
}

MediaTime StreamClock::mediaTime(std::int64_t timestamp) const {
    const Int128 ticks = static_cast<Int128>(timestamp) - origin_;
    if (ticks > kMax)
        return MediaTime::positiveInfinity();
    if (ticks < kMin)
        return MediaTime::negativeInfinity();
    return span(static_cast<std::int64_t>(ticks), timeBase_);
}

MediaTime StreamClock::span(std::int64_t ticks, AVRational timeBase) {
    if (timeBase.num <= 0 || timeBase.den <= 0)
        return MediaTime::invalid();
    // Exact whenever the time base is 1/den, which is what demuxers use.
    if (timeBase.num == 1)
        return {ticks, timeBase.den};
    const Int128 scaled = static_cast<Int128>(ticks) * timeBase.num;
    if (scaled <= kMax && scaled >= kMin)
        return {static_cast<std::int64_t>(scaled), timeBase.den};
    return ticks > 0 ? MediaTime::positiveInfinity() : MediaTime::negativeInfinity();
}

} // namespace kf
