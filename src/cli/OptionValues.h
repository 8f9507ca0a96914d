#pragma once

#include "extraction/ExportFormat.h"

#include <QString>
#include <span>

namespace kf::cli {

// The values of the commands' options, read one way, each refusal (a UsageError) worded once for
// every command: "--jobs takes a whole number from 1 to 256, not “x”."

qint64 parseInteger(const QString& text, const QString& option, qint64 minimum, qint64 maximum);
// A number from 0 to 1.
double parseFraction(const QString& text, const QString& option);
// A number from `minimum` to `maximum`, both included.
double parseNumber(const QString& text, const QString& option, double minimum, double maximum);
// A positive, finite number of seconds.
double parseSeconds(const QString& text, const QString& option);
// One of the `accepted` formats, by the name the command line gives it (exportFormatNamed).
ExportFormat parseFormat(const QString& text, std::span<const ExportFormat> accepted);

// "png, jpg or webp": the formats' command-line names, for texts that list them.
QString formatNames(std::span<const ExportFormat> formats);

} // namespace kf::cli
