#include "TimeLabels.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace kf {

namespace {

// A double converts to int64 only inside [-2^63, 2^63); beyond that the conversion is
// undefined, so every rounded or truncated value passes through here.
std::optional<std::int64_t> toInt64(double value) {
    constexpr double limit = 9223372036854775808.0; // 2^63, exact in a double
    if (!(value >= -limit && value < limit))
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// Whole frames at the true rate, rounded half away from zero.
std::optional<std::int64_t> framesAt(double seconds, float rate) {
    if (!std::isfinite(seconds) || !(rate > 0))
        return std::nullopt;
    return toInt64(std::round(seconds * static_cast<double>(rate)));
}

} // namespace

QString secondsLabel(MediaTime time) {
    const double s = time.seconds();
    const std::optional<std::int64_t> whole =
        std::isfinite(s) ? toInt64(std::trunc(s)) : std::nullopt;
    if (!whole)
        return QStringLiteral("00:00.000");
    const auto ms = static_cast<int>((s - std::floor(s)) * 1000);
    const qlonglong w = *whole;
    if (w < 3600)
        return QString::asprintf("%02lld:%02lld.%03d", (w % 3600) / 60, w % 60, ms);
    return QString::asprintf("%02lld:%02lld:%02lld.%03d", w / 3600, (w % 3600) / 60, w % 60, ms);
}

QString timecodeLabel(MediaTime time, float nominalFrameRate) {
    const QString zero = QStringLiteral("00:00:00:00");
    const std::optional<std::int64_t> frames = framesAt(time.seconds(), nominalFrameRate);
    if (!frames)
        return zero;
    const std::optional<std::int64_t> fps = toInt64(std::round(double(nominalFrameRate)));
    // A rate below 0.5 has no whole frames per second to group by, and a rate so large
    // that an hour of it overflows has no readable grouping either.
    if (!fps || *fps < 1 || *fps > std::numeric_limits<std::int64_t>::max() / 3600)
        return zero;
    const qlonglong f = *frames;
    const qlonglong perSecond = *fps;
    return QString::asprintf("%02lld:%02lld:%02lld:%02lld", f / (perSecond * 3600),
                             (f / (perSecond * 60)) % 60, (f / perSecond) % 60, f % perSecond);
}

FrameIndex frameIndex(MediaTime time, float nominalFrameRate) {
    const double s = time.seconds();
    return {framesAt(s, nominalFrameRate).value_or(0), s};
}

QString shortestSecondsText(double seconds) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    if (!text.contains(QRegularExpression(QStringLiteral("[.eni]"))))
        text += QStringLiteral(".0");
    return text;
}

} // namespace kf
