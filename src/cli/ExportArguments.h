#pragma once

#include "extraction/ExtractionRequest.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace kf::cli {

// What `kestrel-frames export` was asked to do: one request per video, alike but for the source
// and, when the output names {name}, the folder.
struct ExportArguments {
    std::vector<std::filesystem::path> videos; // named on the command line
    std::optional<QString> videoList;          // --from FILE, or "-" for standard input
    QString output;                            // -o DIR, possibly with {name}
    ExtractionRequest request;                 // without source and output folder
    std::optional<QString> report;             // --report FILE.html or FILE.json
    bool json = false;
    bool dryRun = false;
    int jobs = 1;
    int threads = 0; // decoders at once, all videos together; 0: one per core
};

QString exportUsage();

// Parses the arguments after "export". Throws UsageError.
ExportArguments parseExportArguments(const QStringList& arguments);

} // namespace kf::cli
