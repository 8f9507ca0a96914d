#pragma once

#include "extraction/ExtractionRequest.h"

#include <QStringList>
#include <filesystem>
#include <vector>

namespace kf::cli {

// What `kestrel-frames export` was asked to do: one request per video, alike but for the source.
struct ExportArguments {
    std::vector<std::filesystem::path> videos;
    ExtractionRequest request;
    bool json = false;
};

QString exportUsage();

// Parses the arguments after "export". Throws UsageError.
ExportArguments parseExportArguments(const QStringList& arguments);

} // namespace kf::cli
