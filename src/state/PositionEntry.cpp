/*
 * Turns a typed position into a MediaTime by trying three forms in turn: a frame number with a
 * prefix or suffix, a four-field timecode, and [[hours:]minutes:]seconds with fractional seconds.
 * Every rejection returns an invalid time with a translated reason instead, so callers check
 * `error` or the time's validity. Frame-based forms need a positive frame rate.
 */
#include "state/PositionEntry.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace kf {

namespace {

// An invalid time paired with the reason shown to the user.
PositionEntry failure(const QString& why) {
    return {MediaTime::invalid(), why};
}

// Accepts a comma as the decimal mark ("83,5" is 83.5). It refuses NaN, infinities and negatives
// by value, and an explicit "+" by its text.
std::optional<double> number(QString text) {
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return value;
}

// Only non-negative integers that fit in qint64 pass; "1.5" and values too large to fit fail.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

QString expected() {
    return QCoreApplication::translate(
        "kf::PositionEntry",
        "Type a time (1:23.5 or 83.5), a timecode (00:01:23:15) or a frame (#2505).");
}

} // namespace

PositionEntry readPositionEntry(const QString& typed, double frameRate) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return failure(expected());

    // Accepts "#2505", "frame 2505" and "f2505", or "2505f", "2505 fr" and "2505 frames", in any
    // letter case; being static, it is compiled once.
    static const QRegularExpression frameForm(
        QStringLiteral("^(?:#|frame\\s*|f\\s*)(\\d+)$|^(\\d+)\\s*(?:f|fr|frames?)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = frameForm.match(text); match.hasMatch()) {
        // The negated test also rejects a NaN frame rate.
        if (!(frameRate > 0))
            return failure(QCoreApplication::translate(
                "kf::PositionEntry", "This video's frame rate is unknown: type a time."));
        // Only one of the two alternatives can match, so exactly one group holds the digits.
        const QString digits = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        const std::optional<qint64> frame = wholeNumber(digits);
        if (!frame)
            return failure(expected());
        // At 25 fps, "#2505" is 2505 / 25 = 100.2 s.
        return {MediaTime::fromSeconds(double(*frame) / frameRate), {}};
    }

    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() == 4) {
        // Hours, minutes, seconds and frames.
        std::optional<qint64> fields[4];
        for (int i = 0; i < 4; ++i) {
            fields[i] = wholeNumber(parts[i]);
            // Empty fields such as the middle one in "00::01:02" are refused.
            if (!fields[i] || parts[i].trimmed().isEmpty())
                return failure(expected());
        }
        if (!(frameRate > 0))
            return failure(QCoreApplication::translate(
                "kf::PositionEntry", "This video's frame rate is unknown: type a time."));
        // Frames must stay below the rounded-up rate, so 29.97 fps allows 0 to 29. At 25 fps,
        // "00:01:23:15" is 83 + 15/25 = 83.6 s.
        if (*fields[1] >= 60 || *fields[2] >= 60 || double(*fields[3]) >= std::ceil(frameRate))
            return failure(expected());
        const double seconds = double(*fields[0] * 3600 + *fields[1] * 60 + *fields[2]) +
                               double(*fields[3]) / frameRate;
        return {MediaTime::fromSeconds(seconds), {}};
    }
    // Five or more fields are never a position.
    if (parts.size() > 4)
        return failure(expected());

    // [[hours:]minutes:]seconds, the seconds with a fraction and perhaps an "s".
    QString last = parts.last().trimmed();
    // "83.5 s" becomes "83.5 ", which number() trims.
    if (last.endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        last = last.chopped(1);
    const std::optional<double> seconds = number(last);
    // Seconds of 60 or more are allowed only when typed alone: "83.5" passes, "1:83" does not.
    if (!seconds || (parts.size() > 1 && *seconds >= 60))
        return failure(expected());
    double total = *seconds;
    double scale = 60;
    // Fields are read right to left, each worth 60 times the one after it. Only the leftmost field
    // may reach 60 or more: "1:02:03" is 3723 s, and "90:00" is 5400 s.
    for (qsizetype i = parts.size() - 2; i >= 0; --i, scale *= 60) {
        const std::optional<qint64> field = wholeNumber(parts[i]);
        if (!field || parts[i].trimmed().isEmpty() || (i > 0 && *field >= 60))
            return failure(expected());
        total += double(*field) * scale;
    }
    return {MediaTime::fromSeconds(total), {}};
}

} // namespace kf
