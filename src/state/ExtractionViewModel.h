#pragma once

#include "extraction/ExtractionMode.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/ExtractionRequest.h"
#include "extraction/VideoMetadata.h"
#include "media/MediaTime.h"
#include "media/Player.h"
#include "state/BackgroundTasks.h"
#include "state/CapturedTimes.h"
#include "state/ExportJob.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadFailure.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kf {

class FileRevealer;
class Player;

// What the view model needs from its surroundings; each empty member takes the program's own.
struct ExtractionViewModelServices {
    // The settings file; empty for the user's (SettingsStore::defaultFilePath).
    QString settingsFile;
    // Makes the player of a loaded video; empty for a player with a picture, which loads its file
    // once a video widget has given it a render context.
    std::function<std::unique_ptr<Player>(const std::filesystem::path&, PlayerOptions)>
        createPlayer;
    // Shows exported files; empty for the desktop's file manager.
    std::shared_ptr<FileRevealer> fileRevealer;
    // Performs one export on the job's thread; empty for ExtractionPipeline::run.
    ExportJob::Runner runExport;
};

// The state of the main window: the loaded video and its player, every export setting (kept in
// the settings file), the manual captures and the current export. Lives on the GUI thread; every
// signal is emitted there, after the new value is stored, and only when the value changed.
class ExtractionViewModel : public QObject {
    Q_OBJECT
public:
    explicit ExtractionViewModel(ExtractionViewModelServices services = {},
                                 QObject* parent = nullptr);
    // Stops a running export and pending loads and waits for their threads.
    ~ExtractionViewModel() override;

    // The loaded video; empty path, null player and no metadata while none is loaded.
    const QString& sourceURL() const { return sourceURL_; }
    Player* player() const { return player_.get(); }
    const std::optional<VideoMetadata>& metadata() const { return metadata_; }

    // The export settings, kept in the settings file.
    ExportSettingsModel& settings() { return settings_; }
    // The times captured by hand; they belong to the loaded video and go with it.
    CapturedTimes& captures() { return captures_; }

