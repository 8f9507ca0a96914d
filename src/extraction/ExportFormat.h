#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kf {

enum class ExportFormat { png, jpeg, heic, webp };

inline constexpr std::array<ExportFormat, 4> allExportFormats{
    ExportFormat::png, ExportFormat::jpeg, ExportFormat::heic, ExportFormat::webp};

// The raw value is also the display name: "PNG", "JPG", "HEIC", "WebP".
QString rawValue(ExportFormat format);
inline QString displayName(ExportFormat format) {
    return rawValue(format);
}
// "png", "jpg", "heic", "webp".
QString fileExtension(ExportFormat format);
// Exact raw values only; callers fall back to png.
std::optional<ExportFormat> exportFormatFromRaw(const QString& raw);

} // namespace kf
