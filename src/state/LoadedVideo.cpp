/*
 * Holds the window's one loaded video and moves it through loading, replacing, failing and
 * unloading. loadVideo() probes the file on a background task, then queues either
 * applyLoadedVideo() or a failure report back to this object's thread, where the player is made
 * and swapped in through setSource(). Before each swap or unload, noteWhereLeft() records the
 * playhead in the recent list. storeRecentVideos() then writes that list to the settings store and
 * announces it only when the paths or their order changed. Frame copies follow the same pattern:
 * they decode on a task, then set the clipboard from a queued call.
 */
#include "state/LoadedVideo.h"

#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"
#include "state/SettingsStore.h"
#include "state/StoreIfChanged.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

namespace kf {

// The recent list is read once here, and lastVideoPath_ starts at its newest entry so the open
// panel has a folder to start in before any load.
LoadedVideo::LoadedVideo(SettingsStore& store, PlayerFactory createPlayer, QObject* parent)
    : QObject(parent), store_(store), createPlayer_(std::move(createPlayer)),
      recent_(store_.loadRecentVideos()) {
    // The default factory calls Player's constructor, so createPlayer_ is never empty when
    // applyLoadedVideo() uses it.
    if (!createPlayer_)
        createPlayer_ = [](const std::filesystem::path& path, PlayerOptions options) {
            return std::make_unique<Player>(path, options);
        };
    if (!recent_.videos().empty())
        lastVideoPath_ = recent_.videos().front().path;
}

LoadedVideo::~LoadedVideo() {
    // The place is read while the player still exists, so the list written next holds it.
    noteWhereLeft();
    store_.writeRecentVideos(recent_);
    // Threads first: they report to this object.
    tasks_.stopAll();
}

void LoadedVideo::loadVideo(const QString& path) {
    Q_EMIT loadStarted();
    // An earlier failure is cleared as soon as a new load begins, not when it ends.
    setLoadFailure(std::nullopt);
    // This is set before probing, so a file that then fails to load still becomes where the open
    // panel starts.
    lastVideoPath_ = path;
    tasks_.start([this, path](std::stop_token stop) {
        try {
            const auto asset = MediaAsset::open(toFilesystemPath(path), stop);
            const VideoMetadata metadata = VideoMetadata::of(*asset);
            PlayerOptions options;
            // The first video track's interlacing decides whether the player deinterlaces.
            options.deinterlace = asset->videoTracks().front().coding.interlaced;
            // The result travels back by a queued call with this object as context, so the swap
            // runs on this object's thread; Qt drops the call if the object is destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this, path, metadata, options] { applyLoadedVideo(path, metadata, options); },
                Qt::QueuedConnection);
        } catch (const CancelledError&) {
            // Only this object's end stops a probe; there is no one left to tell.
        } catch (const std::exception& error) {
            // The failure is built here on the worker thread, so the exception does not have to
            // outlive this catch block.
            QMetaObject::invokeMethod(
                this,
                [this, failure = loadFailureOf(path, error)] {
                    showLoadFailure(failure);
                    Q_EMIT loadFinished();
                },
                Qt::QueuedConnection);
        }
    });
}

void LoadedVideo::applyLoadedVideo(const QString& path, const VideoMetadata& metadata,
                                   PlayerOptions playerOptions) {
    std::unique_ptr<Player> player;
    try {
        // Making the player can still fail after a good probe; then the loaded video stays and
        // only the failure is shown.
        player = createPlayer_(toFilesystemPath(path), playerOptions);
    } catch (const Error& error) {
        showLoadFailure(loadFailureOf(path, error));
        Q_EMIT loadFinished();
        return;
    }
    // Taken before opened() reorders the list, so storeRecentVideos() can tell whether anything
    // moved.
    const QStringList recentBefore = recent_.paths();
    const bool another = path != sourceURL_;
    // This must come before setSource(), while sourceURL_ and player_ still belong to the outgoing
    // video.
    noteWhereLeft();
    setSource(path, std::move(player), metadata);
    recent_.opened(path);
    // Only a different video jumps to its saved place: a file left at 83.5 s and opened after
    // another one seeks to 83.5, while reloading the current file does not seek, and a place of 0
    // means the start.
    if (const double place = recent_.placeOf(path); another && place > 0)
        player_->seek(MediaTime::fromSeconds(place));
    storeRecentVideos(recentBefore);
    setLoadFailure(std::nullopt);
    Q_EMIT videoReplaced();
    Q_EMIT loadFinished();
}