    // The export's state.
    const std::optional<ExtractionPipeline::Progress>& progress() const { return progress_; }
    const QString& statusMessage() const { return statusMessage_; }
    bool isRunning() const { return isRunning_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    const QStringList& lastExportedURLs() const { return lastExportedURLs_; }

    // The video of the running export, or of the last one; it need not be the loaded video.
    const QString& exportSourceURL() const { return exportSourceURL_; }
    // The folder that "Show in File Manager" could not show, until the next attempt or export.
    const std::optional<QString>& unrevealedFolder() const { return unrevealedFolder_; }
    // Why Export is unavailable, in one short line; none while it is available or running. Names
    // the first missing piece: the video, then a usable mode, then the output folder.
    std::optional<QString> exportUnavailableReason() const;

    // Probes the file off the GUI thread; on success it replaces the loaded video, on failure the
    // loaded video stays and the status and loadFailure() say why. Of two loads in flight the one
    // that finishes last wins. loadFinished() follows either way. A running export goes on and
    // keeps its progress and status.
    void loadVideo(const QString& path);
    // The file of the last loadVideo() call, loaded or not, else the latest recent video; where
    // the open panel starts.
    const QString& lastVideoPath() const { return lastVideoPath_; }
    // The videos loaded lately, newest first (kept in the settings file). A video opened again
    // after another one, or in a later session, starts where it was left.
    QStringList recentVideos() const { return recent_.paths(); }
    void clearRecentVideos();
    // The last load that failed; cleared when another load starts, the video is unloaded or the
    // user puts it away. While no video is loaded the status line says it too.
    const std::optional<LoadFailure>& loadFailure() const { return loadFailure_; }
    void dismissLoadFailure();
    // Says that `path` is not a video, as a failed load of it would, without trying to load it.
    void refuseFile(const QString& path);
    void unloadVideo();

    // Copies the full-size upright frame under the playhead, without overlay, to the clipboard
    // once it is decoded; nothing at all happens without a video or when decoding fails.
    void copyCurrentFrameToClipboard();

    bool canExport() const;
    // Absent while the settings describe no export, among them an interval shorter than one
    // frame of the loaded video and in and out points that leave nothing of it.
    std::optional<ExtractionMode> currentMode() const;
    std::optional<ExtractionRequest> buildRequest() const;
    void startExport();
    void cancelExport();
    // 0 to 1 for the progress bar.
    double progressFraction() const;
    // The files of the last export selected in the file manager, or else the output folder.
    void showInFinder();

Q_SIGNALS:
    void sourceURLChanged(const QString& sourceURL);
    // The previous player, if any, is destroyed right after this signal.
    void playerChanged(kf::Player* player);
    void metadataChanged(const std::optional<kf::VideoMetadata>& metadata);
    void progressChanged(const std::optional<kf::ExtractionPipeline::Progress>& progress);
    void statusMessageChanged(const QString& message);
    void isRunningChanged(bool running);
    void lastErrorChanged(const std::optional<QString>& error);
    void lastExportedURLsChanged(const QStringList& urls);
    // canExport() changed; emitted after the change that caused it.
    void canExportChanged(bool canExport);
    // A loadVideo() call has ended, successfully or not.
    void loadFinished();
    void loadFailureChanged(const std::optional<kf::LoadFailure>& failure);
    void recentVideosChanged(const QStringList& paths);
    void exportSourceURLChanged(const QString& path);
    void unrevealedFolderChanged(const std::optional<QString>& folder);
    // An export that was cancelled and replaced by a newer one has ended; it changed nothing.
    void staleExportEnded();

private:
    void applyLoadedVideo(const QString& path, const VideoMetadata& metadata,
                          PlayerOptions playerOptions);
    void showLoadFailure(const LoadFailure& failure);
    void setLoadFailure(std::optional<LoadFailure> failure);
    void setUnrevealedFolder(std::optional<QString> folder);
    void setSource(const QString& path, std::unique_ptr<Player> player,
                   std::optional<VideoMetadata> metadata);
    // Notes where the loaded video is now, for when it is opened again.
    void noteWhereLeft();
    void storeRecentVideos(const QStringList& pathsBefore);
    void setProgress(std::optional<ExtractionPipeline::Progress> progress);
    void setStatusMessage(const QString& message);
    void setRunning(bool running);
    void setLastError(std::optional<QString> error);
    void setLastExportedURLs(const QStringList& urls);
    void finishJob(ExportJob* job, const ExportResult& result);
    void updateCanExport();
    std::optional<QString> modeUnavailableReason() const;
    bool intervalShorterThanFrame() const;
    std::optional<QString> inOutPointsReason() const;

    ExtractionViewModelServices services_;
    ExportSettingsModel settings_;
    CapturedTimes captures_;

    QString sourceURL_;
    QString lastVideoPath_;
    RecentVideos recent_;
    std::unique_ptr<Player> player_;
    std::optional<VideoMetadata> metadata_;

    std::optional<ExtractionPipeline::Progress> progress_;
    QString statusMessage_;
    bool isRunning_ = false;
    std::optional<QString> lastError_;
    QStringList lastExportedURLs_;
    QString exportSourceURL_;
    std::optional<QString> unrevealedFolder_;
    std::optional<LoadFailure> loadFailure_;
    bool canExport_ = false;

    // The current export; jobs cancelled and replaced stay in jobs_ until their thread has ended.
    ExportJob* job_ = nullptr;
    // The export that unloading the video cancelled, whose last line says so.
    ExportJob* cancelledByUnload_ = nullptr;
    std::vector<std::unique_ptr<ExportJob>> jobs_;
    BackgroundTasks tasks_; // probes and clipboard copies
};

} // namespace kf
