#pragma once

#include <QString>
#include <array>

namespace kf {

// Whether the interval is counted in seconds or in source frames.
enum class IntervalUnit { seconds, frames };

inline constexpr std::array<IntervalUnit, 2> allIntervalUnits{IntervalUnit::seconds,
                                                              IntervalUnit::frames};

// "seconds" or "frames": the persisted form.
inline QString rawValue(IntervalUnit unit) {
    return unit == IntervalUnit::frames ? QStringLiteral("frames") : QStringLiteral("seconds");
}

// Anything but "frames" reads as seconds.
inline IntervalUnit intervalUnitFromRaw(const QString& raw) {
    return raw == QLatin1String("frames") ? IntervalUnit::frames : IntervalUnit::seconds;
}

} // namespace kf
