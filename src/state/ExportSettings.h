#pragma once

#include "extraction/ExportFormat.h"
#include "extraction/FilenameTemplater.h"
#include "extraction/OverlaySettings.h"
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
    double intervalSeconds = 2.0;
    std::int64_t intervalFrames = 60;
    OverlaySettings overlay;
    NumberingSettings numbering;
    ExportFormat exportFormat = ExportFormat::png;
    double exportQuality = 0.85;
    bool exportLossless = false;
    double exportEffort = 0.75;

    friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

} // namespace kf
