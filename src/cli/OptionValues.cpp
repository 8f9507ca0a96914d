/*
 * Turns option text into checked values. Each refusal is a UsageError whose message names the
 * option, the allowed range or choices and the rejected text. formatNames builds the list of
 * choices that parseFormat's refusal shows.
 */
#include "OptionValues.h"

#include "UsageError.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kf::cli {

qint64 parseInteger(const QString& text, const QString& option, qint64 minimum, qint64 maximum) {
    bool ok = false;
    // The ok flag is false for text that is no whole number, such as "" or "1.5", so these fall
    // into the same refusal as an out-of-range value.
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "--%1 takes a whole number from %2 to %3, not “%4”.")
                             .arg(option)
                             .arg(minimum)
                             .arg(maximum)
                             .arg(text));
    return value;
}

double parseNumber(const QString& text, const QString& option, double minimum, double maximum) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Written as !(in range) so that a NaN, for which every comparison is false, is refused as
    // well.
    if (!ok || !(value >= minimum && value <= maximum))
        throw UsageError(
            QCoreApplication::translate("kf::cli", "--%1 takes a number from %2 to %3, not “%4”.")
                .arg(option)
                .arg(minimum)
                .arg(maximum)
                .arg(text));
    return value;
}

double parseFraction(const QString& text, const QString& option) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0 && value <= 1))
        throw UsageError(
            QCoreApplication::translate("kf::cli", "--%1 takes a number from 0 to 1, not “%2”.")
                .arg(option, text));
    return value;
}

double parseSeconds(const QString& text, const QString& option) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // !(seconds > 0) refuses zero, negatives and NaN; isfinite refuses infinity, which > 0 alone
    // would let through.
    if (!ok || !(seconds > 0) || !std::isfinite(seconds))
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "--%1 takes a positive number of seconds, not “%2”.")
                             .arg(option, text));
    return seconds;
}

ExportFormat parseFormat(const QString& text, std::span<const ExportFormat> accepted) {
    const std::optional<ExportFormat> format = exportFormatNamed(text);
    // A name exportFormatNamed knows but that is not in `accepted` gets the same message as an
    // unknown name.
    if (!format || std::find(accepted.begin(), accepted.end(), *format) == accepted.end())
        throw UsageError(QCoreApplication::translate("kf::cli", "Unknown format “%1”: use %2.")
                             .arg(text, formatNames(accepted)));
    return *format;
}

QString formatNames(std::span<const ExportFormat> formats) {
    QStringList names;
    for (ExportFormat format : formats)
        names << fileExtension(format);
    // Zero names give an empty string and one name gives just that name; png, jpg, webp becomes
    // "png, jpg or webp".
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    //: The choices of an option: %1 is "png, jpg, heic", %2 is "webp".
    return QCoreApplication::translate("kf::cli", "%1 or %2")
        .arg(names.join(QStringLiteral(", ")), last);
}

} // namespace kf::cli
