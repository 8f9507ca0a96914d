/*
 * Maps each ExportFormat to its display name and file extension, parses names back, and answers
 * the per-format capability questions the export faces share.
 */
#include "ExportFormat.h"

namespace kf {

QString rawValue(ExportFormat format) {
    switch (format) {
    case ExportFormat::png:
        return QStringLiteral("PNG");
    case ExportFormat::jpeg:
        return QStringLiteral("JPG");
    case ExportFormat::heic:
        return QStringLiteral("HEIC");
    case ExportFormat::webp:
        return QStringLiteral("WebP");
    }
    // Reached only by a value outside the enumerators, which yields an empty string.
    return {};
}

QString fileExtension(ExportFormat format) {
    switch (format) {
    case ExportFormat::png:
        return QStringLiteral("png");
    case ExportFormat::jpeg:
        return QStringLiteral("jpg");
    case ExportFormat::heic:
        return QStringLiteral("heic");
    case ExportFormat::webp:
        return QStringLiteral("webp");
    }
    return {};
}

// Lowercases first, so "JPG", "Jpg" and "jpeg" all give jpeg. "jpeg" needs its own case because
// the extension is "jpg".
std::optional<ExportFormat> exportFormatNamed(const QString& name) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("jpeg"))
        return ExportFormat::jpeg;
    for (ExportFormat format : allExportFormats)
        if (fileExtension(format) == lower)
            return format;
    return std::nullopt;
}

bool keepsSixteenBits(ExportFormat format) {
    return format == ExportFormat::png;
}

bool hasLosslessForm(ExportFormat format) {
    return format == ExportFormat::webp;
}

bool isAlwaysLossless(ExportFormat format) {
    return format == ExportFormat::png;
}

// Matches letter case exactly, so "png" gives nullopt while "PNG" gives png.
std::optional<ExportFormat> exportFormatFromRaw(const QString& raw) {
    for (ExportFormat format : allExportFormats)
        if (rawValue(format) == raw)
            return format;
    return std::nullopt;
}

} // namespace kf
