/*
 * Thin helpers over QCommandLineParser that each command uses to read its options and its video
 * paths.
 */
#include "CommandParser.h"

#include "UsageError.h"
#include "media/FilePaths.h"

namespace kf::cli {

void parseCommand(QCommandLineParser& parser, const QString& command,
                  const QList<QCommandLineOption>& options, const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    // The command name goes first because parse skips its first element as the program's name.
    if (!parser.parse(QStringList{command} + arguments))
        throw UsageError(parser.errorText());
}

std::vector<std::filesystem::path> namedVideos(const QCommandLineParser& parser) {
    std::vector<std::filesystem::path> videos;
    for (const QString& video : parser.positionalArguments())
        videos.push_back(toFilesystemPath(video));
    return videos;
}

} // namespace kf::cli
