#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace kf::cli {

// Reads the videos of `export --from SOURCE`: one path a line, from the file SOURCE or, for
// "-", from standard input. Empty lines are skipped; every other line is a path as it stands,
// spaces included. Throws UsageError when the list cannot be read.
std::vector<std::filesystem::path> readVideoList(const QString& source);

} // namespace kf::cli
