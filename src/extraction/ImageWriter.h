#pragma once

#include "ExportFormat.h"
#include "FrameProvenance.h"
#include "ImageExportError.h"

#include <QByteArray>
#include <QImage>
#include <filesystem>

namespace kf {

// Every file carries the sRGB ICC profile, and its pixels are sRGB: an image tagged with
// another colour space is converted first; an untagged image is taken as sRGB.
//
// `quality` (clamped to 0–1) is the lossy quality of JPEG, HEIC and lossy WebP; for lossless
// WebP it is the effort to spend. PNG ignores it, and only WebP looks at `lossless`.
//
// A provenance that is not empty goes into the file as its format's ordinary metadata (text
// chunks and XMP in PNG, EXIF and XMP in JPEG, HEIC and WebP).
//
// All functions are reentrant and keep no state, so frames can be encoded on several threads.

// The whole file in memory. Throws ImageExportError::failedToWriteImage.
QByteArray encodeImage(const QImage& image, ExportFormat format, double quality, bool lossless,
                       const FrameProvenance& provenance = {});

// Encodes, then creates `path` with the bytes, never replacing an existing file and never
// leaving a partial file under `path`. Throws ImageExportError: failedToCreateDestination when
// the file cannot be created (missing or read-only folder, name already taken),
// failedToWriteImage when encoding or writing the bytes fails.
void writeImage(const QImage& image, const std::filesystem::path& path, ExportFormat format,
                double quality, bool lossless, const FrameProvenance& provenance = {});

// An 8-bit RGBA (not premultiplied) copy in sRGB, tagged sRGB. Throws failedToWriteImage.
QImage convertToSRGB8(const QImage& image);

} // namespace kf
