#pragma once

#include "extraction/ExtractionMode.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/ExtractionRequest.h"
#include "state/ExportJob.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kf {

class CapturedTimes;
class ExportSettingsModel;
class FileRevealer;
class LoadedVideo;
class ShotFinder;

// What the export control needs from its surroundings; each empty member takes the program's own.
struct ExportControlServices {
    // Shows exported files; empty for the desktop's file manager.
    std::shared_ptr<FileRevealer> fileRevealer;
    // Performs one export on the job's thread; empty for ExtractionPipeline::run.
    ExportJob::Runner runExport;
};

// The export of the window: whether the settings, the loaded video and the captures describe
// one, the running job and its progress, the status line (which also tells of loads and of the
// settings file) and the reveal of what was written. Loading or unloading a video does not
// wait for a running export: a load lets it go on with its progress and status, an unload
// cancels it. Lives on the GUI thread; every signal is
// emitted there, after the new value is stored, and only when the value changed.
class ExportControl : public QObject {
    Q_OBJECT
public:
    // The four must outlive this object.
    ExportControl(const ExportSettingsModel& settings, const LoadedVideo& video,
                  const CapturedTimes& captures, const ShotFinder& shots,
                  ExportControlServices services = {}, QObject* parent = nullptr);
    // Stops a running export and waits for its thread.
    ~ExportControl() override;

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
    void progressChanged(const std::optional<kf::ExtractionPipeline::Progress>& progress);
    void statusMessageChanged(const QString& message);
    void isRunningChanged(bool running);
    void lastErrorChanged(const std::optional<QString>& error);
    void lastExportedURLsChanged(const QStringList& urls);
    // canExport() changed; emitted after the change that caused it.
    void canExportChanged(bool canExport);
    void exportSourceURLChanged(const QString& path);
    void unrevealedFolderChanged(const std::optional<QString>& folder);
    // An export that was cancelled and replaced by a newer one has ended; it changed nothing.
    void staleExportEnded();

private:
    void followSettings();
    void followVideo();
    void showLoadFailure(const QString& message);
    void setUnrevealedFolder(std::optional<QString> folder);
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

    const ExportSettingsModel& settings_;
    const LoadedVideo& video_;
    const CapturedTimes& captures_;
    const ShotFinder& shots_;
    ExportControlServices services_;

    std::optional<ExtractionPipeline::Progress> progress_;
    QString statusMessage_;
    bool isRunning_ = false;
    std::optional<QString> lastError_;
    QStringList lastExportedURLs_;
    QString exportSourceURL_;
    std::optional<QString> unrevealedFolder_;
    bool canExport_ = false;

    // The current export; jobs cancelled and replaced stay in jobs_ until their thread has ended.
    ExportJob* job_ = nullptr;
    // The export that unloading the video cancelled, whose last line says so.
    ExportJob* cancelledByUnload_ = nullptr;
    std::vector<std::unique_ptr<ExportJob>> jobs_;
};

} // namespace kf
