/*
 * Implements the probe command. It reads "--json" and video names from the arguments, opens each
 * video and prints its metadata, either as one JSON object per video or as one line of text. A
 * video that fails is reported, the loop goes on to the next one, and the status becomes
 * exitCouldNotStart. A cancellation through the watcher's token ends the run at once with
 * exitInterrupted.
 */
#include "ProbeCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "InterruptWatcher.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <QJsonValue>

namespace kf::cli {

namespace {

// Empty tags become JSON null, so a script can tell an unknown value from a string.
QJsonValue tagOrNull(const QString& tag) {
    return tag.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(tag);
}

// Everything a script needs to plan an export of the video without decoding it.
QJsonObject probeObject(const QString& video, const VideoMetadata& metadata,
                        const VideoTrackInfo& track) {
    // Coding and transform come from the given track; frameCount is null when coding.frameCount
    // holds no value.
    const VideoCoding& coding = track.coding;
    return {
        {QStringLiteral("video"), video},
        {QStringLiteral("duration"), metadata.duration},
        {QStringLiteral("width"), static_cast<qint64>(metadata.width)},
        {QStringLiteral("height"), static_cast<qint64>(metadata.height)},
        {QStringLiteral("nominalFrameRate"), double(metadata.nominalFrameRate)},
        {QStringLiteral("frameCount"),
         coding.frameCount ? QJsonValue(qint64(*coding.frameCount)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("codec"), tagOrNull(coding.codec)},
        {QStringLiteral("pixelFormat"), tagOrNull(coding.pixelFormat)},
        {QStringLiteral("colorPrimaries"), tagOrNull(coding.colorPrimaries)},
        {QStringLiteral("colorTransfer"), tagOrNull(coding.colorTransfer)},
        {QStringLiteral("colorMatrix"), tagOrNull(coding.colorMatrix)},
        {QStringLiteral("colorRange"), tagOrNull(coding.colorRange)},
        {QStringLiteral("rotation"), track.transform.clockwiseRotation()},
        {QStringLiteral("mirrored"), track.transform.mirrors()},
        {QStringLiteral("interlaced"), coding.interlaced},
        {QStringLiteral("hdr"), coding.isHdr()},
    };
}

} // namespace

int runProbe(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    bool json = false;
    QStringList videos;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--json"))
            json = true;
        else if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            console.error(
                QCoreApplication::translate(
                    "kf::cli", "Unknown option “%1”. Usage: kestrel-frames probe [--json] VIDEO...")
                    .arg(argument));
            return exitUsage;
        } else
            videos << argument;
    }
    if (videos.isEmpty()) {
        console.error(QCoreApplication::translate("kf::cli",
                                                  "Usage: kestrel-frames probe [--json] VIDEO..."));
        return exitUsage;
    }

    int status = exitSuccess;
    for (const QString& video : videos) {
        try {
            // The interrupt token lets Ctrl+C cancel the opening; the CancelledError that follows
            // ends the whole run, not just this video.
            const auto asset = MediaAsset::open(toFilesystemPath(video), interrupt.token());
            const VideoMetadata metadata = VideoMetadata::of(*asset);
            if (json)
                console.json(probeObject(video, metadata, asset->videoTracks().front()));
            else
                console.out(QCoreApplication::translate("kf::cli", "%1: %2 s, %3 × %4, %5 fps")
                                .arg(video)
                                .arg(metadata.duration, 0, 'f', 3)
                                .arg(metadata.width)
                                .arg(metadata.height)
                                .arg(double(metadata.nominalFrameRate), 0, 'g', 6));
        } catch (const CancelledError&) {
            return exitInterrupted;
        } catch (const Error& error) {
            console.videoFailed(video, error.text(), json);
            // Later videos are still probed; the status only records that at least one failed.
            status = exitCouldNotStart;
        }
    }
    return status;
}

} // namespace kf::cli
