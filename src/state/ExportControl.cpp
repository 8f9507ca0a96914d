/*
 * Decides whether the settings, the loaded video and the captures describe an export, runs that
 * export as an ExportJob and mirrors its state into properties the window shows. Signals from the
 * settings, the video, the captures and the shot finder recompute canExport. startExport builds a
 * request and starts a job, and the job's queued reports reach finishJob, the only place that
 * clears job_. job_ points into jobs_, which keeps replaced jobs until they end.
 */
#include "state/ExportControl.h"

#include "extraction/ExportDefaults.h"
#include "extraction/ExportSummary.h"
#include "extraction/TimePlanning.h"
#include "media/FilePaths.h"
#include "state/CapturedTimes.h"
#include "state/ExportSettingsModel.h"
#include "state/FileRevealer.h"
#include "state/LoadedVideo.h"
#include "state/ShotFinder.h"
#include "state/StoreIfChanged.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <utility>

namespace kf {

namespace {

// The status set on a load and the test in showLoadFailure both call this, so the two compare
// equal only while both come from this one function.
QString loadingLine() {
    return QCoreApplication::translate("kf::ExportControl", "Loading\u2026");
}

} // namespace

ExportControl::ExportControl(const ExportSettingsModel& settings, const LoadedVideo& video,
                             const CapturedTimes& captures, const ShotFinder& shots,
                             ExportControlServices services, QObject* parent)
    : QObject(parent), settings_(settings), video_(video), captures_(captures), shots_(shots),
      services_(std::move(services)) {
    // Only the revealer gets a default here; an empty runExport is passed on to ExportJob as it
    // is.
    if (!services_.fileRevealer)
        services_.fileRevealer = std::make_shared<DesktopFileRevealer>();
    followSettings();
    followVideo();
    connect(&captures_, &CapturedTimes::manualTimesChanged, this, [this] { updateCanExport(); });
    connect(&shots_, &ShotFinder::changed, this, [this] { updateCanExport(); });
}

ExportControl::~ExportControl() {
    // Threads first: they report to this object.
    jobs_.clear();
}

// Runs once from the constructor, before anything can be connected to this object's signals, so a
// problem that is already known is stored directly, without statusMessageChanged.
void ExportControl::followSettings() {
    // A settings file that cannot be read or kept is said where the window reports, so that
    // settings that seem to forget themselves are not a mystery.
    if (settings_.problem())
        statusMessage_ = *settings_.problem();
    connect(&settings_, &ExportSettingsModel::problemAppeared, this,
            [this](const QString& problem) {
                // While an export runs, the status line keeps its state, so a problem raised then
                // is dropped and not kept for later.
                if (!isRunning_)
                    setStatusMessage(problem);
            });
    // Whether an export is possible follows every setting that decides it.
    const auto exportability = [this] { updateCanExport(); };
    connect(&settings_, &ExportSettingsModel::outputFolderChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::tabChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalUnitChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalSecondsChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalFramesChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::inOutPointsChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalEntryRefusalChanged, this, exportability);
}

// The status line tells of loads while no export runs: the footer shows the running export's
// state, and a load does not take its place.
void ExportControl::followVideo() {
    connect(&video_, &LoadedVideo::sourceURLChanged, this, [this] { updateCanExport(); });
    connect(&video_, &LoadedVideo::metadataChanged, this, [this] { updateCanExport(); });
    // A load started while no export runs shows Loading… and clears an earlier error, which may be
    // the last load's failure.
    connect(&video_, &LoadedVideo::loadStarted, this, [this] {
        if (isRunning_)
            return;
        setStatusMessage(loadingLine());
        setLastError(std::nullopt);
    });
    connect(&video_, &LoadedVideo::videoReplaced, this, [this] {
        if (isRunning_)
            return;
        setProgress(std::nullopt);
        setStatusMessage(QString());
    });
    connect(&video_, &LoadedVideo::loadFailed, this,
            [this](const LoadFailure& failure) { showLoadFailure(failure.message()); });
    // Only the error this failure put there is cleared. If lastError_ has since become another
    // message, both that message and the status line stay.
    connect(&video_, &LoadedVideo::loadFailureDismissing, this, [this](const LoadFailure& failure) {
        if (isRunning_ || lastError_ != failure.message())
            return;
        setLastError(std::nullopt);
        setStatusMessage(QString());
    });
    // Unloading does not ask: it cancels the export, whose last line then says so.
    connect(&video_, &LoadedVideo::unloading, this, [this] {
        if (!job_)
            return;
        job_->cancel();
        // The cancelled job is remembered, so that finishJob words its line as cancelled by the
        // unload.
        cancelledByUnload_ = job_;
    });
    // isRunning_ turns false here, but job_ stays set until the cancelled job's finished arrives;
    // finishJob then writes that job's line. If an export is started in the meantime, it cancels
    // that job again and makes it stale.
    connect(&video_, &LoadedVideo::unloaded, this, [this] {
        setProgress(std::nullopt);
        setStatusMessage(QString());
        setLastError(std::nullopt);
        setRunning(false);
    });
}

// When the failed load left no video, the failure becomes both the last error and the status line.
// When a video is still loaded, only a lingering Loading… line is cleared, and any other line
// stays.
void ExportControl::showLoadFailure(const QString& message) {
    if (isRunning_)
        return;
    // A video that stays loaded can still be exported: the notice over it says what failed, and
    // the status line is not the place to suggest that its export would fail too.
    if (video_.sourceURL().isEmpty()) {
        setLastError(message);
        setStatusMessage(tr("Failed to load: %1").arg(message));
    } else if (statusMessage_ == loadingLine()) {
        setStatusMessage(QString());
    }
}

bool ExportControl::canExport() const {
    return !isRunning_ && !video_.sourceURL().isEmpty() && !settings_.outputFolder().isEmpty() &&
           currentMode().has_value();
}

// The tab picks the mode. Manual needs at least one capture, and scenes needs measured shots. The
// interval tab first refuses a typed entry the settings rejected, an interval shorter than one
// frame, and bad in or out points; then it needs a positive length in its unit. For example, the
// frames unit with intervalFrames 0 gives no mode.
std::optional<ExtractionMode> ExportControl::currentMode() const {
    if (settings_.tab() == ExtractionTab::manual) {
        if (captures_.manualTimes().empty())
            return std::nullopt;
        return Timestamps{captures_.manualTimes()};
    }
    if (settings_.tab() == ExtractionTab::scenes) {
        if (!shots_.measured())
            return std::nullopt;
        return Scenes{.cuts = settings_.sceneCuts(), .measured = shots_.measured()};
    }
    if (settings_.intervalEntryRefusal() || intervalShorterThanFrame() || inOutPointsReason())
        return std::nullopt;
    if (settings_.intervalUnit() == IntervalUnit::frames) {
        if (settings_.intervalFrames() >= 1)
            return IntervalFrames{settings_.intervalFrames(), settings_.inOutPoints()};
        return std::nullopt;
    }
    if (settings_.intervalSeconds() > 0)
        return IntervalSeconds{settings_.intervalSeconds(), settings_.inOutPoints()};
    return std::nullopt;
}

// Checks the same pieces as canExport() except isRunning_, so it still gives a request while an
// export runs; startExport tests isRunning_ itself.
std::optional<ExtractionRequest> ExportControl::buildRequest() const {
    std::optional<ExtractionMode> mode = currentMode();
    if (video_.sourceURL().isEmpty() || settings_.outputFolder().isEmpty() || !mode)
        return std::nullopt;
    ExtractionRequest request;
    request.sourceURL = toFilesystemPath(video_.sourceURL());
    request.outputFolder = toFilesystemPath(settings_.outputFolder());
    request.mode = std::move(*mode);
    request.overlay = settings_.overlay();
    request.numbering = settings_.numbering();
    request.format = settings_.exportFormat();
    request.quality = settings_.exportQuality();
    request.effort = settings_.exportEffort();
    request.lossless = settings_.exportLossless();
    // A format that keepsSixteenBits() rejects gets 8 bits, whatever exportBitDepth() says.
    request.bitDepth = keepsSixteenBits(settings_.exportFormat()) ? settings_.exportBitDepth() : 8;
    request.tolerance = MediaTime::zero();
    // A frame captured by hand is the frame wanted: no option replaces or drops it. Scenes
    // take the sharpest frame early in each shot anyway.
    if (settings_.tab() == ExtractionTab::interval && settings_.sharpestNearby())
        request.sharpestNearby = exportDefaults::sharpestNearbySeconds;
    request.nearestKeyframes =
        settings_.tab() == ExtractionTab::interval && settings_.nearestKeyframes();
    // Skipping similar frames applies to the interval and scenes tabs but never to manual
    // captures.
    if (settings_.tab() != ExtractionTab::manual && settings_.skipSimilar())
        request.skipSimilar = exportDefaults::skipSimilarDistance;
    return request;
}

void ExportControl::startExport() {
    if (isRunning_)
        return;
    std::optional<ExtractionRequest> request = buildRequest();
    if (!request)
        return;
    // job_ can still be set while isRunning_ is false: after an unload, the cancelled job has not
    // yet reported. Cancelling it again lets the new job take its place, and the old job's later
    // finished is then stale.
    if (job_)
        job_->cancel();
    cancelledByUnload_ = nullptr;
    // Jobs whose isFinished() holds are dropped. Jobs still running stay until a later start or
    // the destructor, which waits for their threads.
    std::erase_if(jobs_, [](const std::unique_ptr<ExportJob>& job) { return job->isFinished(); });

    setProgress(std::nullopt);
    setLastError(std::nullopt);
    setLastExportedURLs({});
    setUnrevealedFolder(std::nullopt);
    // Records the video this export reads, so finishJob can tell when another video has been
    // loaded since.
    if (storeIfChanged(exportSourceURL_, video_.sourceURL()))
        Q_EMIT exportSourceURLChanged(exportSourceURL_);
    setStatusMessage(tr("Extracting\u2026"));
    setRunning(true);

    // The job's reports are queued to this thread, so they cannot arrive before the connections.
    auto job = std::make_unique<ExportJob>(std::move(*request), services_.runExport);
    ExportJob* started = job.get();
    connect(started, &ExportJob::progressed, this,
            [this, started](const ExtractionPipeline::Progress& progress) {
                if (started == job_)
                    setProgress(progress);
            });
    connect(started, &ExportJob::finished, this,
            [this, started](const ExportResult& result) { finishJob(started, result); });
    jobs_.push_back(std::move(job));
    job_ = started;
}

// Example: an export of a.mp4 that ends while b.mp4 is loaded gets a line that reads "a.mp4:"
// followed by the message. After an unload, no name is added, because no video is loaded.
void ExportControl::finishJob(ExportJob* job, const ExportResult& result) {
    // A job cancelled by unloadVideo may end after a newer one started: the newer one's state is
    // not its to change.
    if (job != job_) {
        Q_EMIT staleExportEnded();
        return;
    }
    job_ = nullptr;
    QString message = result.statusMessage;
    // std::exchange clears the unload mark in every case. The line is rebuilt only for the job the
    // unload cancelled, and only when the result says how many frames were planned. With 12
    // written of 40 planned, the line is made from 12, 40, the request's format and the unload
    // reason.
    if (std::exchange(cancelledByUnload_, nullptr) == job && result.cancelledOfPlanned)
        message = cancelledStatusMessage(result.written ? result.written->size() : 0,
                                         *result.cancelledOfPlanned, job->request().format,
                                         tr("Unloading the video cancelled the export"));
    if (result.written)
        setLastExportedURLs(*result.written);
    if (result.lastError)
        setLastError(result.lastError);
    // Another video has been loaded meanwhile: the line says which video it is about.
    if (!video_.sourceURL().isEmpty() && exportSourceURL_ != video_.sourceURL())
        //: %1 is the exported video's file name, %2 how its export ended.
        setStatusMessage(tr("%1: %2").arg(QFileInfo(exportSourceURL_).fileName(), message));
    else
        setStatusMessage(message);
    setRunning(false);
}

void ExportControl::cancelExport() {
    if (job_)
        job_->cancel();
}

// With no progress, or a total below 1, the bar shows 0, which also avoids dividing by zero; 3 of
// 12 gives 0.25.
double ExportControl::progressFraction() const {
    if (!progress_ || progress_->total < 1)
        return 0;
    return double(progress_->completed) / double(progress_->total);
}

// Prefers the files of the last export, falls back to the output folder, and does nothing when
// neither exists.
void ExportControl::showInFinder() {
    const QStringList paths =
        !lastExportedURLs_.isEmpty()
            ? lastExportedURLs_
            : (settings_.outputFolder().isEmpty() ? QStringList()
                                                  : QStringList{settings_.outputFolder()});
    if (paths.isEmpty())
        return;
    setUnrevealedFolder(std::nullopt);
    // The reveal may answer after this object is gone; the QPointer turns such a late answer into
    // nothing.
    const QPointer<ExportControl> self(this);
    services_.fileRevealer->reveal(paths, [self](const QString& folder) {
        if (self)
            self->setUnrevealedFolder(folder);
    });
}

std::optional<QString> ExportControl::exportUnavailableReason() const {
    if (isRunning_ || canExport())
        return std::nullopt;
    if (video_.sourceURL().isEmpty())
        return tr("Load a video to export its frames.");
    if (std::optional<QString> reason = modeUnavailableReason())
        return reason;
    if (settings_.outputFolder().isEmpty())
        return tr("Choose an output folder to export to.");
    return std::nullopt;
}

// Walks the same cases as currentMode(), in the same order, and gives the text for the first one
// that fails. For scenes, a failure to find the shots is named before the plain case where they
// are not yet measured.
std::optional<QString> ExportControl::modeUnavailableReason() const {
    const bool frames = settings_.intervalUnit() == IntervalUnit::frames;
    if (settings_.tab() == ExtractionTab::manual) {
        if (captures_.manualTimes().empty())
            return tr("No frames captured yet \u2014 press Q on the player to add one.");
        return std::nullopt;
    }
    if (settings_.tab() == ExtractionTab::scenes) {
        if (shots_.failure())
            return tr("The shots of this video cannot be found: %1").arg(*shots_.failure());
        if (!shots_.measured())
            return tr("Export can start once the shots are found.");
        return std::nullopt;
    }
    if (settings_.intervalEntryRefusal())
        return settings_.intervalEntryRefusal();
    if (frames && settings_.intervalFrames() < 1)
        return tr("The interval must be at least 1 frame.");
    if (!frames && !(settings_.intervalSeconds() > 0))
        return tr("The interval must be more than 0 seconds.");
    if (intervalShorterThanFrame())
        return tr("The interval is shorter than one frame of this video.");
    return inOutPointsReason();
}

// Equal in and out points pass. The in point is checked against pictureEnd only once the metadata
// is known.
std::optional<QString> ExportControl::inOutPointsReason() const {
    const InOutPoints& points = settings_.inOutPoints();
    if (points.inPoint && points.outPoint && *points.outPoint < *points.inPoint)
        return tr("The out point must come after the in point.");
    if (points.inPoint && video_.metadata() && *points.inPoint > video_.metadata()->pictureEnd)
        return tr("The in point lies past the end of the video.");
    return std::nullopt;
}

// Only the seconds unit is compared, and only once the metadata gives a frame rate; a frames
// interval is held to at least 1 by its own check.
bool ExportControl::intervalShorterThanFrame() const {
    return settings_.intervalUnit() == IntervalUnit::seconds && video_.metadata() &&
           isShorterThanOneFrame(settings_.intervalSeconds(), video_.metadata()->nominalFrameRate);
}

// Each setter below stores the value and emits only when storeIfChanged reports a change, so
// repeated resets send no signals.
void ExportControl::setProgress(std::optional<ExtractionPipeline::Progress> progress) {
    if (storeIfChanged(progress_, std::move(progress)))
        Q_EMIT progressChanged(progress_);
}

void ExportControl::setStatusMessage(const QString& message) {
    if (storeIfChanged(statusMessage_, message))
        Q_EMIT statusMessageChanged(statusMessage_);
}

void ExportControl::setRunning(bool running) {
    // canExport() reads isRunning_, so a change here must recompute it; isRunningChanged is
    // emitted before canExportChanged.
    if (storeIfChanged(isRunning_, running)) {
        Q_EMIT isRunningChanged(running);
        updateCanExport();
    }
}

void ExportControl::setLastError(std::optional<QString> error) {
    if (storeIfChanged(lastError_, std::move(error)))
        Q_EMIT lastErrorChanged(lastError_);
}

void ExportControl::setUnrevealedFolder(std::optional<QString> folder) {
    if (storeIfChanged(unrevealedFolder_, std::move(folder)))
        Q_EMIT unrevealedFolderChanged(unrevealedFolder_);
}

void ExportControl::setLastExportedURLs(const QStringList& urls) {
    if (storeIfChanged(lastExportedURLs_, urls))
        Q_EMIT lastExportedURLsChanged(lastExportedURLs_);
}

void ExportControl::updateCanExport() {
    if (storeIfChanged(canExport_, canExport()))
        Q_EMIT canExportChanged(canExport_);
}

} // namespace kf
