/*
 * Measures how a video's frames change on a background task and turns the result into shots at the
 * current cut settings, keeping results for up to four files. setVideo first looks for a kept
 * result whose path, modification time and size still match. start launches a numbered run whose
 * progress, result or failure come back to the GUI thread through queued calls, where
 * reportProgress and finish drop anything from a run that is no longer current. stopMeasuring
 * bumps the run number and asks the run to stop, and findShots rebuilds shots_ from measured_
 * whenever the measurement or the cut settings change.
 */
#include "state/ShotFinder.h"

#include "media/FilePaths.h"
#include "media/MediaAsset.h"

#include <QFileInfo>

namespace kf {

namespace {
// Enough for going back and forth between a few videos; each costs some 64 bytes a frame.
constexpr std::size_t kKeptVideos = 4;
} // namespace

ShotFinder::ShotFinder(QObject* parent) : QObject(parent) {}

ShotFinder::~ShotFinder() {
    // Runs are stopped here, while every member still exists, because each run's lambdas capture
    // `this` and report back to these members.
    tasks_.stopAll();
}

// Returns nullopt for a missing path or anything that is not a plain file, such as a folder; the
// stamp carries no changes yet.
std::optional<ShotFinder::Measured> ShotFinder::stamp(const QString& path) const {
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return Measured{.path = path, .modified = file.lastModified(), .size = file.size()};
}

std::shared_ptr<const FrameChanges> ShotFinder::kept(const QString& path) const {
    const std::optional<Measured> now = stamp(path);
    if (!now)
        return nullptr;
    // A kept result matches only when path, modification time and size all agree, so a file
    // rewritten at the same path misses and is measured again.
    for (const Measured& measured : kept_)
        if (measured.path == path && measured.modified == now->modified &&
            measured.size == now->size)
            return measured.changes;
    return nullptr;
}

void ShotFinder::keep(Measured measured) {
    // An older entry for the same path is dropped so the new one goes to the front; a fifth entry
    // then pushes out the oldest, leaving at most kKeptVideos.
    kept_.remove_if([&](const Measured& old) { return old.path == measured.path; });
    kept_.push_front(std::move(measured));
    if (kept_.size() > kKeptVideos)
        kept_.pop_back();
}

void ShotFinder::setVideo(const QString& path) {
    // Setting the same video again keeps a run in progress or a result; with a failure or nothing
    // measured it starts over.
    if (path == video_ && (measuring_ || measured_))
        return;
    stopMeasuring();
    video_ = path;
    // A kept result fills measured_ at once, so findShots below already yields shots; otherwise
    // shots_ stays empty until start is called.
    measured_ = kept(path);
    failure_.reset();
    findShots();
    Q_EMIT changed();
}

void ShotFinder::start() {
    if (video_.isEmpty() || measuring_ || measured_)
        return;
    // The file is stamped before it is read: a file replaced meanwhile is measured again later.
    std::optional<Measured> stamped = stamp(video_);
    // The new number makes reports of any earlier run stale, and a fresh stop source is needed
    // because the previous one may already have been asked to stop.
    const quint64 run = ++run_;
    runStop_ = std::stop_source();
    measuring_ = true;
    progress_ = 0;
    failure_.reset();
    tasks_.start([this, run, path = video_, stamped = std::move(stamped),
                  runStop = runStop_.get_token()](std::stop_token ownerStop) mutable {
        // Either the finder going or another video stops the run.
        std::stop_source stop;
        const std::stop_callback byOwner(ownerStop, [&stop] { stop.request_stop(); });
        const std::stop_callback byVideo(runStop, [&stop] { stop.request_stop(); });
        try {
            // Progress is reported on the worker thread, so each report is queued to the GUI
            // thread together with the number of its run.
            auto changes = std::make_shared<const FrameChanges>(measureFrameChanges(
                MediaAsset::open(toFilesystemPath(path), stop.get_token()),
                [this, run](double done) {
                    QMetaObject::invokeMethod(
                        this, [this, run, done] { reportProgress(run, done); },
                        Qt::QueuedConnection);
                },
                stop.get_token()));
            // A file that could not be stamped still gets its result, but with an invalid time, so
            // finish does not keep it.
            if (stamped)
                stamped->changes = std::move(changes);
            else
                stamped = Measured{.path = path, .changes = std::move(changes)};
            QMetaObject::invokeMethod(
                this, [this, run, measured = std::move(*stamped)] { finish(run, measured, {}); },
                Qt::QueuedConnection);
        } catch (const CancelledError&) {
            // Whoever stopped the run has moved on; nobody waits for its end.
        } catch (const std::exception& error) {
            QMetaObject::invokeMethod(
                this,
                [this, run, text = QString::fromUtf8(error.what())] {
                    finish(run, std::nullopt, text);
                },
                Qt::QueuedConnection);
        }
    });
    Q_EMIT changed();
}

// Equal settings do nothing; without a measurement there are no shots to find again, and the
// stored settings take effect once one arrives.
void ShotFinder::setCutSettings(const CutSettings& cuts) {
    if (cuts == cuts_)
        return;
    cuts_ = cuts;
    if (!measured_)
        return;
    findShots();
    Q_EMIT changed();
}

void ShotFinder::stopMeasuring() {
    if (!measuring_)
        return;
    runStop_.request_stop();
    // The task may still deliver a result; bumping run_ makes finish and reportProgress ignore it.
    ++run_;
    measuring_ = false;
    progress_ = 0;
}

void ShotFinder::reportProgress(quint64 run, double done) {
    // A stale run or an unchanged value emits nothing.
    if (run != run_ || done == progress_)
        return;
    progress_ = done;
    Q_EMIT changed();
}

void ShotFinder::finish(quint64 run, std::optional<Measured> measured,
                        std::optional<QString> failure) {
    // A result from a stopped or replaced run leaves the state as it is.
    if (run != run_)
        return;
    measuring_ = false;
    progress_ = 0;
    failure_ = std::move(failure);
    if (measured) {
        measured_ = measured->changes;
        // Only a file that could be stamped is found again by its stamp.
        if (measured->modified.isValid())
            keep(std::move(*measured));
    }
    findShots();
    Q_EMIT changed();
}

void ShotFinder::findShots() {
    // Without a measurement the shots are empty.
    shots_ = measured_ ? kf::findShots(*measured_, cuts_) : std::vector<Shot>{};
}

} // namespace kf
