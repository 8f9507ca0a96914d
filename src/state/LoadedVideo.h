#pragma once

#include "extraction/VideoMetadata.h"
#include "media/Player.h"
#include "state/BackgroundTasks.h"
#include "state/LoadFailure.h"
#include "state/RecentVideos.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace kf {

class SettingsStore;

// The video of the window: its file, player and metadata, the last load that failed, the videos
// loaded lately, and the copy of its current frame. Lives on the GUI thread; every signal is
// emitted there, after the new value is stored, and only when the value changed.
class LoadedVideo : public QObject {
    Q_OBJECT
public:
    // Makes the player of a loaded video.
    using PlayerFactory =
        std::function<std::unique_ptr<Player>(const std::filesystem::path&, PlayerOptions)>;

    // The recent videos are kept in `store`, which must outlive this object. An empty
    // `createPlayer` makes a player with a picture, which loads its file once a video widget has
    // given it a render context.
    explicit LoadedVideo(SettingsStore& store, PlayerFactory createPlayer = {},
                         QObject* parent = nullptr);
    // Notes where the video was left and waits for pending loads and copies.
    ~LoadedVideo() override;

    // Empty path, null player and no metadata while none is loaded.
    const QString& sourceURL() const { return sourceURL_; }
    Player* player() const { return player_.get(); }
    const std::optional<VideoMetadata>& metadata() const { return metadata_; }

    // Probes the file off the GUI thread; on success it replaces the loaded video, on failure the
    // loaded video stays and loadFailure() says why. Of two loads in flight the one that
    // finishes last wins. loadFinished() follows either way.
    void loadVideo(const QString& path);
    // The file of the last loadVideo() call, loaded or not, else the latest recent video; where
    // the open panel starts.
    const QString& lastVideoPath() const { return lastVideoPath_; }
    // The videos loaded lately, newest first (kept in the settings file). A video opened again
    // after another one, or in a later session, starts where it was left.
    QStringList recentVideos() const { return recent_.paths(); }
    void clearRecentVideos();
    // The last load that failed; cleared when another load starts, the video is unloaded or the
    // user puts it away.
    const std::optional<LoadFailure>& loadFailure() const { return loadFailure_; }
    void dismissLoadFailure();
    // Says that `path` is not a video, as a failed load of it would, without trying to load it.
    void refuseFile(const QString& path);
    void unloadVideo();

    // Copies the full-size upright frame under the playhead, without overlay, to the clipboard
    // once it is decoded; nothing at all happens without a video or when decoding fails.
    void copyCurrentFrameToClipboard();

Q_SIGNALS:
    void sourceURLChanged(const QString& sourceURL);
    // The previous player, if any, is destroyed right after this signal.
    void playerChanged(kf::Player* player);
    void metadataChanged(const std::optional<kf::VideoMetadata>& metadata);
    void loadFailureChanged(const std::optional<kf::LoadFailure>& failure);
    void recentVideosChanged(const QStringList& paths);
    // A loadVideo() call has begun.
    void loadStarted();
    // A loadVideo() call has ended, successfully or not.
    void loadFinished();
    // A load, or refuseFile(), has failed; loadFailure() holds `failure` already.
    void loadFailed(const kf::LoadFailure& failure);
    // The user put the failure away; loadFailure() is cleared right after this signal.
    void loadFailureDismissing(const kf::LoadFailure& failure);
    // A video, or the same one anew, has taken the place of the one loaded before.
    void videoReplaced();
    // unloadVideo() has begun: the video is still loaded.
    void unloading();
    // unloadVideo() has ended: no video is loaded.
    void unloaded();

private:
    void applyLoadedVideo(const QString& path, const VideoMetadata& metadata,
                          PlayerOptions playerOptions);
    void showLoadFailure(const LoadFailure& failure);
    void setLoadFailure(std::optional<LoadFailure> failure);
    void setSource(const QString& path, std::unique_ptr<Player> player,
                   std::optional<VideoMetadata> metadata);
    // Notes where the loaded video is now, for when it is opened again.
    void noteWhereLeft();
    void storeRecentVideos(const QStringList& pathsBefore);

    SettingsStore& store_;
    PlayerFactory createPlayer_;
    QString sourceURL_;
    QString lastVideoPath_;
    RecentVideos recent_;
    std::unique_ptr<Player> player_;
    std::optional<VideoMetadata> metadata_;
    std::optional<LoadFailure> loadFailure_;
    BackgroundTasks tasks_; // probes and clipboard copies
};

} // namespace kf
