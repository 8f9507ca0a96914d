#pragma once

#include <filesystem>
#include <stop_token>
#include <vector>

namespace kf::cli {

class Console;
struct ExportArguments;

// `export --dry-run`: for each video, the times the export would take and the names it would
// write them under, after the collision rule against the folder as it is now and against the
// names planned before (as if the videos ran one after another). Probes each video; decodes,
// creates and writes nothing. Returns the exit status the export would start with.
int runDryRun(const ExportArguments& arguments, const std::vector<std::filesystem::path>& videos,
              Console& console, std::stop_token stop);

} // namespace kf::cli
