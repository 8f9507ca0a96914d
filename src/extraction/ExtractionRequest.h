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
    // Interval modes: each planned time gives the sharpest frame within this many seconds of it
    // (never more than half the interval). Off when absent.
    std::optional<double> sharpestNearby;
    // A still whose perceptual hash lies within this many bits of the last still kept is
    // skipped as a near-duplicate. Off when absent.
    std::optional<int> skipSimilar;
    // Frames that the folder's manifest records for the same video and settings, whose files
    // are still there, are left as they are, and their names stay taken by them.
    bool resume = false;
    // Interval modes: each planned time takes the keyframe nearest to it within half the
    // interval, decoded on its own, and its exact frame where none lies that near. Much faster
    // for large batches; the frames are the keyframes' own, with their own times.
    bool nearestKeyframes = false;
    // How many decoders the run may use at once, within the process's budget
    // (media/DecoderBudget.h); 0 takes as many as the budget allows.
    int decoders = 0;

    friend bool operator==(const ExtractionRequest&, const ExtractionRequest&) = default;
};

// The number the request hands the encoder: its effort or its quality.
inline double encoderSetting(const ExtractionRequest& request) {
    return tunedByEffort(request.format, request.lossless) ? request.effort : request.quality;
}

} // namespace kf
