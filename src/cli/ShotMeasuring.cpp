/*
 * Reports progress while a video's shot cuts are measured, and wraps measureFrameChanges with that
 * reporting. On a terminal every callback redraws the progress bar. In JSON mode the mutable
 * lambda remembers the last tenth it reported and emits an "analysis" event only when a new tenth
 * is reached. measureShots clears the bar once measuring returns.
 */
#include "ShotMeasuring.h"

#include "Console.h"
#include "media/FilePaths.h"

#include <QCoreApplication>

namespace kf::cli {

AnalysisProgress shotProgress(const std::filesystem::path& video, Console& console, bool json) {
    const QString name = fromFilesystemPath(video);
    //: Progress while a video is read for its cuts; %1 is the video's file name.
    const QString label = QCoreApplication::translate("kf::cli", "Finding shots… %1")
                              .arg(fromFilesystemPath(video.filename()));
    // The console is captured by reference, so the callback must not outlive it. lastTenth starts
    // at -1, so the first call, at 0%, always emits.
    return [&console, json, name, label, lastTenth = -1](double done) mutable {
        // `done` is a fraction; truncating it gives whole percent, so 0.456 becomes 45.
        const int percent = int(done * 100);
        if (!json) {
            console.progress(percent, 100, label);
            return;
        }
        // Percentages 40 through 49 share tenth 4, so only the first of them sends an event.
        if (percent / 10 == lastTenth)
            return;
        lastTenth = percent / 10;
        console.json({{QStringLiteral("event"), QStringLiteral("analysis")},
                      {QStringLiteral("video"), name},
                      {QStringLiteral("done"), percent / 100.0}});
    };
}

std::shared_ptr<const FrameChanges> measureShots(const std::filesystem::path& video,
                                                 std::shared_ptr<const MediaAsset> asset,
                                                 Console& console, bool json, StillTaking stills,
                                                 std::stop_token stop) {
    auto measured = std::make_shared<const FrameChanges>(
        measureFrameChanges(std::move(asset), shotProgress(video, console, json), stop, stills));
    // Only reached when measuring returns normally; a throw leaves the bar as it was.
    if (!json)
        console.clearProgress();
    return measured;
}

} // namespace kf::cli
