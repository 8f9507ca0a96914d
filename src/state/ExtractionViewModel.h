#pragma once

#include "extraction/ExtractionMode.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/ExtractionRequest.h"
#include "extraction/VideoMetadata.h"
#include "media/MediaTime.h"
#include "media/Player.h"
#include "state/BackgroundTasks.h"
#include "state/ExportJob.h"
#include "state/ExportSettings.h"
#include "state/LoadFailure.h"
#include "state/SettingsStore.h"
#include "state/ShotFinder.h"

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

    // Settings. Every assignment is written to the settings file, also when the value is the
    // same; nothing is validated here (the limits apply when the file is read).
    const QString& outputFolder() const { return settings_.outputFolder; }
    void setOutputFolder(const QString& folder); // empty clears it
    ExtractionTab tab() const { return settings_.tab; }
    void setTab(ExtractionTab tab);
    IntervalUnit intervalUnit() const { return settings_.intervalUnit; }
    void setIntervalUnit(IntervalUnit unit);
    double intervalSeconds() const { return settings_.intervalSeconds; }
    void setIntervalSeconds(double seconds);
    std::int64_t intervalFrames() const { return settings_.intervalFrames; }
    void setIntervalFrames(std::int64_t frames);
    const OverlaySettings& overlay() const { return settings_.overlay; }
    void setOverlay(const OverlaySettings& overlay);
    const NumberingSettings& numbering() const { return settings_.numbering; }
    void setNumbering(const NumberingSettings& numbering);
    ExportFormat exportFormat() const { return settings_.exportFormat; }
    void setExportFormat(ExportFormat format);
    double exportQuality() const { return settings_.exportQuality; }
    void setExportQuality(double quality);
    bool exportLossless() const { return settings_.exportLossless; }
    void setExportLossless(bool lossless);
    double exportEffort() const { return settings_.exportEffort; }
    void setExportEffort(double effort);
    // 8 or 16 bits per sample of PNG files; other values are taken as 8.
    int exportBitDepth() const { return settings_.exportBitDepth; }
    void setExportBitDepth(int bits);

    // How the shots of one still per shot are found.
    const CutSettings& sceneCuts() const { return settings_.sceneCuts; }
    void setSceneCuts(const CutSettings& cuts);
    // "Sharpest nearby" (interval modes) and "Skip near-duplicates" (interval and scenes; a
    // manual capture is always written).
    bool sharpestNearby() const { return settings_.sharpestNearby; }
    void setSharpestNearby(bool enabled);
    bool skipSimilar() const { return settings_.skipSimilar; }
    void setSkipSimilar(bool enabled);
    // The shots of the loaded video, found in the background while the scenes tab is chosen.
    const ShotFinder& shotFinder() const { return shotFinder_; }

    // The part of the video an interval export covers, in seconds on the video's timeline; an
    // absent point is that end of the video. Kept in the settings file, like the interval, when
    // another video is loaded. The in and out keys of the player and the strip set them here.
    const InOutPoints& inOutPoints() const { return settings_.inOutPoints; }
    void setInOutPoints(const InOutPoints& points);
    void setInPoint(std::optional<double> seconds);
    void setOutPoint(std::optional<double> seconds);

    // A field of the interval holds text that is not what it takes (letters, a fraction of a
    // frame): what to type instead, in one line. Until the field holds a value again the
    // settings describe no export. Not kept in the settings file.
    const std::optional<QString>& intervalEntryRefusal() const { return intervalEntryRefusal_; }
    void setIntervalEntryRefusal(std::optional<QString> refusal);

    // The manual captures, ascending, no instant twice.
    const std::vector<MediaTime>& manualTimes() const { return manualTimes_; }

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

    // Ignores invalid and non-numeric times and instants already in the list.
    void addManualTime(MediaTime time);
    // Ignores an index outside the list.
    void removeManualTime(qsizetype index);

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
    void outputFolderChanged(const QString& outputFolder);
    void tabChanged(kf::ExtractionTab tab);
    void intervalUnitChanged(kf::IntervalUnit unit);
    void intervalSecondsChanged(double seconds);
    void intervalFramesChanged(std::int64_t frames);
    void overlayChanged(const kf::OverlaySettings& overlay);
    void numberingChanged(const kf::NumberingSettings& numbering);
    void exportFormatChanged(kf::ExportFormat format);
    void exportQualityChanged(double quality);
    void exportLosslessChanged(bool lossless);
    void exportEffortChanged(double effort);
    void exportBitDepthChanged(int bits);
    void sceneCutsChanged(const kf::CutSettings& cuts);
    void sharpestNearbyChanged(bool enabled);
    void skipSimilarChanged(bool enabled);
    void intervalEntryRefusalChanged(const std::optional<QString>& refusal);
    void inOutPointsChanged(const kf::InOutPoints& points);
    void manualTimesChanged(const std::vector<kf::MediaTime>& times);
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
    void setManualTimes(std::vector<MediaTime> times);
    void setProgress(std::optional<ExtractionPipeline::Progress> progress);
    void setStatusMessage(const QString& message);
    void setRunning(bool running);
    void setLastError(std::optional<QString> error);
    void setLastExportedURLs(const QStringList& urls);
    void finishJob(ExportJob* job, const ExportResult& result);
    void updateCanExport();
    // Finds the loaded video's shots while the scenes tab is chosen.
    void followShots();
    std::optional<QString> modeUnavailableReason() const;
    bool intervalShorterThanFrame() const;
    std::optional<QString> inOutPointsReason() const;

    ExtractionViewModelServices services_;
    SettingsStore store_;
    ExportSettings settings_;

    QString sourceURL_;
    QString lastVideoPath_;
    RecentVideos recent_;
    std::unique_ptr<Player> player_;
    std::optional<VideoMetadata> metadata_;
    std::vector<MediaTime> manualTimes_;

    std::optional<ExtractionPipeline::Progress> progress_;
    QString statusMessage_;
    bool isRunning_ = false;
    std::optional<QString> lastError_;
    QStringList lastExportedURLs_;
    QString exportSourceURL_;
    std::optional<QString> unrevealedFolder_;
    std::optional<LoadFailure> loadFailure_;
    bool canExport_ = false;
    std::optional<QString> intervalEntryRefusal_;

    // The current export; jobs cancelled and replaced stay in jobs_ until their thread has ended.
    ExportJob* job_ = nullptr;
    // The export that unloading the video cancelled, whose last line says so.
    ExportJob* cancelledByUnload_ = nullptr;
    std::vector<std::unique_ptr<ExportJob>> jobs_;
    BackgroundTasks tasks_; // probes and clipboard copies
    ShotFinder shotFinder_;
};

} // namespace kf
