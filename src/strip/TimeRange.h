#pragma once

#include <QMetaType>

namespace kf {

// A closed range of video time in seconds.
struct TimeRange {
    double lower = 0;
    double upper = 1;

    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

} // namespace kf

Q_DECLARE_METATYPE(kf::TimeRange)
