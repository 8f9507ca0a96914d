/*
 * Runs each thumbnail batch on its own std::thread and opens the media asset once per renderer,
 * sharing it across batches. Results reach the GUI thread only as queued calls on the batch's
 * ThumbnailStream. They are posted under a mutex, so once the stream's stop callback clears the
 * receiver, nothing more arrives. A worker sets its done flag as its last step and is joined at
 * the next thumbnails() call; the destructor first asks every worker to stop and then joins them
 * all.
 */
#include "ThumbnailRenderer.h"

#include "extraction/TimeLabels.h"
#include "media/DecoderBudget.h"
#include "media/MediaAsset.h"
#include "media/MediaError.h"
#include "media/PictureMemory.h"
#include "media/ThumbnailBatch.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <cstdio>

namespace kf {

namespace {

// The text is built before the lock is taken. The write and flush are serialised on one static
// mutex, so failures from several workers come out as whole lines.
void writeFailureLine(const MediaTime& time, const QString& reason) {
    static std::mutex outputMutex;
    const QByteArray line =
        (QStringLiteral("strip frame failed at ") + shortestSecondsText(time.seconds()) +
         QStringLiteral("s: ") + reason + QLatin1Char('\n'))
            .toUtf8();
    std::lock_guard lock(outputMutex);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

// One batch: its thread, its stop request and the stream it reports to, which the GUI thread
// may drop at any moment.
struct ThumbnailRenderer::Worker {
    // The stop source cancels this batch. receiver is cleared by the stream's stop callback and is
    // read only under receiverMutex. done tells reapFinishedWorkers that the thread has nothing
    // left to do.
    std::stop_source stop;
    std::mutex receiverMutex;
    ThumbnailStream* receiver = nullptr;
    std::atomic_bool done = false;
    std::thread thread;

    // Holding the lock across invokeMethod keeps the receiver from being cleared between the null
    // check and the queueing. The queued call runs on the receiver's thread, and Qt drops it if
    // the receiver is deleted first.
    template <typename Call> void post(Call call) {
        std::lock_guard lock(receiverMutex);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [receiver = receiver, call = std::move(call)] { call(*receiver); },
                Qt::QueuedConnection);
    }
};

ThumbnailRenderer::ThumbnailRenderer(std::filesystem::path source) : source_(std::move(source)) {}

ThumbnailRenderer::~ThumbnailRenderer() {
    // All stop requests go out before any join, so the batches wind down together rather than one
    // after another.
    for (const auto& worker : workers_)
        worker->stop.request_stop();
    for (const auto& worker : workers_)
        if (worker->thread.joinable())
            worker->thread.join();
}

// The asset is opened on the first worker that asks and shared after that; the mutex keeps two
// batches from opening it twice. If open throws, asset_ stays empty and a later call tries again.
std::shared_ptr<const MediaAsset> ThumbnailRenderer::asset(std::stop_token stop) {
    std::lock_guard lock(assetMutex_);
    if (!asset_)
        asset_ = MediaAsset::open(source_, std::move(stop));
    return asset_;
}

void ThumbnailRenderer::reapFinishedWorkers() {
    // Only workers that have set done are joined, so this does not wait on a batch that is still
    // rendering.
    std::erase_if(workers_, [](const std::shared_ptr<Worker>& worker) {
        if (!worker->done)
            return false;
        worker->thread.join();
        return true;
    });
}

std::unique_ptr<ThumbnailStream>
ThumbnailRenderer::thumbnails(std::vector<MediaTime> times, int widthBucket,
                              std::vector<MediaTime> coarseTimes,
                              std::optional<MediaTime> firstAround) {
    reapFinishedWorkers();
    // An empty batch starts no thread, yet its finish is still queued, so finished arrives from
    // the event loop and not during this call.
    if (times.empty()) {
        auto stream = std::make_unique<ThumbnailStream>();
        QMetaObject::invokeMethod(
            stream.get(), [stream = stream.get()] { stream->finish(); }, Qt::QueuedConnection);
        return stream;
    }

    auto worker = std::make_shared<Worker>();
    std::weak_ptr<Worker> weakWorker = worker;
    // The stop callback holds only a weak reference, so stopping a stream whose worker has already
    // been reaped does nothing.
    auto stream = std::make_unique<ThumbnailStream>([weakWorker] {
        if (auto worker = weakWorker.lock()) {
            worker->stop.request_stop();
            std::lock_guard lock(worker->receiverMutex);
            worker->receiver = nullptr;
        }
    });
    // Set before the thread exists, so no lock is needed yet.
    worker->receiver = stream.get();

    // The worker is captured by shared_ptr, so its state lives as long as the thread, even after
    // it leaves workers_. The thread also uses this for asset(), and the destructor joins every
    // thread before the renderer goes away.
    worker->thread = std::thread([this, worker, times = std::move(times), widthBucket,
                                  coarseTimes = std::move(coarseTimes), firstAround]() mutable {
        const std::stop_token stop = worker->stop.get_token();
        // Before this pass makes more pictures: what the cache evicted while the last one ran.
        returnFreedPictureMemory();
        try {
            // Coarse keyframe pictures come first through deliverCoarse, at the same doubled width
            // as the cell thumbnails.
            if (!coarseTimes.empty())
                renderKeyframeThumbnails(
                    coarseTimes, asset(stop), 2 * widthBucket, stop,
                    [&](const FrameResult& result) {
                        worker->post(
                            [thumbnail = Thumbnail{result.image, result.actualTime}](
                                ThumbnailStream& stream) { stream.deliverCoarse(thumbnail); });
                    },
                    decoderLimit());
            // A cell's own thumbnail is the very frame its time stands for, no keyframe nearby:
            // the keyframe pictures above only stand in until it arrives.
            const auto opener = thumbnailPassesOf(asset(stop), MediaTime::zero(), MediaTime::zero(),
                                                  2 * widthBucket, decoderLimit(), firstAround);
            // Times that fail here are only logged; the stream gets no signal for them.
            renderThumbnailBatch(
                std::move(times), opener, stop,
                {.delivered =
                     [&](const FrameResult& result) {
                         worker->post([requested = result.requestedTime,
                                       thumbnail = Thumbnail{result.image, result.actualTime}](
                                          ThumbnailStream& stream) {
                             stream.deliver(requested, thumbnail);
                         });
                     },
                 .failed = [](const MediaTime& time,
                              const MediaError& error) { writeFailureLine(time, error.text()); }});
        } catch (const CancelledError&) {
        } catch (const Error& error) {
            // The file could not be opened: every frame of the batch fails for that reason.
            for (const MediaTime& time : times)
                writeFailureLine(time, error.text());
        }
        // A cancelled batch also reaches this post, but post drops it once the stream's stop has
        // cleared the receiver.
        worker->post([](ThumbnailStream& stream) { stream.finish(); });
        // Set only after the last post, so reaping never joins a thread that still has something
        // to queue.
        worker->done = true;
    });
    workers_.push_back(std::move(worker));
    return stream;
}

} // namespace kf
