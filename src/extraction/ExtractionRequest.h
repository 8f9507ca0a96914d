#pragma once

#include "ExportDefaults.h"
#include "ExportFormat.h"
#include "ExtractionMode.h"
#include "FilenameTemplater.h"
#include "OverlaySettings.h"
#include "media/MediaTime.h"

#include <filesystem>
#include <optional>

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
    // Bits per sample of PNG files: 8, or 16 to keep the precision of 10- and 12-bit video
    // (8-bit video still gives 8-bit files). The other formats are always 8-bit.
    int bitDepth = 8;
    // How far from each requested time the decoder may pick a frame; zero for exact frames.
    MediaTime tolerance = MediaTime::zero();
    // Interval modes: each planned time gives the sharpest frame within this many seconds of it
    // (never more than half the interval). Off when absent.
    std::optional<double> sharpestNearby;
    // A still whose perceptual hash lies within this many bits of the last still kept is
    // skipped as a near-duplicate. Off when absent.
    std::optional<int> skipSimilar;

    friend bool operator==(const ExtractionRequest&, const ExtractionRequest&) = default;
};

// The number an export hands the encoder: lossless WebP reads it as the effort to spend.
inline double encoderQuality(ExportFormat format, bool lossless, double quality, double effort) {
    return format == ExportFormat::webp && lossless ? effort : quality;
}

} // namespace kf
