#pragma once

#include "extraction/ExportDefaults.h"
#include "extraction/ExportFormat.h"
#include "extraction/ExtractionMode.h"
#include "extraction/FilenameTemplater.h"
#include "extraction/OverlaySettings.h"
#include "extraction/SceneCuts.h"
#include "state/ExtractionTab.h"
#include "state/IntervalUnit.h"

#include <QString>
#include <cstdint>

namespace kf {

// Every setting of an export that is kept across launches, with its first-launch value.
struct ExportSettings {
    QString outputFolder; // a folder path; empty when none is chosen
    ExtractionTab tab = ExtractionTab::interval;
    IntervalUnit intervalUnit = IntervalUnit::seconds;
    double intervalSeconds = exportDefaults::intervalSeconds;
    std::int64_t intervalFrames = exportDefaults::intervalFrames;
    // The part of the video an interval export covers; the whole video by default.
    InOutPoints inOutPoints;
    OverlaySettings overlay;
    NumberingSettings numbering;
    ExportFormat exportFormat = exportDefaults::format;
    double exportQuality = exportDefaults::quality;
    bool exportLossless = false;
    double exportEffort = exportDefaults::effort;
    // Bits per sample of PNG files: 8, or 16 for the full precision of deeper video.
    int exportBitDepth = 8;
    // How shots are found for one still per shot.
    CutSettings sceneCuts;
    // Each still of an interval is the sharpest frame near its time.
    bool sharpestNearby = false;
    // Each still of an interval is the keyframe nearest to its time, where one lies within half
    // the interval: much faster, not the exact times. Never together with sharpestNearby.
    bool nearestKeyframes = false;
    // A still that looks like the one kept before it is left out.
    bool skipSimilar = false;

    friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

} // namespace kf
