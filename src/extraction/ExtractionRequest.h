#pragma once

#include "ExportDefaults.h"
#include "ExportFormat.h"
#include "ExtractionMode.h"
#include "FilenameTemplater.h"
#include "OverlaySettings.h"
#include "media/MediaTime.h"

#include <filesystem>

namespace kf {

// Everything one export run needs to know.
struct ExtractionRequest {
    std::filesystem::path sourceURL;
    std::filesystem::path outputFolder;
    ExtractionMode mode;
    OverlaySettings overlay;
    NumberingSettings numbering;
    ExportFormat format = exportDefaults::format;
    // Lossy quality 0-1; for lossless WebP it carries the encoding effort instead.
    double quality = exportDefaults::quality;
    bool lossless = false;
    // How far from each requested time the decoder may pick a frame; zero for exact frames.
    MediaTime tolerance = MediaTime::zero();

    friend bool operator==(const ExtractionRequest&, const ExtractionRequest&) = default;
};

// The number an export hands the encoder: lossless WebP reads it as the effort to spend.
inline double encoderQuality(ExportFormat format, bool lossless, double quality, double effort) {
    return format == ExportFormat::webp && lossless ? effort : quality;
}

} // namespace kf
