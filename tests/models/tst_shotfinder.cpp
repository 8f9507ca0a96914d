// The background shot analysis of the window: progress, results kept per video, a run stopped
// by another video, failures, and a finder that goes while it measures.

#include "state/ShotFinder.h"
#include "support/Fixtures.h"
#include "support/ShotClips.h"

#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

using namespace kf;

namespace {

// Each QTRY wait allows thirty seconds. The finder measures on its own thread, so results only
// arrive while QTRY keeps the event loop turning.
constexpr int kTimeout = 30'000;

// A second clip, distinct from sixShotsClip, so that switching video has somewhere to go.
QString otherClip() {
    return test::indexedClip(QStringLiteral("shotfinder-other.mp4"), 2);
}

// Reduces shots to their first frames, so whole lists of cut positions can be compared with
// QCOMPARE.
std::vector<std::size_t> firstFrames(const std::vector<Shot>& shots) {
    std::vector<std::size_t> frames;
    for (const Shot& shot : shots)
        frames.push_back(shot.firstFrame);
    return frames;
}

} // namespace

class ShotFinderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty path means a fixture could not be made. Checking here keeps later tests from
    // failing for that reason rather than because of the finder.
    void initTestCase() {
        QVERIFY(!test::sixShotsClip().isEmpty());
        QVERIFY(!otherClip().isEmpty());
    }

    void findsTheShotsWithProgressAndKeepsThem() {
        ShotFinder finder;
        std::vector<double> progress;
        // Progress is recorded only while measuring, so changes emitted before start or after the
        // run ends stay out of the sorted check.
        connect(&finder, &ShotFinder::changed, this, [&] {
            if (finder.isMeasuring())
                progress.push_back(finder.progress());
        });
        finder.setVideo(test::sixShotsClip());
        QVERIFY(!finder.isMeasuring());
        // setVideo alone leaves the finder idle. start sets isMeasuring at once, before any result
        // arrives.
        finder.start();
        QVERIFY(finder.isMeasuring());
        QTRY_VERIFY_WITH_TIMEOUT(finder.measured(), kTimeout);
        QVERIFY(!finder.isMeasuring());
        QVERIFY(!finder.failure());
        // More than two rising reports, the last past halfway, show that progress is reported step
        // by step during the run, not only at the end.
        QVERIFY(progress.size() > 2);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QVERIFY(progress.back() > 0.5 && progress.back() <= 1.0);
        const std::vector<std::size_t> starts = firstFrames(finder.shots());
        QVERIFY(starts.size() >= 5);
        // The clip cuts every 50 frames. Only the first five starts are compared, so any extra
        // detections after them do not fail the test.
        QCOMPARE(std::vector<std::size_t>(starts.begin(), starts.begin() + 5),
                 (std::vector<std::size_t>{0, 50, 100, 150, 200}));

        // Other cut settings find the shots again from what was measured.
        const std::shared_ptr<const FrameChanges> measured = finder.measured();
        // Exactly one change and the same measured pointer: cuts are found again synchronously
        // from the kept measurement, with no new run.
        QSignalSpy changes(&finder, &ShotFinder::changed);
        finder.setCutSettings({.sensitivity = 0.5, .minimumShotSeconds = 3});
        QCOMPARE(changes.count(), 1);
        QVERIFY(!finder.isMeasuring());
        QCOMPARE(finder.measured(), measured);
        QVERIFY(!finder.shots().empty() && finder.shots().size() <= 4);

        // Another video has no shots until it is measured; coming back needs no second reading.
        finder.setVideo(otherClip());
        QVERIFY(!finder.measured());
        QVERIFY(finder.shots().empty());
        finder.setVideo(test::sixShotsClip());
        // The same pointer comes back for the first video, so the following start has nothing to
        // do and isMeasuring stays false.
        QCOMPARE(finder.measured(), measured);
        finder.start();
        QVERIFY(!finder.isMeasuring());
        QVERIFY(!finder.shots().empty());
    }

    // Setting another video mid-run stops the run: its result is neither shown nor kept.
    void anotherVideoStopsTheRun() {
        ShotFinder finder;
        bool switched = false;
        // Switches from inside the changed handler on the first progress report. The flag stops
        // the new run's own progress from switching again.
        connect(&finder, &ShotFinder::changed, this, [&] {
            if (!switched && finder.isMeasuring() && finder.progress() > 0) {
                switched = true;
                finder.setVideo(otherClip());
                finder.start();
            }
        });
        finder.setVideo(test::sixShotsClip());
        finder.start();
        QTRY_VERIFY_WITH_TIMEOUT(switched && finder.measured(), kTimeout);
        QCOMPARE(finder.video(), otherClip());
        // 2 * 30 times is the count expected for otherClip, so the stopped run's measurement was
        // not stored in its place.
        QCOMPARE(finder.measured()->times.size(), std::size_t(2 * 30));

        // The stopped run kept nothing for the six-shot clip, so going back finds no measurement
        // and start has to read the video again.
        finder.setVideo(test::sixShotsClip());
        QVERIFY(!finder.measured());
        finder.start();
        QVERIFY(finder.isMeasuring());
    }

    void aFileThatIsNoVideoFails() {
        // A file with a video suffix but text content, so the failure comes from reading it, not
        // from a missing path.
        QTemporaryDir dir;
        ShotFinder finder;
        const QString path = dir.filePath(QStringLiteral("notes.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no video here") > 0);
        file.close();
        finder.setVideo(path);
        finder.start();
        // A failed run gives a non-empty message and leaves neither a measurement nor shots.
        QTRY_VERIFY_WITH_TIMEOUT(finder.failure(), kTimeout);
        QVERIFY(!finder.failure()->isEmpty());
        QVERIFY(!finder.isMeasuring());
        QVERIFY(!finder.measured());
        QVERIFY(finder.shots().empty());
    }

    // A finder that goes mid-run stops its thread; nothing reaches it afterwards (the sanitizer
    // runs would report it).
    void goesWhileMeasuring() {
        // Held in a unique_ptr so that it can be destroyed in the middle of a run.
        auto finder = std::make_unique<ShotFinder>();
        QSignalSpy changes(finder.get(), &ShotFinder::changed);
        finder->setVideo(test::sixShotsClip());
        finder->start();
        // Waits for at least one progress report, so the destruction happens during real
        // measuring.
        QTRY_VERIFY_WITH_TIMEOUT(finder->progress() > 0, kTimeout);
        finder.reset();
        // Emissions are counted up to the destruction. Processing queued events afterwards must
        // add none, so nothing from the thread reaches the destroyed finder.
        const int seen = changes.count();
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), seen);
    }
};

QTEST_GUILESS_MAIN(ShotFinderTest)
#include "tst_shotfinder.moc"
