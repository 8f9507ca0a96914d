#include "ShotMeasuring.h"

#include "Console.h"
#include "media/FilePaths.h"

#include <QCoreApplication>

namespace kf::cli {

std::shared_ptr<const FrameChanges> measureShots(const std::filesystem::path& video,
                                                 std::shared_ptr<const MediaAsset> asset,
                                                 Console& console, bool json, StillTaking stills,
                                                 std::stop_token stop) {
    const QString name = fromFilesystemPath(video);
    //: Progress while a video is read for its cuts; %1 is the video's file name.
    const QString label = QCoreApplication::translate("kf::cli", "Finding shots… %1")
                              .arg(fromFilesystemPath(video.filename()));
    int lastTenth = -1;
    const auto progress = [&](double done) {
        const int percent = int(done * 100);
        if (!json) {
            console.progress(percent, 100, label);
            return;
        }
        if (percent / 10 == lastTenth)
            return;
        lastTenth = percent / 10;
        console.json({{QStringLiteral("event"), QStringLiteral("analysis")},
                      {QStringLiteral("video"), name},
                      {QStringLiteral("done"), percent / 100.0}});
    };
    auto measured = std::make_shared<const FrameChanges>(
        measureFrameChanges(std::move(asset), progress, stop, stills));
    if (!json)
        console.clearProgress();
    return measured;
}

} // namespace kf::cli
