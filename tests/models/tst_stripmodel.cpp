/*
 * Tests StripModel and its StripGeometry: values derived per zoom, how unusable durations and
 * rates are handled, the time lists and ranges the model offers, and the background prerender
 * passes it schedules. Harness gives each model a ManualStripClock and a FakeThumbnailProducer, so
 * time moves only when a test advances the clock, and each render request is kept as a batch the
 * test can deliver into, finish or check for stopping. A pass is scheduled by scheduleRender or by
 * a zoom change. The clock decides when it starts, deliveries fill the model's cache, and
 * cacheVersionChanged publishes them under a throttle.
 */
#include "strip/CellImageChoice.h"
#include "strip/PrerenderPass.h"
#include "strip/StripModel.h"
#include "support/StripFakes.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace kf;
using namespace std::chrono_literals;

namespace {

// Both services are shared pointers, so the test can still inspect the clock and producer after it
// has destroyed a model.
struct Harness {
    std::shared_ptr<test::ManualStripClock> clock = std::make_shared<test::ManualStripClock>();
    std::shared_ptr<test::FakeThumbnailProducer> producer =
        std::make_shared<test::FakeThumbnailProducer>();

    // Each call builds a new model on the same clock and producer, so a second model's batches
    // join the first model's list; droppingTheModelStopsItsPass counts on this.
    std::unique_ptr<StripModel> model(double duration, float fps = 30) {
        return std::make_unique<StripModel>(duration, fps,
                                            StripModel::Services{producer, clock, 1 << 30});
    }
};

} // namespace

class StripModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivedQuantities_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("density");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<int>("bucket");
        // The rows show density as 2^(0.6 × zoom): 1.5157 at zoom 1 and 8 at zoom 5. It is capped
        // at the 30 fps frame rate from about zoom 8.18. Frames per thumbnail is 30 / density
        // rounded to nearest, so 19.79 gives 20. The bucket is the smallest of 60, 120 and 240
        // that is not below the cell width.
        QTest::newRow("1") << 1.0 << 1.5157 << qint64(20) << 60.0 << 60;
        QTest::newRow("2") << 2.0 << 2.2974 << qint64(13) << 66.2 << 120;
        QTest::newRow("4") << 4.0 << 5.2780 << qint64(6) << 106.7 << 120;
        QTest::newRow("5") << 5.0 << 8.0 << qint64(4) << 135.1 << 240;
        QTest::newRow("8") << 8.0 << 27.858 << qint64(1) << 217.3 << 240;
        QTest::newRow("8.18 capped") << 8.18 << 30.0 << qint64(1) << 220.9 << 240;
        QTest::newRow("10") << 10.0 << 30.0 << qint64(1) << 240.0 << 240;
        QTest::newRow("12") << 12.0 << 30.0 << qint64(1) << 240.0 << 240;
    }

    void derivedQuantities() {
        QFETCH(double, zoom);
        QFETCH(double, density);
        QFETCH(qint64, frames);
        QFETCH(double, cellWidth);
        QFETCH(int, bucket);
        StripGeometry g{zoom, 30, 60};
        // Density and width are non-integer powers, so they get tolerances. Height is exactly 9/16
        // of width, and the count is floor(60 × density) + 1, counting the cell at time zero.
        QVERIFY2(std::abs(g.density() - density) < 5e-4, qPrintable(QString::number(g.density())));
        QCOMPARE(g.framesPerThumbnail(), frames);
        QVERIFY2(std::abs(g.cellWidth() - cellWidth) < 0.1,
                 qPrintable(QString::number(g.cellWidth())));
        QCOMPARE(g.cellHeight(), g.cellWidth() * 9 / 16);
        QCOMPARE(g.widthBucket(), bucket);
        QCOMPARE(g.secondsPerThumbnail(), 1 / g.density());
        QCOMPARE(g.thumbnailCount(), qint64(std::floor(60 * g.density())) + 1);
    }

    void lowFrameRatesCapTheDensity() {
        // The cap is the frame rate itself. At 2 fps, zoom 12 stops at density 2. At 0.25 fps even
        // zoom 1, whose 1.5157 is above the rate, falls to 0.25 with one frame per thumbnail.
        QCOMPARE(StripGeometry({12, 2, 10}).density(), 2.0);
        QCOMPARE(StripGeometry({1, 0.25f, 10}).density(), 0.25);
        QCOMPARE(StripGeometry({1, 0.25f, 10}).framesPerThumbnail(), qint64(1));
    }

    void unusableDurationsAndRates_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<float>("fps");
        QTest::addColumn<double>("storedDuration");
        // A duration that is zero, negative or NaN is stored as 0. A rate at or below zero keeps
        // the duration but still yields no cells.
        QTest::newRow("zero duration") << 0.0 << 30.0f << 0.0;
        QTest::newRow("negative duration") << -4.0 << 30.0f << 0.0;
        QTest::newRow("NaN duration") << std::nan("") << 30.0f << 0.0;
        QTest::newRow("zero rate") << 10.0 << 0.0f << 10.0;
        QTest::newRow("negative rate") << 10.0 << -5.0f << 10.0;
    }

    void unusableDurationsAndRates() {
        QFETCH(double, duration);
        QFETCH(float, fps);
        QFETCH(double, storedDuration);
        Harness h;
        auto model = h.model(duration, fps);
        QCOMPARE(model->duration(), storedDuration);
        QCOMPARE(model->thumbnailCount(), qint64(0));
        QVERIFY(model->times().empty());
        QVERIFY(model->timesIn({-5, 100}).empty());
        QVERIFY(model->timesIn({0, 5}).empty());
        // With no usable rate there are no frames to divide, so frames per thumbnail falls back to
        // 1 and seconds per thumbnail to 0.
        if (fps <= 0) {
            QCOMPARE(model->framesPerThumbnail(), qint64(1));
            QCOMPARE(model->secondsPerThumbnail(), 0.0);
        }
        // A pass over nothing asks the renderer for nothing.
        model->setVisibleTimeRange({0, 10});
        model->scheduleRender();
        QVERIFY(h.producer->batches.empty());
    }

    void metadataWithoutARateCountsAsThirty() {
        VideoMetadata metadata;
        metadata.duration = -1;
        metadata.nominalFrameRate = 0;
        // This model is built from metadata rather than Services. The zero rate becomes 30 and the
        // negative duration becomes 0. It starts at zoom 1 with visible range 0 to 1 and a zoom
        // step of 0.5.
        StripModel model("/nonexistent/clip.mp4", metadata);
        QCOMPARE(model.nominalFPS(), 30.0f);
        QCOMPARE(model.duration(), 0.0);
        QCOMPARE(model.zoomLevel(), 1.0);
        QCOMPARE(model.visibleTimeRange(), (TimeRange{0, 1}));
        QCOMPARE(model.zoomStep(), 0.5);
    }

    void timesOfATenSecondVideo() {
        Harness h;
        auto model = h.model(10);
        // Ten seconds at density 2^0.6 gives floor(15.16) + 1 = 16 cells. The last lies at 15 /
        // 2^0.6, about 9.90 s, within 1/600 s because times use timescale 600.
        const auto& times = model->times();
        QCOMPARE(times.size(), std::size_t(16));
        QCOMPARE(times.front(), MediaTime::zero());
        QVERIFY(std::abs(times.back().seconds() - 15 / std::pow(2.0, 0.6)) < 1.0 / 600);
        QVERIFY(std::is_sorted(times.begin(), times.end()));
        for (const auto& t : times)
            QCOMPARE(t.timescale(), 600);
        // Memoised per density: the same list until the zoom changes.
        QCOMPARE(&model->times(), &times);
        // Zoom 3 raises the density, so a new, longer list is built, and its size still matches
        // thumbnailCount.
        model->setZoom(3);
        QVERIFY(model->times().size() > 16);
        QCOMPARE(model->times().size(), std::size_t(model->thumbnailCount()));
    }

    void hugeDurationsAreCapped() {
        // 1e12 s at 30 cells a second would give 3e13 cells; the count stops at 1,000,000,001, a
        // billion plus the cell at zero.
        QCOMPARE(StripGeometry({12, 30, 1e12}).thumbnailCount(), qint64(1'000'000'001));
    }

    // A corrupt duration gives a billion cells; a range of them, and the render of what is on
    // screen, cost only the cells asked for, not the whole list.
    void rangesOfAHugeVideoStayTheirOwnSize_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("corrupt duration, start") << 1e12 << 0.0 << 10.0;
        QTest::newRow("corrupt duration, far in") << 1e12 << 5e6 << 5e6 + 2;
        // 33333330 × 30 = 999,999,900, about a hundred cells before the capped last cell, so this
        // row's range runs into that last cell.
        QTest::newRow("corrupt duration, at the last cell") << 1e12 << 33333330.0 << 1e12;
        // Three hours is 10800 s, so this range runs past the end, and its last cell is the
        // video's last.
        QTest::newRow("three hours, end") << 3.0 * 3600 << 10790.0 << 11000.0;
    }

    void rangesOfAHugeVideoStayTheirOwnSize() {
        QFETCH(double, duration);
        QFETCH(double, lower);
        QFETCH(double, upper);
        Harness h;
        auto model = h.model(duration);
        model->setZoom(12);
        const double density = model->density();
        // The expected ends use the same floors: floor(lower × density) and floor(min(upper,
        // duration) × density), limited to the last cell.
        const auto first = qint64(std::floor(lower * density));
        const qint64 last = std::min(model->thumbnailCount() - 1,
                                     qint64(std::floor(std::min(upper, duration) * density)));
        const auto in = model->timesIn({lower, upper});
        QCOMPARE(qint64(in.size()), last - first + 1);
        // The size bound shows that only the requested cells were built, a few hundred at most in
        // these rows, never the billion-cell list.
        QVERIFY(in.size() < 10'000);
        QCOMPARE(in.front(), model->geometry().sampleTime(first));
        QCOMPARE(in.back(), model->geometry().sampleTime(last));

        // The visible range is limited to 10 s. However many cells exist, the batch the pass sends
        // holds at most 256 times.
        model->setVisibleTimeRange({lower, std::min(upper, lower + 10)});
        model->scheduleRender();
        // The pass may wait before it starts, so the clock is moved past any wait before the batch
        // is looked for.
        h.clock->advance(100ms);
        QTRY_VERIFY(!h.producer->batches.empty());
        QVERIFY(h.producer->batches.back().times.size() <= 256);
    }

    void timesInRanges_data() {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        // 10 s at zoom 1: 16 times, i / 1.5157. A range takes the cell its lower end falls in.
        QTest::newRow("beyond both ends gives all") << -5.0 << 15.0 << 0 << 16;
        // An empty or reversed range gives nothing, not even the cell its lower end falls in.
        QTest::newRow("empty range") << 3.0 << 3.0 << 0 << 0;
        QTest::newRow("reversed range") << 5.0 << 3.0 << 0 << 0;
        QTest::newRow("inside") << 1.0 << 3.0 << 1 << 4; // 0.66 … 2.64
        QTest::newRow("starts before 0") << -1.0 << 0.5 << 0 << 1;
        // 9 s falls in cell 13 (8.58 s), and the list ends at cell 15 (9.90 s), so there are three
        // times.
        QTest::newRow("ends past the duration") << 9.0 << 20.0 << 13 << 3;
        // 0.1 and 0.5 both lie before the second sample at 0.66 s, so only cell 0 is returned.
        QTest::newRow("between two samples") << 0.1 << 0.5 << 0 << 1;
        // 11 s lies past the last sample at 9.90 s, so the result is empty rather than the last
        // cell.
        QTest::newRow("past the end") << 11.0 << 20.0 << 0 << 0;
    }

    void timesInRanges() {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(int, first);
        QFETCH(int, count);
        Harness h;
        auto model = h.model(10);
        const auto all = model->times();
        const auto in = model->timesIn({lower, upper});
        QCOMPARE(int(in.size()), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(in[i], all[first + i]);
        // Every time lies less than one spacing before lower and never past upper, which is all
        // that taking the cell a lower end falls in allows.
        for (const auto& t : in)
            QVERIFY(t.seconds() > lower - 1 / model->density() && t.seconds() <= upper);
    }

    void renderWindow_data() {
        QTest::addColumn<TimeRange>("visible");
        QTest::addColumn<bool>("scrolling");
        QTest::addColumn<bool>("magnifying");
        QTest::addColumn<TimeRange>("window");
        // The video is 60 s. Idle widens a 10 s range by 2 s on each side, a fifth of its width,
        // giving 8 to 22. Pinching widens it by 5 s on each side, giving 5 to 25.
        QTest::newRow("idle widens by a fifth")
            << TimeRange{10, 20} << false << false << TimeRange{8, 22};
        QTest::newRow("scrolling adds nothing")
            << TimeRange{10, 20} << true << false << TimeRange{10, 20};
        QTest::newRow("pinching widens by half")
            << TimeRange{10, 20} << true << true << TimeRange{5, 25};
        // Magnifying widens 1..59 by 29 s on each side. Clamping to the video gives 0..60. The
        // half-width widening applies here without scrolling too.
        QTest::newRow("clamped to the video")
            << TimeRange{1, 59} << false << true << TimeRange{0, 60};
        // A reversed range collapses to its lower value, 30, with no widening.
        QTest::newRow("reversed range is one point")
            << TimeRange{30, 20} << false << false << TimeRange{30, 30};
        QTest::newRow("past the end") << TimeRange{70, 80} << false << false << TimeRange{68, 68};
    }

    void renderWindow() {
        QFETCH(TimeRange, visible);
        QFETCH(bool, scrolling);
        QFETCH(bool, magnifying);
        QFETCH(TimeRange, window);
        Harness h;
        auto model = h.model(60);
        model->setVisibleTimeRange(visible);
        model->setIsScrolling(scrolling);
        if (magnifying)
            model->beginMagnify();
        const TimeRange got = model->renderWindow();
        QVERIFY2(std::abs(got.lower - window.lower) < 1e-9 &&
                     std::abs(got.upper - window.upper) < 1e-9,
                 qPrintable(QStringLiteral("%1 … %2").arg(got.lower).arg(got.upper)));
    }

    void setZoomClampsAndNotifiesOnlyOnChange() {
        Harness h;
        auto model = h.model(60);
        QSignalSpy zoom(model.get(), &StripModel::zoomLevelChanged);
        // 12.5 clamps to 12 and 0.3 to 1. Both are real changes, so two signals.
        model->setZoom(12.5);
        QCOMPARE(model->zoomLevel(), 12.0);
        model->setZoom(0.3);
        QCOMPARE(model->zoomLevel(), 1.0);
        QCOMPARE(zoom.count(), 2);
        h.clock->advance(1s);
        const auto batches = h.producer->batches.size();
        // Setting the zoom the model already has emits nothing and schedules no pass, checked
        // after a full second of clock time.
        model->setZoom(1);
        QCOMPARE(zoom.count(), 2);
        h.clock->advance(1s);
        QCOMPARE(h.producer->batches.size(), batches); // no new pass
        // One step up from zoom 1 lands on 1.5.
        model->setZoom(model->zoomLevel() + model->zoomStep());
        QCOMPARE(model->zoomLevel(), 1.5);
    }

    void observedSettersNotifyOnlyOnChange() {
        Harness h;
        auto model = h.model(60);
        QSignalSpy scrolling(model.get(), &StripModel::isScrollingChanged);
        QSignalSpy visible(model.get(), &StripModel::visibleTimeRangeChanged);
        // These are the values the model already holds, not scrolling and range 0 to 1, so neither
        // setter emits.
        model->setIsScrolling(false);
        model->setVisibleTimeRange({0, 1});
        QCOMPARE(scrolling.count(), 0);
        QCOMPARE(visible.count(), 0);
        // The repeated true is silent, giving one signal. The range signal carries the new range
        // as its argument.
        model->setIsScrolling(true);
        model->setIsScrolling(true);
        model->setVisibleTimeRange({2, 3});
        QCOMPARE(scrolling.count(), 1);
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.at(0).at(0).value<TimeRange>(), (TimeRange{2, 3}));
    }

    void magnifyScalesFromTheBaseline() {
        Harness h;
        auto model = h.model(60);
        model->setZoom(2);
        QSignalSpy magnifying(model.get(), &StripModel::isMagnifyingChanged);
        QSignalSpy zoom(model.get(), &StripModel::zoomLevelChanged);
        model->beginMagnify();
        QVERIFY(model->isMagnifying());
        // Magnify multiplies the zoom held at beginMagnify, which is 2. So 1.5 gives 3, then 2
        // gives 4, and 100 clamps at 12.
        model->magnify(1.5);
        QCOMPARE(model->zoomLevel(), 3.0);
        model->magnify(2); // from the baseline, not from 3
        QCOMPARE(model->zoomLevel(), 4.0);
        model->magnify(100);
        QCOMPARE(model->zoomLevel(), 12.0);
        model->magnify(100); // unchanged: no notification
        QCOMPARE(zoom.count(), 3);
        // beginMagnify and endMagnify each emit isMagnifyingChanged once, hence two signals.
        model->endMagnify();
        QVERIFY(!model->isMagnifying());
        QCOMPARE(magnifying.count(), 2);
        // The new gesture takes the current zoom, 12, as its baseline, so 0.5 gives 6.
        model->beginMagnify();
        model->magnify(0.5);
        QCOMPARE(model->zoomLevel(), 6.0);
    }

    void passWaitsWhileScrollingAndAfterZooming_data() {
        QTest::addColumn<bool>("scrolling");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<int>("waitMillis");
        // An idle pass starts as soon as it is scheduled. Scrolling or a fresh zoom holds it for
        // 80 ms, checked one millisecond short and then at the mark.
        QTest::newRow("idle starts at once") << false << false << 0;
        QTest::newRow("scrolling waits 80 ms") << true << false << 80;
        QTest::newRow("a zoom waits 80 ms") << false << true << 80;
        QTest::newRow("both wait 80 ms then until the deadline") << true << true << 80;
    }

    void passWaitsWhileScrollingAndAfterZooming() {
        QFETCH(bool, scrolling);
        QFETCH(bool, zoomed);
        QFETCH(int, waitMillis);
        Harness h;
        auto model = h.model(60);
        model->setVisibleTimeRange({0, 10});
        model->setIsScrolling(scrolling);
        if (zoomed)
            model->setZoom(2); // schedules a pass itself
        else
            model->scheduleRender();
        if (waitMillis > 0) {
            // One millisecond before the wait ends, no batch has been sent yet.
            h.clock->advance(std::chrono::milliseconds(waitMillis - 1));
            QVERIFY(h.producer->batches.empty());
        }
        h.clock->advance(1ms);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
        const auto& batch = h.producer->batches[0];
        QCOMPARE(batch.widthBucket, model->widthBucket());
        // The batch asks for the render window's cells at the model's current width bucket.
        QCOMPARE(batch.times, model->timesIn(model->renderWindow()));
    }

    void deadlineIsWaitedOutAfterTheUrgentWait() {
        Harness h;
        auto model = h.model(60);
        model->setVisibleTimeRange({0, 10});
        model->setZoom(2);
        h.clock->advance(50ms);
        model->setIsScrolling(true);
        model->scheduleRender(); // urgent: 80 ms, by then the zoom deadline has passed
        // At 129 ms after the zoom, 79 ms after the request, nothing has started. The 80th
        // millisecond starts the pass, so the zoom deadline that has already passed adds no
        // further wait.
        h.clock->advance(79ms);
        QVERIFY(h.producer->batches.empty());
        h.clock->advance(1ms);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
    }

    void aNewPassCancelsTheWaitingOne() {
        Harness h;
        auto model = h.model(60);
        model->setIsScrolling(true);
        model->setVisibleTimeRange({0, 10});
        model->scheduleRender();
        // The second request at 40 ms restarts the 80 ms wait. So nothing has started at 80 ms,
        // and one batch exists at 120 ms.
        h.clock->advance(40ms);
        model->setVisibleTimeRange({20, 30});
        model->scheduleRender();
        h.clock->advance(40ms);
        QVERIFY(h.producer->batches.empty());
        h.clock->advance(40ms);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
        // While scrolling, the window equals the visible range. A first time past 19 s therefore
        // belongs to 20..30, not to the cancelled 0..10.
        QVERIFY(h.producer->batches[0].times.front().seconds() > 19);
    }

    void passRendersTheNearestMissingInAscendingOrder() {
        std::vector<MediaTime> thousand;
        for (int i = 0; i < 1000; ++i)
            thousand.push_back(MediaTime::fromSeconds(i * 0.1, 600));
        // From a thousand times a tenth of a second apart, nearest keeps the 256 closest to 50 s
        // and returns them in ascending order.
        const auto kept = PrerenderPass::nearest(thousand, 50);
        QCOMPARE(kept.size(), std::size_t(256));
        QVERIFY(std::is_sorted(kept.begin(), kept.end()));
        // 50 s is sample 500: 128 on each side would be 372 … 627; of the equally far pair at
        // the edges, the earlier is kept.
        QCOMPARE(kept.front(), thousand[372]);
        QCOMPARE(kept.back(), thousand[627]);

        // Ten times in reverse order, fewer than the 256 limit, are all kept and come back sorted.
        const std::vector<MediaTime> few(thousand.begin(), thousand.begin() + 10);
        auto reversed = few;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(PrerenderPass::nearest(reversed, 0), few);
    }

    void passSkipsCachedTimesAndStoresUnderTheRequestedTime() {
        Harness h;
        // At zoom 12 there are 30 cells a second. The window 40..60 widened by a fifth is 36..64,
        // about 840 cells, so only the 256 nearest 50 s are sent, from 45.75 to 54.25 s.
        auto model = h.model(600);
        model->setVisibleTimeRange({40, 60});
        model->setZoom(12);
        h.clock->advance(1s);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
        auto& first = h.producer->batches[0];
        QCOMPARE(first.times.size(), std::size_t(256));
        QVERIFY(std::is_sorted(first.times.begin(), first.times.end()));
        QVERIFY(std::abs(first.times.front().seconds() - 45.75) < 0.05);
        QVERIFY(std::abs(first.times.back().seconds() - 54.25) < 0.05);

        QSignalSpy version(model.get(), &StripModel::cacheVersionChanged);
        // Delivering the first image stores it and publishes once.
        h.producer->deliver(0, 0);
        QCOMPARE(version.count(), 1);
        const MediaTime stored = first.times[0];
        // The key pairs the requested time with bucket 240, the bucket at zoom 12. The stored
        // thumbnail's frameTime equals that same time.
        const auto cached = model->cache().image(ThumbKey::of(stored, 240));
        QVERIFY(cached);
        QCOMPARE(cached->frameTime, stored);

        model->scheduleRender(); // cancels the first pass
        QVERIFY(*h.producer->batches[0].stopped);
        QCOMPARE(h.producer->batches.size(), std::size_t(2));
        const auto& second = h.producer->batches[1].times;
        // The cached time is left out of the new batch, which still fills all 256 places from the
        // next nearest cells that are missing.
        QVERIFY(std::find(second.begin(), second.end(), stored) == second.end());
        QCOMPARE(second.size(), std::size_t(256));
    }

    void publicationsAreThrottledToOneIn100ms() {
        Harness h;
        auto model = h.model(600);
        model->setVisibleTimeRange({0, 10});
        model->setZoom(12);
        h.clock->advance(1s);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
        QSignalSpy version(model.get(), &StripModel::cacheVersionChanged);
        // A hundred images arrive 10 ms apart. At most one publication goes out per 100 ms, so
        // most arrivals wait for the next one.
        for (int i = 0; i < 100; ++i) {
            h.producer->deliver(0, std::size_t(i));
            h.clock->advance(10ms);
        }
        // Arrivals at 0, 10, …, 990 ms publish at 0, 100, …, 900 ms.
        QCOMPARE(version.count(), 10);
        // Finishing the stream publishes whatever arrived since the last publication. The version
        // is the signal's argument and now reads 11.
        h.producer->batches[0].stream->finish();
        QCOMPARE(version.count(), 11); // the tail
        QCOMPARE(model->cacheVersion(), 11);
        QCOMPARE(version.last().at(0).toInt(), 11);
    }

    void noTailPublicationWhenNothingIsPending() {
        Harness h;
        auto model = h.model(600);
        model->setVisibleTimeRange({0, 10});
        // With no zoom and no scrolling the pass starts at once, so the batch exists without
        // moving the clock.
        model->scheduleRender();
        QSignalSpy version(model.get(), &StripModel::cacheVersionChanged);
        h.producer->deliver(0, 0);
        h.producer->batches[0].stream->finish();
        // The only arrival was already published, so finishing sends no second signal.
        QCOMPARE(version.count(), 1);
    }

    void cancelledPassKeepsWhatItStoredAndPublishesOnce() {
        Harness h;
        auto model = h.model(600);
        model->setVisibleTimeRange({0, 10});
        model->scheduleRender();
        QSignalSpy version(model.get(), &StripModel::cacheVersionChanged);
        h.producer->deliver(0, 0);
        h.producer->deliver(0, 1);
        h.producer->deliver(0, 2);
        QCOMPARE(version.count(), 1);
        // Three quick arrivals publish once. The replacing pass stops the old batch and publishes
        // the pending arrivals as it does so, which makes two signals.
        model->setVisibleTimeRange({300, 310});
        model->scheduleRender();
        QCOMPARE(version.count(), 2);
        QVERIFY(*h.producer->batches[0].stopped);
        // Late arrivals of the old batch are not stored.
        const MediaTime late = h.producer->batches[0].times[5];
        // Delivers only if the producer still holds a stream for the stopped batch.
        if (h.producer->batches[0].stream)
            h.producer->deliver(0, 5);
        // The late image is absent from the cache, while the three delivered before the stop
        // remain.
        QVERIFY(!model->cache().image(ThumbKey::of(late, model->widthBucket())));
        for (int i = 0; i < 3; ++i)
            QVERIFY(model->cache().image(
                ThumbKey::of(h.producer->batches[0].times[i], model->widthBucket())));
    }

    void barePicturelessVisibleCellsGetKeyframeStandIns() {
        Harness h;
        auto model = h.model(600);
        model->setVisibleTimeRange({10, 20});
        model->scheduleRender();
        auto& batch = h.producer->batches.at(0);
        // Only the visible cells, not the margin the pass also renders.
        QCOMPARE(batch.coarseTimes, model->timesIn({10, 20}));
        QSignalSpy version(model.get(), &StripModel::cacheVersionChanged);
        const MediaTime keyframe(12, 1);
        // One coarse image from the keyframe at 12 s is offered for the visible cells and
        // publishes once.
        batch.stream->deliverCoarse({test::FakeThumbnailProducer::bitmap(), keyframe});
        QCOMPARE(version.count(), 1);
        const MediaTime cell = batch.coarseTimes[3];
        // With no further hints, chooseCellImage reports the coarse source and the keyframe's
        // frame time for this cell.
        const CellImage shown = chooseCellImage(model->cache(), cell, model->widthBucket(), {});
        QCOMPARE(shown.source, CellImageSource::coarse);
        QCOMPARE(shown.thumbnail->frameTime, keyframe);
        // Never the cell's own bitmap: the exact pass still asks for that time.
        QVERIFY(!model->cache().image(ThumbKey::of(cell, model->widthBucket())));

        // Cells that show something already get no stand-in in the next pass.
        model->scheduleRender();
        QVERIFY(h.producer->batches.at(1).coarseTimes.empty());
    }

    void droppingTheModelStopsItsPass() {
        Harness h;
        auto model = h.model(600);
        model->setVisibleTimeRange({0, 10});
        model->scheduleRender();
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
        // Destroying the model marks its running batch as stopped.
        model.reset();
        QVERIFY(*h.producer->batches[0].stopped);

        // …also while the pass still waits.
        auto waiting = h.model(600);
        waiting->setVisibleTimeRange({0, 10});
        // Scrolling puts the pass into its 80 ms wait. The model is dropped before that, so no
        // batch is ever made and the count stays at the first model's one.
        waiting->setIsScrolling(true);
        waiting->scheduleRender();
        waiting.reset();
        h.clock->advance(1s);
        QCOMPARE(h.producer->batches.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(StripModelTest)
#include "tst_stripmodel.moc"
