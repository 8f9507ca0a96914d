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
    // The lossy quality, 0-1, and the encoding effort of a lossless form, 0-1; which of the two
    // the encoder reads is tunedByEffort's answer.
    double quality = exportDefaults::quality;
    double effort = exportDefaults::effort;
    bool lossless = false;
    // Bits per sample: 8, or 16 to keep the precision of 10- and 12-bit video (8-bit video still
    // gives 8-bit files) in a format that keepsSixteenBits; the others are always 8-bit.
    int bitDepth = 8;
    // How far from each requested time the decoder may pick a frame; zero for exact frames.
    MediaTime tolerance = MediaTime::zero();

    friend bool operator==(const ExtractionRequest&, const ExtractionRequest&) = default;
};

// The number the request hands the encoder: its effort or its quality.
inline double encoderSetting(const ExtractionRequest& request) {
    return tunedByEffort(request.format, request.lossless) ? request.effort : request.quality;
}

} // namespace kf
