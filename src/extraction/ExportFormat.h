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
// The name the command line gives `format`, its extension in any letter case, and "jpeg" for
// JPEG.
std::optional<ExportFormat> exportFormatNamed(const QString& name);

// What each format can do, asked by every face of the export so that none restates it.
// Files that can hold 16 bits per sample; the others are always 8-bit.
bool keepsSixteenBits(ExportFormat format);
// A lossy format that also has a lossless form, chosen by the request's `lossless`.
bool hasLosslessForm(ExportFormat format);
// Formats whose files are always lossless (PNG), with neither quality nor effort to set.
bool isAlwaysLossless(ExportFormat format);
// Whether an export in `format` is tuned by its encoding effort rather than its quality: the
// lossless form of a format that has one.
inline bool tunedByEffort(ExportFormat format, bool lossless) {
    return lossless && hasLosslessForm(format);
}

} // namespace kf
