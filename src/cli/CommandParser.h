#pragma once

#include <QCommandLineParser>
#include <filesystem>
#include <vector>

namespace kf::cli {

// Reads a command's arguments (after its name) into `parser` with the options it accepts;
// single-dash words count as long options, as the program's --help lists them. Throws
// UsageError with the parser's own text for an unknown option or a missing value.
void parseCommand(QCommandLineParser& parser, const QString& command,
                  const QList<QCommandLineOption>& options, const QStringList& arguments);

// The videos named on the command line, in order.
std::vector<std::filesystem::path> namedVideos(const QCommandLineParser& parser);

} // namespace kf::cli
