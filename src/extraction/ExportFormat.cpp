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

std::optional<ExportFormat> exportFormatFromRaw(const QString& raw) {
    for (ExportFormat format : allExportFormats)
        if (rawValue(format) == raw)
            return format;
    return std::nullopt;
}

} // namespace kf
