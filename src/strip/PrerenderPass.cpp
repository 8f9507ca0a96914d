/*
 * Runs a pass in stages on the clock: an optional urgent wait, then a wait until the plan's
 * deadline, then render, which asks the model's producer for a stream of the cache's missing
 * thumbnails and stores each one as it arrives. stored throttles cache-version publications, and
 * end makes any deferred one. end also drops the stream and emits done at most once. Every
 * callback checks cancelled_ and finished_ first, so a timer or signal arriving after end does
 * nothing.
 */
#include "PrerenderPass.h"

#include "strip/CellImageChoice.h"
#include "strip/StripModel.h"
#include "strip/ThumbKey.h"
#include "strip/ThumbnailStream.h"

#include <algorithm>
#include <cmath>

namespace kf {

PrerenderPass::PrerenderPass(StripModel* model, std::shared_ptr<StripClock> clock, Plan plan)
    : model_(model), clock_(std::move(clock)), plan_(std::move(plan)) {}

PrerenderPass::~PrerenderPass() = default;

void PrerenderPass::start() {
    // The pass is the timer's context, so the wait is dropped if the pass is deleted first.
    if (plan_.urgent)
        clock_->callAfter(urgentWait, this, [this] { afterUrgentWait(); });
    else
        afterUrgentWait();
}

void PrerenderPass::afterUrgentWait() {
    if (cancelled_)
        return;
    if (plan_.deadline) {
        const auto now = clock_->now();
        if (now < *plan_.deadline) {
            // Rounding up keeps the wait from falling short: 12.3 ms left waits 13 ms. The
            // deadline is not checked again when the timer fires.
            clock_->callAfter(std::chrono::ceil<std::chrono::milliseconds>(*plan_.deadline - now),
                              this, [this] { afterDeadline(); });
            return;
        }
    }
    afterDeadline();
}

void PrerenderPass::afterDeadline() {
    if (cancelled_ || finished_)
        return;
    // The model is held by QPointer; once it is gone the pass just ends and emits done.
    if (!model_) {
        end();
        return;
    }
    render();
}

std::vector<MediaTime> PrerenderPass::nearest(std::vector<MediaTime> missing, double centre) {
    // Example: 300 missing times around centre 10 s are sorted by distance and the 256 nearest
    // kept. Because the input is ascending and the sort is stable, the earlier of two equally
    // distant times wins. The second sort restores ascending order.
    if (missing.size() > maximumTimes) {
        std::stable_sort(missing.begin(), missing.end(), [centre](const auto& a, const auto& b) {
            return std::abs(a.seconds() - centre) < std::abs(b.seconds() - centre);
        });
        missing.resize(maximumTimes);
    }
    std::stable_sort(missing.begin(), missing.end(),
                     [](const auto& a, const auto& b) { return a.seconds() < b.seconds(); });
    return missing;
}

void PrerenderPass::render() {
    std::vector<MediaTime> missing;
    for (const MediaTime& time : plan_.times)
        if (!model_->cache().image(ThumbKey::of(time, plan_.widthBucket)))
            missing.push_back(time);
    // Everything is already cached: done is emitted at once and no stream is made.
    if (missing.empty()) {
        end();
        return;
    }
    std::vector<MediaTime> bare;
    // bare is taken from the full missing list before trimming. binary_search depends on
    // visibleTimes being ascending.
    for (const MediaTime& time : missing) {
        if (std::binary_search(plan_.visibleTimes.begin(), plan_.visibleTimes.end(), time) &&
            chooseCellImage(model_->cache(), time, plan_.widthBucket, {}).source ==
                CellImageSource::placeholder)
            bare.push_back(time);
    }
    stream_ = model_->services_.producer->thumbnails(nearest(std::move(missing), plan_.centre),
                                                     plan_.widthBucket, std::move(bare),
                                                     MediaTime::fromSeconds(plan_.centre));
    connect(stream_.get(), &ThumbnailStream::thumbnailReady, this, &PrerenderPass::received);
    connect(stream_.get(), &ThumbnailStream::coarseThumbnailReady, this,
            &PrerenderPass::receivedCoarse);
    connect(stream_.get(), &ThumbnailStream::finished, this, &PrerenderPass::end);
}

void PrerenderPass::received(const MediaTime& requestedTime, const Thumbnail& thumbnail) {
    if (cancelled_ || finished_)
        return;
    if (!model_) {
        end();
        return;
    }
    // Stored under the requested time, so the cell's key matches even when the decoded frame's
    // time differs.
    model_->storeThumbnail(requestedTime, plan_.widthBucket, thumbnail);
    stored();
}

void PrerenderPass::receivedCoarse(const Thumbnail& thumbnail) {
    if (cancelled_ || finished_)
        return;
    if (!model_) {
        end();
        return;
    }
    model_->storeCoarse(thumbnail);
    stored();
}

void PrerenderPass::stored() {
    const auto now = clock_->now();
    // Example: stores at 0, 40, 90 and 130 ms publish at 0, defer at 40 and 90, and publish at
    // 130. A deferred publication is made only by a later store or by end. Callers have already
    // checked model_.
    if (lastPublication_ && now - *lastPublication_ < publishInterval) {
        pending_ = true;
        return;
    }
    lastPublication_ = now;
    pending_ = false;
    model_->publishCacheVersion();
}

void PrerenderPass::publish() {
    if (pending_ && model_)
        model_->publishCacheVersion();
    pending_ = false;
}

void PrerenderPass::cancel() {
    if (cancelled_ || finished_)
        return;
    // cancelled_ is set before end so the done handler sees isCancelled() as true.
    cancelled_ = true;
    end();
}

void PrerenderPass::end() {
    if (finished_)
        return;
    finished_ = true;
    publish();
    // Dropping the stream stops the renderer's work on it; not from inside its own signal.
    if (stream_) {
        stream_->disconnect(this);
        stream_->stop();
        // Ownership passes from the unique_ptr to Qt, which deletes the stream from the event loop
        // after the current signal returns.
        stream_.release()->deleteLater();
    }
    Q_EMIT done();
}

} // namespace kf