// The failure is stored before loadFailed is emitted, so listeners already find it in
// loadFailure().
void LoadedVideo::showLoadFailure(const LoadFailure& failure) {
    setLoadFailure(failure);
    Q_EMIT loadFailed(failure);
}

void LoadedVideo::refuseFile(const QString& path) {
    showLoadFailure(notAVideo(path));
}

void LoadedVideo::dismissLoadFailure() {
    // Nothing is shown, so no signal is emitted.
    if (!loadFailure_)
        return;
    Q_EMIT loadFailureDismissing(*loadFailure_);
    setLoadFailure(std::nullopt);
}

void LoadedVideo::unloadVideo() {
    Q_EMIT unloading();
    // Pausing first stops the playhead before its place is noted.
    if (player_)
        player_->pause();
    noteWhereLeft();
    // The order of paths does not change here, so this writes the new place without emitting
    // recentVideosChanged.
    storeRecentVideos(recent_.paths());
    setSource(QString(), nullptr, std::nullopt);
    setLoadFailure(std::nullopt);
    Q_EMIT unloaded();
}

void LoadedVideo::setSource(const QString& path, std::unique_ptr<Player> player,
                            std::optional<VideoMetadata> metadata) {
    // All three values are stored before any signal, so each listener sees the new path, player
    // and metadata together.
    const bool sourceChanged = storeIfChanged(sourceURL_, path);
    // Kept until every view has been told about the new player.
    const std::unique_ptr<Player> previous = std::exchange(player_, std::move(player));
    const bool metadataChanged = storeIfChanged(metadata_, std::move(metadata));
    if (sourceChanged)
        Q_EMIT sourceURLChanged(sourceURL_);
    // Unloading when nothing is loaded compares null with null, so no playerChanged is emitted.
    if (previous != player_)
        Q_EMIT playerChanged(player_.get());
    if (metadataChanged)
        Q_EMIT this->metadataChanged(metadata_);
}

void LoadedVideo::setLoadFailure(std::optional<LoadFailure> failure) {
    if (storeIfChanged(loadFailure_, std::move(failure)))
        Q_EMIT loadFailureChanged(loadFailure_);
}

void LoadedVideo::noteWhereLeft() {
    // Nothing is noted while no video is loaded.
    if (player_ && !sourceURL_.isEmpty())
        recent_.leftAt(sourceURL_, player_->currentTime().seconds());
}

void LoadedVideo::storeRecentVideos(const QStringList& pathsBefore) {
    // The list is written every time, because places change without changing the paths, but the
    // signal compares paths only.
    store_.writeRecentVideos(recent_);
    if (recent_.paths() != pathsBefore)
        Q_EMIT recentVideosChanged(recent_.paths());
}

void LoadedVideo::clearRecentVideos() {
    const QStringList before = recent_.paths();
    recent_.clear();
    storeRecentVideos(before);
}

void LoadedVideo::copyCurrentFrameToClipboard() {
    if (!player_ || sourceURL_.isEmpty())
        return;
    // The time is taken now on the GUI thread, so the copy is the frame shown at the call even if
    // playback moves on.
    const MediaTime time = player_->currentTime();
    const std::filesystem::path path = toFilesystemPath(sourceURL_);
    tasks_.start([this, path, time](std::stop_token stop) {
        try {
            // The task opens its own asset, so decoding does not go through the player.
            const QImage image = FrameGenerator(MediaAsset::open(path, stop)).image(time, stop);
            QMetaObject::invokeMethod(
                this,
                [image] {
                    // A clipboard exists only in a GUI application; under a plain core application
                    // the image is dropped.
                    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                        QGuiApplication::clipboard()->setImage(image);
                },
                Qt::QueuedConnection);
        } catch (const std::exception&) {
            // A frame that cannot be decoded copies nothing and says nothing.
        }
    });
}

} // namespace kf
