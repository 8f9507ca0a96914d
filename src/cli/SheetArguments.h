#pragma once

#include "extraction/ContactSheet.h"
#include "extraction/ExportFormat.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace kf::cli {

// What `kestrel-frames sheet` was asked to do.
struct SheetArguments {
    std::vector<std::filesystem::path> videos;
    // With one video, the sheet's file (its extension chooses the format when -f is not given)
    // or an existing folder; with several, an existing folder. Sheets in a folder are named
    // after their video ("clip-sheet.png").
    std::filesystem::path output;
    bool outputIsFolder = false;
    ContactSheetSampling sampling;
    int width = 1920;
    ExportFormat format = ExportFormat::png;
    double quality = 0.85;
    bool json = false;
};

QString sheetUsage();

// Parses the arguments after "sheet". Throws UsageError.
SheetArguments parseSheetArguments(const QStringList& arguments);

} // namespace kf::cli
