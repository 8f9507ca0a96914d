#include "state/ExtractionViewModel.h"

#include "extraction/ExportSummary.h"
#include "extraction/TimePlanning.h"
#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"
#include "media/Player.h"
#include "state/FileRevealer.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace kf {

namespace {

const QString loadingLine = QStringLiteral("Loading\u2026");

// Stores `value` and tells whether it differs from what was there.
template <typename T> bool replace(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

ExtractionViewModelServices withDefaults(ExtractionViewModelServices services) {
    if (services.settingsFile.isEmpty())
        services.settingsFile = SettingsStore::defaultFilePath();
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
    : QObject(parent), services_(withDefaults(std::move(services))), store_(services_.settingsFile),
      settings_(store_.load()) {
    // A settings file that cannot be read or kept is said where the window reports, so that
    // settings that seem to forget themselves are not a mystery.
    if (store_.problem())
        statusMessage_ = *store_.problem();
    store_.setProblemHandler([this](const QString& problem) {
        if (!isRunning())
            setStatusMessage(problem);
    });
    recent_ = store_.loadRecentVideos();
    if (!recent_.videos().empty())
        lastVideoPath_ = recent_.videos().front().path;
    shotFinder_.setCutSettings(settings_.sceneCuts);
    connect(&shotFinder_, &ShotFinder::changed, this, &ExtractionViewModel::updateCanExport);
    connect(this, &ExtractionViewModel::sourceURLChanged, this, &ExtractionViewModel::followShots);
    connect(this, &ExtractionViewModel::tabChanged, this, &ExtractionViewModel::followShots);
}

ExtractionViewModel::~ExtractionViewModel() {
    noteWhereLeft();
    store_.writeRecentVideos(recent_);
    // Threads first: they report to this object.
    tasks_.stopAll();
    jobs_.clear();
}

// Settings ------------------------------------------------------------------------------------

void ExtractionViewModel::setOutputFolder(const QString& folder) {
    store_.writeOutputFolder(folder);
    if (replace(settings_.outputFolder, folder)) {
        Q_EMIT outputFolderChanged(folder);
        updateCanExport();
    }
}

void ExtractionViewModel::setTab(ExtractionTab tab) {
    store_.writeTab(tab);
    if (replace(settings_.tab, tab)) {
        Q_EMIT tabChanged(tab);
        updateCanExport();
    }
}

void ExtractionViewModel::setIntervalUnit(IntervalUnit unit) {
    store_.writeIntervalUnit(unit);
    if (replace(settings_.intervalUnit, unit)) {
        Q_EMIT intervalUnitChanged(unit);
        updateCanExport();
    }
}

void ExtractionViewModel::setIntervalSeconds(double seconds) {
    store_.writeIntervalSeconds(seconds);
    if (replace(settings_.intervalSeconds, seconds)) {
        Q_EMIT intervalSecondsChanged(seconds);
        updateCanExport();
    }
}

void ExtractionViewModel::setIntervalFrames(std::int64_t frames) {
    store_.writeIntervalFrames(frames);
    if (replace(settings_.intervalFrames, frames)) {
        Q_EMIT intervalFramesChanged(frames);
        updateCanExport();
    }
}

void ExtractionViewModel::setOverlay(const OverlaySettings& overlay) {
    store_.writeOverlay(overlay);
    if (replace(settings_.overlay, overlay))
        Q_EMIT overlayChanged(overlay);
}

void ExtractionViewModel::setNumbering(const NumberingSettings& numbering) {
    store_.writeNumbering(numbering);
    if (replace(settings_.numbering, numbering))
        Q_EMIT numberingChanged(numbering);
}

void ExtractionViewModel::setExportFormat(ExportFormat format) {
    store_.writeExportFormat(format);
    if (replace(settings_.exportFormat, format))
        Q_EMIT exportFormatChanged(format);
}

void ExtractionViewModel::setExportQuality(double quality) {
    store_.writeExportQuality(quality);
    if (replace(settings_.exportQuality, quality))
        Q_EMIT exportQualityChanged(quality);
}

void ExtractionViewModel::setExportBitDepth(int bits) {
    bits = bits == 16 ? 16 : 8;
    store_.writeExportBitDepth(bits);
    if (replace(settings_.exportBitDepth, bits))
        Q_EMIT exportBitDepthChanged(bits);
}

void ExtractionViewModel::setExportLossless(bool lossless) {
    store_.writeExportLossless(lossless);
    if (replace(settings_.exportLossless, lossless))
        Q_EMIT exportLosslessChanged(lossless);
}

void ExtractionViewModel::setSceneCuts(const CutSettings& cuts) {
    store_.writeSceneCuts(cuts);
    if (replace(settings_.sceneCuts, cuts)) {
        shotFinder_.setCutSettings(cuts);
        Q_EMIT sceneCutsChanged(cuts);
    }
}

void ExtractionViewModel::setSharpestNearby(bool enabled) {
    store_.writeSharpestNearby(enabled);
    if (replace(settings_.sharpestNearby, enabled))
        Q_EMIT sharpestNearbyChanged(enabled);
}

void ExtractionViewModel::setSkipSimilar(bool enabled) {
    store_.writeSkipSimilar(enabled);
    if (replace(settings_.skipSimilar, enabled))
        Q_EMIT skipSimilarChanged(enabled);
}

void ExtractionViewModel::setInOutPoints(const InOutPoints& points) {
    store_.writeInOutPoints(points);
    if (replace(settings_.inOutPoints, points)) {
        Q_EMIT inOutPointsChanged(points);
        updateCanExport();
    }
}

void ExtractionViewModel::setInPoint(std::optional<double> seconds) {
    InOutPoints points = settings_.inOutPoints;
    points.inPoint = seconds;
    setInOutPoints(points);
}

void ExtractionViewModel::setOutPoint(std::optional<double> seconds) {
    InOutPoints points = settings_.inOutPoints;
    points.outPoint = seconds;
    setInOutPoints(points);
}

void ExtractionViewModel::setIntervalEntryRefusal(std::optional<QString> refusal) {
    if (replace(intervalEntryRefusal_, std::move(refusal))) {
        Q_EMIT intervalEntryRefusalChanged(intervalEntryRefusal_);
        updateCanExport();
    }
}

void ExtractionViewModel::setExportEffort(double effort) {
    store_.writeExportEffort(effort);
    if (replace(settings_.exportEffort, effort))
        Q_EMIT exportEffortChanged(effort);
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
    setManualTimes({});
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
    setManualTimes({});
    setProgress(std::nullopt);
    setStatusMessage(QString());
    setLastError(std::nullopt);
    setLoadFailure(std::nullopt);
    setRunning(false);
}

void ExtractionViewModel::setSource(const QString& path, std::unique_ptr<Player> player,
                                    std::optional<VideoMetadata> metadata) {
    const bool sourceChanged = replace(sourceURL_, path);
    // Kept until every view has been told about the new player.
    const std::unique_ptr<Player> previous = std::exchange(player_, std::move(player));
    const bool metadataChanged = replace(metadata_, std::move(metadata));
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
    store_.writeRecentVideos(recent_);
    if (recent_.paths() != pathsBefore)
        Q_EMIT recentVideosChanged(recent_.paths());
}

void ExtractionViewModel::clearRecentVideos() {
    const QStringList before = recent_.paths();
    recent_.clear();
    storeRecentVideos(before);
}

// Manual captures ------------------------------------------------------------------------------

void ExtractionViewModel::addManualTime(MediaTime time) {
    if (!time.isNumeric())
        return;
    if (std::find(manualTimes_.begin(), manualTimes_.end(), time) != manualTimes_.end())
        return;
    std::vector<MediaTime> times = manualTimes_;
    const double seconds = time.seconds();
    const auto later = std::find_if(times.begin(), times.end(),
                                    [&](const MediaTime& t) { return t.seconds() > seconds; });
    times.insert(later, time);
    setManualTimes(std::move(times));
}

void ExtractionViewModel::removeManualTime(qsizetype index) {
    if (index < 0 || index >= qsizetype(manualTimes_.size()))
        return;
    std::vector<MediaTime> times = manualTimes_;
    times.erase(times.begin() + index);
    setManualTimes(std::move(times));
}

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
    return !isRunning_ && !sourceURL_.isEmpty() && !settings_.outputFolder.isEmpty() &&
           currentMode().has_value();
}

std::optional<ExtractionMode> ExtractionViewModel::currentMode() const {
    if (settings_.tab == ExtractionTab::manual) {
        if (manualTimes_.empty())
            return std::nullopt;
        return Timestamps{manualTimes_};
    }
    if (settings_.tab == ExtractionTab::scenes) {
        if (!shotFinder_.measured())
            return std::nullopt;
        return Scenes{.cuts = settings_.sceneCuts, .measured = shotFinder_.measured()};
    }
    if (intervalEntryRefusal_ || intervalShorterThanFrame() || inOutPointsReason())
        return std::nullopt;
    if (settings_.intervalUnit == IntervalUnit::frames) {
        if (settings_.intervalFrames >= 1)
            return IntervalFrames{settings_.intervalFrames, settings_.inOutPoints};
        return std::nullopt;
    }
    if (settings_.intervalSeconds > 0)
        return IntervalSeconds{settings_.intervalSeconds, settings_.inOutPoints};
    return std::nullopt;
}

std::optional<ExtractionRequest> ExtractionViewModel::buildRequest() const {
    std::optional<ExtractionMode> mode = currentMode();
    if (sourceURL_.isEmpty() || settings_.outputFolder.isEmpty() || !mode)
        return std::nullopt;
    ExtractionRequest request;
    request.sourceURL = toFilesystemPath(sourceURL_);
    request.outputFolder = toFilesystemPath(settings_.outputFolder);
    request.mode = std::move(*mode);
    request.overlay = settings_.overlay;
    request.numbering = settings_.numbering;
    request.format = settings_.exportFormat;
    request.quality = settings_.exportQuality;
    request.effort = settings_.exportEffort;
    request.lossless = settings_.exportLossless;
    request.bitDepth = keepsSixteenBits(settings_.exportFormat) ? settings_.exportBitDepth : 8;
    request.tolerance = MediaTime::zero();
    // A frame captured by hand is the frame wanted: neither option replaces or drops it. Scenes
    // take the sharpest frame early in each shot anyway.
    if (settings_.tab == ExtractionTab::interval && settings_.sharpestNearby)
        request.sharpestNearby = exportDefaults::sharpestNearbySeconds;
    if (settings_.tab != ExtractionTab::manual && settings_.skipSimilar)
        request.skipSimilar = exportDefaults::skipSimilarDistance;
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
    if (replace(exportSourceURL_, sourceURL_))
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
            : (settings_.outputFolder.isEmpty() ? QStringList()
                                                : QStringList{settings_.outputFolder});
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
    if (settings_.outputFolder.isEmpty())
        return QStringLiteral("Choose an output folder to export to.");
    return std::nullopt;
}

std::optional<QString> ExtractionViewModel::modeUnavailableReason() const {
    const bool frames = settings_.intervalUnit == IntervalUnit::frames;
    if (settings_.tab == ExtractionTab::manual) {
        if (manualTimes_.empty())
            return QStringLiteral(
                "No frames captured yet \u2014 press Q on the player to add one.");
        return std::nullopt;
    }
    if (settings_.tab == ExtractionTab::scenes) {
        if (shotFinder_.failure())
            return QStringLiteral("The shots of this video cannot be found: ") +
                   *shotFinder_.failure();
        if (!shotFinder_.measured())
            return QStringLiteral("Export can start once the shots are found.");
        return std::nullopt;
    }
    if (intervalEntryRefusal_)
        return intervalEntryRefusal_;
    if (frames && settings_.intervalFrames < 1)
        return QStringLiteral("The interval must be at least 1 frame.");
    if (!frames && !(settings_.intervalSeconds > 0))
        return QStringLiteral("The interval must be more than 0 seconds.");
    if (intervalShorterThanFrame())
        return QStringLiteral("The interval is shorter than one frame of this video.");
    return inOutPointsReason();
}

std::optional<QString> ExtractionViewModel::inOutPointsReason() const {
    const InOutPoints& points = settings_.inOutPoints;
    if (points.inPoint && points.outPoint && *points.outPoint < *points.inPoint)
        return QStringLiteral("The out point must come after the in point.");
    if (points.inPoint && metadata_ && *points.inPoint > metadata_->pictureEnd)
        return QStringLiteral("The in point lies past the end of the video.");
    return std::nullopt;
}

bool ExtractionViewModel::intervalShorterThanFrame() const {
    return settings_.intervalUnit == IntervalUnit::seconds && metadata_ &&
           isShorterThanOneFrame(settings_.intervalSeconds, metadata_->nominalFrameRate);
}

// Observed state -------------------------------------------------------------------------------

void ExtractionViewModel::setManualTimes(std::vector<MediaTime> times) {
    if (replace(manualTimes_, std::move(times))) {
        Q_EMIT manualTimesChanged(manualTimes_);
        updateCanExport();
    }
}

void ExtractionViewModel::setProgress(std::optional<ExtractionPipeline::Progress> progress) {
    if (replace(progress_, std::move(progress)))
        Q_EMIT progressChanged(progress_);
}

void ExtractionViewModel::setStatusMessage(const QString& message) {
    if (replace(statusMessage_, message))
        Q_EMIT statusMessageChanged(statusMessage_);
}

void ExtractionViewModel::setRunning(bool running) {
    if (replace(isRunning_, running)) {
        Q_EMIT isRunningChanged(running);
        updateCanExport();
    }
}

void ExtractionViewModel::setLastError(std::optional<QString> error) {
    if (replace(lastError_, std::move(error)))
        Q_EMIT lastErrorChanged(lastError_);
}

void ExtractionViewModel::setLoadFailure(std::optional<LoadFailure> failure) {
    if (replace(loadFailure_, std::move(failure)))
        Q_EMIT loadFailureChanged(loadFailure_);
}

void ExtractionViewModel::setUnrevealedFolder(std::optional<QString> folder) {
    if (replace(unrevealedFolder_, std::move(folder)))
        Q_EMIT unrevealedFolderChanged(unrevealedFolder_);
}

void ExtractionViewModel::setLastExportedURLs(const QStringList& urls) {
    if (replace(lastExportedURLs_, urls))
        Q_EMIT lastExportedURLsChanged(lastExportedURLs_);
}

void ExtractionViewModel::followShots() {
    shotFinder_.setVideo(sourceURL_);
    if (settings_.tab == ExtractionTab::scenes)
        shotFinder_.start();
}

void ExtractionViewModel::updateCanExport() {
    if (replace(canExport_, canExport()))
        Q_EMIT canExportChanged(canExport_);
}

} // namespace kf
