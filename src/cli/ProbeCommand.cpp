#include "ProbeCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"

namespace kf::cli {

int runProbe(const QStringList& arguments) {
    Console console;
    bool json = false;
    QStringList videos;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--json"))
            json = true;
        else if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            console.error(
                QStringLiteral("Unknown option “%1”. Usage: kestrel-frames probe [--json] VIDEO...")
                    .arg(argument));
            return exitUsage;
        } else
            videos << argument;
    }
    if (videos.isEmpty()) {
        console.error(QStringLiteral("Usage: kestrel-frames probe [--json] VIDEO..."));
        return exitUsage;
    }

    int status = exitSuccess;
    for (const QString& video : videos) {
        try {
            const VideoMetadata metadata = VideoMetadata::load(toFilesystemPath(video));
            if (json)
                console.json(
                    {{QStringLiteral("video"), video},
                     {QStringLiteral("duration"), metadata.duration},
                     {QStringLiteral("width"), static_cast<qint64>(metadata.width)},
                     {QStringLiteral("height"), static_cast<qint64>(metadata.height)},
                     {QStringLiteral("nominalFrameRate"), double(metadata.nominalFrameRate)}});
            else
                console.out(QStringLiteral("%1: %2 s, %3 \u00D7 %4, %5 fps")
                                .arg(video)
                                .arg(metadata.duration, 0, 'f', 3)
                                .arg(metadata.width)
                                .arg(metadata.height)
                                .arg(double(metadata.nominalFrameRate), 0, 'g', 6));
        } catch (const Error& error) {
            if (json)
                console.json(
                    {{QStringLiteral("video"), video}, {QStringLiteral("error"), error.text()}});
            console.error(video + QStringLiteral(": ") + error.text());
            status = exitCouldNotStart;
        }
    }
    return status;
}

} // namespace kf::cli
