#include "state/ExtractionViewModel.h"

#include "extraction/ExportSummary.h"
#include "extraction/TimePlanning.h"
#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"
#include "media/Player.h"
#include "state/FileRevealer.h"
#include "state/StoreIfChanged.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace kf {

namespace {

const QString loadingLine = QStringLiteral("Loading\u2026");

ExtractionViewModelServices withDefaults(ExtractionViewModelServices services) {
    if (!services.createPlayer)
        services.createPlayer = [](const std::filesystem::path& path, PlayerOptions options) {
            return std::make_unique<Player>(path, options);
        };
    if (!services.fileRevealer)
        services.fileRevealer = std::make_shared<DesktopFileRevealer>();
    return services;
}

} // namespace

ExtractionViewModel::ExtractionViewModel(ExtractionViewModelServices services, QObject* parent)
    : QObject(parent), services_(withDefaults(std::move(services))),
      settings_(services_.settingsFile) {
    // A settings file that cannot be read or kept is said where the window reports, so that
    // settings that seem to forget themselves are not a mystery.
    if (settings_.problem())
        statusMessage_ = *settings_.problem();
    connect(&settings_, &ExportSettingsModel::problemAppeared, this,
            [this](const QString& problem) {
                if (!isRunning())
                    setStatusMessage(problem);
            });
    // Whether an export is possible follows every setting that decides it, and the captures.
    const auto exportability = [this] { updateCanExport(); };
    connect(&settings_, &ExportSettingsModel::outputFolderChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::tabChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalUnitChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalSecondsChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalFramesChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::inOutPointsChanged, this, exportability);
    connect(&settings_, &ExportSettingsModel::intervalEntryRefusalChanged, this, exportability);
    connect(&captures_, &CapturedTimes::manualTimesChanged, this, exportability);
    recent_ = settings_.store().loadRecentVideos();
    if (!recent_.videos().empty())
        lastVideoPath_ = recent_.videos().front().path;
}

ExtractionViewModel::~ExtractionViewModel() {
    noteWhereLeft();
    settings_.store().writeRecentVideos(recent_);
    // Threads first: they report to this object.
    tasks_.stopAll();
    jobs_.clear();
}

// The video ------------------------------------------------------------------------------------

