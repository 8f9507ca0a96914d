/*
 * Test doubles for the thumbnail strip: a clock that only moves when a test advances it, and a
 * thumbnail producer that records every request instead of rendering. ManualStripClock keeps its
 * timers in a multimap ordered by due time, and advance() fires them in that order, moving now()
 * to each one as it fires. A timer whose context object has been destroyed stays queued but never
 * runs. FakeThumbnailProducer stores each request as a Batch that watches the stream it returned.
 * The test then pushes bitmaps into that stream through deliver() and reads each batch's shared
 * flag to see whether the stream has been stopped.
 */
#pragma once

#include "strip/StripClock.h"
#include "strip/ThumbnailStream.h"

#include <QImage>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

namespace kf::test {

// A clock that moves only when the test says so, firing the timers that fall due.
class ManualStripClock final : public StripClock {
public:
    TimePoint now() const override { return now_; }

    void callAfter(std::chrono::milliseconds delay, QObject* context,
                   std::function<void()> callback) override {
        // A multimap allows several timers due at the same instant; equal keys keep their
        // insertion order, so such timers fire in the order they were scheduled.
        timers_.emplace(now_ + delay, Timer{context, std::move(callback)});
    }

    void advance(std::chrono::milliseconds step) {
        const TimePoint end = now_ + step;
        // The loop reads begin() again on each pass, so a callback that schedules a new timer due
        // within this step also fires in this same call. Example: a timer at +50ms whose callback
        // calls callAfter(30ms) adds one due at +80ms, which still fires during advance(100ms).
        while (!timers_.empty() && timers_.begin()->first <= end) {
            // The node is taken out of the map before its callback runs, so the callback never
            // finds its own timer still pending.
            auto node = timers_.extract(timers_.begin());
            // Inside the callback, now() reads the timer's own due time rather than the end of the
            // step.
            now_ = node.key();
            if (node.mapped().context)
                node.mapped().callback();
        }
        // now() reaches the end of the step even when no timer was due.
        now_ = end;
    }

    // Timers whose context has died are left in the map until an advance passes them, so they are
    // counted out here rather than removed.
    std::size_t pendingTimers() const {
        std::size_t live = 0;
        for (const auto& [due, timer] : timers_)
            live += timer.context ? 1 : 0;
        return live;
    }

private:
    struct Timer {
        QPointer<QObject> context;
        std::function<void()> callback;
    };
    TimePoint now_{std::chrono::hours(1)};
    std::multimap<TimePoint, Timer> timers_;
};

// Records every batch asked for; the test delivers thumbnails and ends batches by hand.
class FakeThumbnailProducer final : public ThumbnailProducer {
public:
    struct Batch {
        std::vector<MediaTime> times;
        int widthBucket = 0;
        std::vector<MediaTime> coarseTimes;
        std::optional<MediaTime> firstAround;
        QPointer<ThumbnailStream> stream;
        // The stream's callback holds a copy of this pointer, so the flag lives as long as either
        // side and reads true once the stream has invoked that callback.
        std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
    };

    std::unique_ptr<ThumbnailStream> thumbnails(std::vector<MediaTime> times, int widthBucket,
                                                std::vector<MediaTime> coarseTimes,
                                                std::optional<MediaTime> firstAround) override {
        Batch batch;
        batch.times = std::move(times);
        batch.widthBucket = widthBucket;
        batch.coarseTimes = std::move(coarseTimes);
        batch.firstAround = firstAround;
        auto stream =
            std::make_unique<ThumbnailStream>([stopped = batch.stopped] { *stopped = true; });
        // The QPointer clears itself when the caller destroys the stream, which turns deliver()
        // for this batch into a no-op.
        batch.stream = stream.get();
        batches.push_back(batch);
        return stream;
    }

    static QImage bitmap(int width = 120, int height = 68) {
        QImage image(width, height, QImage::Format_RGBX8888);
        image.fill(Qt::darkCyan);
        return image;
    }

    // Delivers a bitmap for the batch's time at `index`, as the renderer would.
    void deliver(std::size_t batch, std::size_t index) {
        // at() throws on a batch or time index that is out of range.
        const Batch& b = batches.at(batch);
        if (b.stream)
            b.stream->deliver(b.times.at(index), {bitmap(), b.times.at(index)});
    }

    std::vector<Batch> batches;
};

} // namespace kf::test
