#pragma once

#include <QString>
#include <optional>

namespace kf {

// Reads a time a person typed: plain seconds ("12.5") or [[HH:]MM:]SS[.mmm]
// ("1:02:03.250"). Minutes and seconds after the first field must be below 60.
std::optional<double> parseTimeText(const QString& text);

} // namespace kf