void ExtractionViewModel::loadVideo(const QString& path) {
    // The footer shows the running export's state; a load does not take its place.
    if (!isRunning_) {
        setStatusMessage(loadingLine);
        setLastError(std::nullopt);
    }
    setLoadFailure(std::nullopt);
    lastVideoPath_ = path;
    tasks_.start([this, path](std::stop_token stop) {
        try {
            const auto asset = MediaAsset::open(toFilesystemPath(path), stop);
            const VideoMetadata metadata = VideoMetadata::of(*asset);
            PlayerOptions options;
            options.deinterlace = asset->videoTracks().front().coding.interlaced;
            QMetaObject::invokeMethod(
                this,
                [this, path, metadata, options] { applyLoadedVideo(path, metadata, options); },
                Qt::QueuedConnection);
        } catch (const CancelledError&) {
            // Only this object's end stops a probe; there is no one left to tell.
        } catch (const std::exception& error) {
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

void ExtractionViewModel::applyLoadedVideo(const QString& path, const VideoMetadata& metadata,
                                           PlayerOptions playerOptions) {
    std::unique_ptr<Player> player;
    try {
        player = services_.createPlayer(toFilesystemPath(path), playerOptions);
    } catch (const Error& error) {
        showLoadFailure(loadFailureOf(path, error));
        Q_EMIT loadFinished();
        return;
    }
    const QStringList recentBefore = recent_.paths();
    const bool another = path != sourceURL_;
    noteWhereLeft();
    setSource(path, std::move(player), metadata);
    recent_.opened(path);
    if (const double place = recent_.placeOf(path); another && place > 0)
        player_->seek(MediaTime::fromSeconds(place));
    storeRecentVideos(recentBefore);
    captures_.clearManualTimes();
    setLoadFailure(std::nullopt);
    if (!isRunning_) {
        setProgress(std::nullopt);
        setStatusMessage(QString());
    }
    Q_EMIT loadFinished();
}

void ExtractionViewModel::showLoadFailure(const LoadFailure& failure) {
    setLoadFailure(failure);
    if (isRunning_)
        return;
    // A video that stays loaded can still be exported: the notice over it says what failed, and
    // the status line is not the place to suggest that its export would fail too.
    if (sourceURL_.isEmpty()) {
        setLastError(failure.message());
        setStatusMessage(QStringLiteral("Failed to load: ") + failure.message());
    } else if (statusMessage_ == loadingLine) {
        setStatusMessage(QString());
    }
}

void ExtractionViewModel::refuseFile(const QString& path) {
    showLoadFailure(notAVideo(path));
}

void ExtractionViewModel::dismissLoadFailure() {
    if (!loadFailure_)
        return;
    if (!isRunning_ && lastError_ == loadFailure_->message()) {
        setLastError(std::nullopt);
        setStatusMessage(QString());
    }
    setLoadFailure(std::nullopt);
}

void ExtractionViewModel::unloadVideo() {
    if (job_) {
        job_->cancel();
        cancelledByUnload_ = job_;
    }
    if (player_)
        player_->pause();
    noteWhereLeft();
    storeRecentVideos(recent_.paths());
    setSource(QString(), nullptr, std::nullopt);
    captures_.clearManualTimes();
    setProgress(std::nullopt);
    setStatusMessage(QString());
    setLastError(std::nullopt);
    setLoadFailure(std::nullopt);
    setRunning(false);
}

void ExtractionViewModel::setSource(const QString& path, std::unique_ptr<Player> player,
                                    std::optional<VideoMetadata> metadata) {
    const bool sourceChanged = storeIfChanged(sourceURL_, path);
    // Kept until every view has been told about the new player.
    const std::unique_ptr<Player> previous = std::exchange(player_, std::move(player));
    const bool metadataChanged = storeIfChanged(metadata_, std::move(metadata));
    if (sourceChanged)
        Q_EMIT sourceURLChanged(sourceURL_);
    if (previous != player_)
        Q_EMIT playerChanged(player_.get());
    if (metadataChanged)
        Q_EMIT this->metadataChanged(metadata_);
    updateCanExport();
}

void ExtractionViewModel::noteWhereLeft() {
    if (player_ && !sourceURL_.isEmpty())
        recent_.leftAt(sourceURL_, player_->currentTime().seconds());
}

void ExtractionViewModel::storeRecentVideos(const QStringList& pathsBefore) {
    settings_.store().writeRecentVideos(recent_);
    if (recent_.paths() != pathsBefore)
        Q_EMIT recentVideosChanged(recent_.paths());
}

void ExtractionViewModel::clearRecentVideos() {
    const QStringList before = recent_.paths();
    recent_.clear();
    storeRecentVideos(before);
}

// Frame copy -----------------------------------------------------------------------------------

void ExtractionViewModel::copyCurrentFrameToClipboard() {
    if (!player_ || sourceURL_.isEmpty())
        return;
    const MediaTime time = player_->currentTime();
    const std::filesystem::path path = toFilesystemPath(sourceURL_);
    tasks_.start([this, path, time](std::stop_token stop) {
        try {
            const QImage image = FrameGenerator(MediaAsset::open(path, stop)).image(time, stop);
            QMetaObject::invokeMethod(
                this,
                [image] {
                    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                        QGuiApplication::clipboard()->setImage(image);
                },
                Qt::QueuedConnection);
        } catch (const std::exception&) {
            // A frame that cannot be decoded copies nothing and says nothing.
        }
    });
}

// Export ---------------------------------------------------------------------------------------

bool ExtractionViewModel::canExport() const {
    return !isRunning_ && !sourceURL_.isEmpty() && !settings_.outputFolder().isEmpty() &&
           currentMode().has_value();
}

std::optional<ExtractionMode> ExtractionViewModel::currentMode() const {
    if (settings_.tab() == ExtractionTab::manual) {
        if (captures_.manualTimes().empty())
            return std::nullopt;
        return Timestamps{captures_.manualTimes()};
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

std::optional<ExtractionRequest> ExtractionViewModel::buildRequest() const {
    std::optional<ExtractionMode> mode = currentMode();
    if (sourceURL_.isEmpty() || settings_.outputFolder().isEmpty() || !mode)
        return std::nullopt;
    ExtractionRequest request;
    request.sourceURL = toFilesystemPath(sourceURL_);
    request.outputFolder = toFilesystemPath(settings_.outputFolder());
    request.mode = std::move(*mode);
    request.overlay = settings_.overlay();
    request.numbering = settings_.numbering();
    request.format = settings_.exportFormat();
    request.quality = settings_.exportQuality();
    request.effort = settings_.exportEffort();
    request.lossless = settings_.exportLossless();
    request.bitDepth = keepsSixteenBits(settings_.exportFormat()) ? settings_.exportBitDepth() : 8;
    request.tolerance = MediaTime::zero();
    return request;
}

void ExtractionViewModel::startExport() {
    if (isRunning_)
        return;
    std::optional<ExtractionRequest> request = buildRequest();
    if (!request)
        return;
    if (job_)
        job_->cancel();
    cancelledByUnload_ = nullptr;
    std::erase_if(jobs_, [](const std::unique_ptr<ExportJob>& job) { return job->isFinished(); });

    setProgress(std::nullopt);
    setLastError(std::nullopt);
    setLastExportedURLs({});
    setUnrevealedFolder(std::nullopt);
    if (storeIfChanged(exportSourceURL_, sourceURL_))
        Q_EMIT exportSourceURLChanged(exportSourceURL_);
    setStatusMessage(QStringLiteral("Extracting\u2026"));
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

void ExtractionViewModel::finishJob(ExportJob* job, const ExportResult& result) {
    // A job cancelled by unloadVideo may end after a newer one started: the newer one's state is
    // not its to change.
    if (job != job_) {
        Q_EMIT staleExportEnded();
        return;
    }
    job_ = nullptr;
    QString message = result.statusMessage;
    if (std::exchange(cancelledByUnload_, nullptr) == job && result.cancelledOfPlanned)
        message = cancelledStatusMessage(
            result.written ? result.written->size() : 0, *result.cancelledOfPlanned,
            job->request().format, QStringLiteral("Unloading the video cancelled the export"));
    if (result.written)
        setLastExportedURLs(*result.written);
    if (result.lastError)
        setLastError(result.lastError);
    // Another video has been loaded meanwhile: the line says which video it is about.
    if (!sourceURL_.isEmpty() && exportSourceURL_ != sourceURL_)
        setStatusMessage(QFileInfo(exportSourceURL_).fileName() + QStringLiteral(": ") + message);
    else
        setStatusMessage(message);
    setRunning(false);
}

void ExtractionViewModel::cancelExport() {
    if (job_)
        job_->cancel();
}

double ExtractionViewModel::progressFraction() const {
    if (!progress_ || progress_->total < 1)
        return 0;
    return double(progress_->completed) / double(progress_->total);
}

void ExtractionViewModel::showInFinder() {
    const QStringList paths =
        !lastExportedURLs_.isEmpty()
            ? lastExportedURLs_
            : (settings_.outputFolder().isEmpty() ? QStringList()
                                                  : QStringList{settings_.outputFolder()});
    if (paths.isEmpty())
        return;
    setUnrevealedFolder(std::nullopt);
    const QPointer<ExtractionViewModel> self(this);
    services_.fileRevealer->reveal(paths, [self](const QString& folder) {
        if (self)
            self->setUnrevealedFolder(folder);
    });
}

std::optional<QString> ExtractionViewModel::exportUnavailableReason() const {
    if (isRunning_ || canExport())
        return std::nullopt;
    if (sourceURL_.isEmpty())
        return QStringLiteral("Load a video to export its frames.");
    if (std::optional<QString> reason = modeUnavailableReason())
        return reason;
    if (settings_.outputFolder().isEmpty())
        return QStringLiteral("Choose an output folder to export to.");
    return std::nullopt;
}

std::optional<QString> ExtractionViewModel::modeUnavailableReason() const {
    const bool frames = settings_.intervalUnit() == IntervalUnit::frames;
    if (settings_.tab() == ExtractionTab::manual) {
        if (captures_.manualTimes().empty())
            return QStringLiteral(
                "No frames captured yet \u2014 press Q on the player to add one.");
        return std::nullopt;
    }
    if (settings_.intervalEntryRefusal())
        return settings_.intervalEntryRefusal();
    if (frames && settings_.intervalFrames() < 1)
        return QStringLiteral("The interval must be at least 1 frame.");
    if (!frames && !(settings_.intervalSeconds() > 0))
        return QStringLiteral("The interval must be more than 0 seconds.");
    if (intervalShorterThanFrame())
        return QStringLiteral("The interval is shorter than one frame of this video.");
    return inOutPointsReason();
}

std::optional<QString> ExtractionViewModel::inOutPointsReason() const {
    const InOutPoints& points = settings_.inOutPoints();
    if (points.inPoint && points.outPoint && *points.outPoint < *points.inPoint)
        return QStringLiteral("The out point must come after the in point.");
    if (points.inPoint && metadata_ && *points.inPoint > metadata_->pictureEnd)
        return QStringLiteral("The in point lies past the end of the video.");
    return std::nullopt;
}

bool ExtractionViewModel::intervalShorterThanFrame() const {
    return settings_.intervalUnit() == IntervalUnit::seconds && metadata_ &&
           isShorterThanOneFrame(settings_.intervalSeconds(), metadata_->nominalFrameRate);
}

// Observed state -------------------------------------------------------------------------------

void ExtractionViewModel::setProgress(std::optional<ExtractionPipeline::Progress> progress) {
    if (storeIfChanged(progress_, std::move(progress)))
        Q_EMIT progressChanged(progress_);
}

void ExtractionViewModel::setStatusMessage(const QString& message) {
    if (storeIfChanged(statusMessage_, message))
        Q_EMIT statusMessageChanged(statusMessage_);
}

void ExtractionViewModel::setRunning(bool running) {
    if (storeIfChanged(isRunning_, running)) {
        Q_EMIT isRunningChanged(running);
        updateCanExport();
    }
}

void ExtractionViewModel::setLastError(std::optional<QString> error) {
    if (storeIfChanged(lastError_, std::move(error)))
        Q_EMIT lastErrorChanged(lastError_);
}

void ExtractionViewModel::setLoadFailure(std::optional<LoadFailure> failure) {
    if (storeIfChanged(loadFailure_, std::move(failure)))
        Q_EMIT loadFailureChanged(loadFailure_);
}

void ExtractionViewModel::setUnrevealedFolder(std::optional<QString> folder) {
    if (storeIfChanged(unrevealedFolder_, std::move(folder)))
        Q_EMIT unrevealedFolderChanged(unrevealedFolder_);
}

void ExtractionViewModel::setLastExportedURLs(const QStringList& urls) {
    if (storeIfChanged(lastExportedURLs_, urls))
        Q_EMIT lastExportedURLsChanged(lastExportedURLs_);
}

void ExtractionViewModel::updateCanExport() {
    if (storeIfChanged(canExport_, canExport()))
        Q_EMIT canExportChanged(canExport_);
}

} // namespace kf
