/*
 * Reads a typed time into seconds through one regular expression of up to three colon-separated
 * fields, the last of which may carry a fraction or be a bare fraction such as ".5".
 */
#include "TimeText.h"

#include <QRegularExpression>
#include <cmath>

namespace kf {

std::optional<double> parseTimeText(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:(?:(\d+):)?(\d+):)?(\d+(?:\.\d*)?|\.\d+)$)"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const bool hasHours = !match.captured(1).isEmpty();
    const bool hasMinutes = !match.captured(2).isEmpty();
    const double hours = match.captured(1).toDouble();
    const double minutes = match.captured(2).toDouble();
    const double seconds = match.captured(3).toDouble();
    // A leading field may exceed 59, so "90" and "90:00" are read while "1:90" is refused;
    // "1:02:03.25" gives 3723.25 seconds.
    if ((hasMinutes && seconds >= 60) || (hasHours && minutes >= 60))
        return std::nullopt;
    const double total = hours * 3600 + minutes * 60 + seconds;
    if (!std::isfinite(total))
        return std::nullopt;
    return total;
}

} // namespace kf
