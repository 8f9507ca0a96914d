#include "extraction/TimeLabels.h"
#include "strip/ThumbnailRenderer.h"
#include "support/Fixtures.h"

#include <QSignalSpy>
#include <QTransform>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace kf;

namespace {

// Keeps the time asked for beside what came back, since the thumbnail's own frame time can differ
// from it.
struct Received {
    MediaTime requested;
    Thumbnail thumbnail;
};

// Runs one batch to its end and returns what arrived, in order.
std::vector<Received> render(ThumbnailRenderer& renderer, std::vector<MediaTime> times,
                             int bucket) {
    std::vector<Received> received;
    auto stream = renderer.thumbnails(std::move(times), bucket);
    QObject::connect(stream.get(), &ThumbnailStream::thumbnailReady,
                     [&](const MediaTime& requested, const Thumbnail& thumbnail) {
                         received.push_back({requested, thumbnail});
                     });
    QSignalSpy finished(stream.get(), &ThumbnailStream::finished);
    // A timeout only warns; the caller then sees a short result and its own size check fails.
    if (!finished.wait(60000))
        qWarning("the batch did not finish");
    return received;
}

// Six seconds with a keyframe every 60 frames and two B-frames, so frames arrive reordered and a
// seek can land up to 2 s before the frame wanted (frames are 1/30 s apart, as the frame times
// checked below show).
QString gopClip() {
    test::IndexedClip clip;
    clip.seconds = 6;
    clip.encoder = {"-c:v", "libx264", "-g", "60", "-bf", "2"};
    return test::indexedClip(QStringLiteral("strip-gop60.mp4"), clip);
}

} // namespace

class ThumbnailRendererTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each thumbnail is the frame nearest to its cell's time (the earlier on a tie), so that
    // "every 20 fr" shows frames 0, 20, 40, 59 … and not whatever lay near them.
    void thumbnailsShowTheFrameNearestToTheirTime_data() {
        // Density is cells per second over the first 5.9 s: 1.5157 gives floor(8.94) = 8 cells,
        // 5.278 gives 31, and 30.0 gives 177, one per frame.
        QTest::addColumn<double>("density");
        QTest::addColumn<int>("bucket");
        QTest::newRow("zoom 1, 60 bucket") << 1.5157 << 60;
        QTest::newRow("zoom 4, 120 bucket") << 5.278 << 120;
        QTest::newRow("every frame, 240 bucket") << 30.0 << 240;
    }

    void thumbnailsShowTheFrameNearestToTheirTime() {
        QFETCH(double, density);
        QFETCH(int, bucket);
        const QString path = gopClip();
        QVERIFY(!path.isEmpty());
        std::vector<MediaTime> times;
        for (int i = 0; i < std::floor(5.9 * density); ++i)
            times.push_back(MediaTime::fromSeconds(i / density, 600));
        ThumbnailRenderer renderer(path.toStdString());
        const auto received = render(renderer, times, bucket);
        QCOMPARE(received.size(), times.size());
        for (std::size_t i = 0; i < received.size(); ++i) {
            const auto& [requested, thumbnail] = received[i];
            QCOMPARE(requested, times[i]); // one forward pass: in the order asked
            const QImage& image = thumbnail.image;
            // Width is twice the bucket capped at 320, with a 4:3 height, so bucket 60 gives
            // 120×90 and bucket 240 gives 320×240.
            QCOMPARE(image.width(), std::min(2 * bucket, 320));
            QCOMPARE(image.height(), image.width() * 3 / 4);
            // The index is read on a copy at a size it survives.
            const int index = test::frameIndexOf(image.scaled(320, 240));
            QVERIFY2(index >= 0,
                     qPrintable(QStringLiteral("no index at %1").arg(requested.seconds())));
            QCOMPARE(thumbnail.frameTime, MediaTime(index, 30));
            // Frame k lies at 20 k / 600 s.
            QCOMPARE(requested.timescale(), 600);
            // Frame k sits at 20k ticks of 600, and adding 9 before the integer division rounds to
            // the nearest frame with ties going earlier: 10 ticks is halfway and gives 19/20 = 0,
            // while 11 gives 1.
            const auto nearest = int((requested.value() + 9) / 20);
            QVERIFY2(index == nearest, qPrintable(QStringLiteral("frame %1 for %2 s, not %3")
                                                      .arg(index)
                                                      .arg(requested.seconds())
                                                      .arg(nearest)));
        }
    }

    // The quarter-turn clip carries a rotation matrix, so an upright thumbnail at width 240 is
    // 240×320. Pixels twice as wide as tall make the shown picture wider, so at width 240 the
    // height shrinks to 90.
    void uprightAndInProportion_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("turned");
        const QString plain = gopClip();
        QTest::newRow("quarter turn")
            << test::withTrackMatrix(plain, "strip-cw90.mp4", 0, 1, -1, 0, 240, 0)
            << QSize(240, 320) << true;
        test::IndexedClip wide;
        wide.seconds = 2;
        wide.extraFilters = {QStringLiteral("setsar=2/1")};
        QTest::newRow("wide pixels")
            << test::indexedClip("strip-sar2.mp4", wide) << QSize(240, 90) << false;
    }

    void uprightAndInProportion() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, turned);
        QVERIFY(!path.isEmpty());
        ThumbnailRenderer renderer(path.toStdString());
        const auto received = render(renderer, {MediaTime(1, 1)}, 120);
        QCOMPARE(received.size(), std::size_t(1));
        const QImage& image = received[0].thumbnail.image;
        QCOMPARE(image.size(), size);
        const QImage stored =
            turned ? image.transformed(QTransform(0, 1, -1, 0, 0, 0).inverted()) : image;
        const int index = test::frameIndexOf(stored.scaled(320, 240));
        // One second at 30 frames per second is frame 30.
        QCOMPARE(index, 30);
    }

    void keyframeStandInsComeFirst() {
        // A fixed keyframe interval with scene-cut detection off puts keyframes at exactly frames
        // 0, 60 and 120. Cells 0.66 s apart span 0 to 4.62 s, reaching all three stretches.
        test::IndexedClip clip; // keyframes exactly every 2 s
        clip.seconds = 6;
        clip.encoder = {"-c:v", "libx264",       "-g", "60",  "-keyint_min",
                        "60",   "-sc_threshold", "0",  "-bf", "2"};
        const QString path = test::indexedClip(QStringLiteral("strip-key60.mp4"), clip);
        QVERIFY(!path.isEmpty());
        ThumbnailRenderer renderer(path.toStdString());
        std::vector<MediaTime> cells;
        for (int i = 0; i < 8; ++i)
            cells.push_back(MediaTime::fromSeconds(i * 0.66, 600));
        std::vector<std::pair<bool, Thumbnail>> arrivals; // coarse?, picture
        auto stream = renderer.thumbnails(cells, 60, cells);
        QObject::connect(stream.get(), &ThumbnailStream::coarseThumbnailReady,
                         [&](const Thumbnail& t) {
                             arrivals.push_back({true, t});
                         });
        QObject::connect(stream.get(), &ThumbnailStream::thumbnailReady,
                         [&](const MediaTime&, const Thumbnail& t) {
                             arrivals.push_back({false, t});
                         });
        QSignalSpy finished(stream.get(), &ThumbnailStream::finished);
        QVERIFY(finished.wait(60000));
        // The keyframes at 0, 2 and 4 s, each once, then the exact thumbnails. Stand-ins from
        // different stretches are decoded side by side, so they may come in any order.
        QCOMPARE(arrivals.size(), std::size_t(3 + 8));
        std::vector<int> standIns;
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY(arrivals[i].first);
            const int index = test::frameIndexOf(arrivals[i].second.image.scaled(320, 240));
            QCOMPARE(arrivals[i].second.frameTime, MediaTime(index, 30));
            QCOMPARE(arrivals[i].second.image.width(), 120);
            standIns.push_back(index);
        }
        std::sort(standIns.begin(), standIns.end());
        QCOMPARE(standIns, (std::vector<int>{0, 60, 120}));
        for (std::size_t i = 3; i < arrivals.size(); ++i)
            QVERIFY(!arrivals[i].first);
    }

    void anEmptyBatchJustFinishes() {
        ThumbnailRenderer renderer("/nonexistent/clip.mp4");
        // An empty request is expected to finish with nothing even on a path that does not exist.
        QCOMPARE(render(renderer, {}, 60).size(), std::size_t(0));
    }

    void anUnreadableFileGivesNothing() {
        const QString path = test::notAVideo(QStringLiteral("not-a-video.mp4"));
        QVERIFY(!path.isEmpty());
        ThumbnailRenderer renderer(path.toStdString());
        // The batch must still emit finished; otherwise render waits the full 60 s and warns.
        QCOMPARE(render(renderer, {MediaTime(0, 1), MediaTime(1, 1)}, 60).size(), std::size_t(0));
    }

    void droppingTheStreamStopsTheBatch() {
        const QString path = gopClip();
        std::vector<MediaTime> times;
        // 170 frames at 30 per second run to 5.67 s of the 6 s clip, long enough to drop the batch
        // midway.
        for (int frame = 0; frame < 170; ++frame)
            times.push_back(MediaTime(frame, 30));
        auto renderer = std::make_unique<ThumbnailRenderer>(path.toStdString());
        auto stream = renderer->thumbnails(times, 240);
        int received = 0;
        QObject::connect(stream.get(), &ThumbnailStream::thumbnailReady, [&] { ++received; });
        QTRY_VERIFY_WITH_TIMEOUT(received > 0, 30000);
        // Dropping the stream after its first arrival must stop that batch while the renderer
        // stays usable.
        stream.reset();
        // A second batch on the same renderer runs on its own decoder.
        const auto second = render(*renderer, {MediaTime(5, 1)}, 60);
        QCOMPARE(second.size(), std::size_t(1));
        // Five seconds is frame 150, which shows the second batch decodes correctly after the
        // first was stopped.
        QCOMPARE(second[0].thumbnail.frameTime, MediaTime(150, 30));
        renderer.reset(); // joins the stopped worker
        // Fewer than all 170 arrivals shows the dropped batch ended early.
        QVERIFY(received < 170);
    }

    // The rows expect the fewest digits that read back to the same double, with ".0" added to
    // whole numbers, so one third keeps sixteen digits.
    void secondsTextIsShortest_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4.0 << "4.0";
        QTest::newRow("fraction") << 12.345 << "12.345";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("thirds") << 1.0 / 3 << "0.3333333333333333";
    }

    void secondsTextIsShortest() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(shortestSecondsText(seconds), text);
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(ThumbnailRendererTest)
#include "tst_thumbnailrenderer.moc"
