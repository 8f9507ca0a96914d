#include "strip/PlaybackFollower.h"
#include "support/StripFakes.h"

#include <QSignalSpy>
#include <QTest>

using namespace kf;
using namespace std::chrono_literals;

namespace {

// 1000 cells at 2 per second in 6 columns; rows 0–4 fully in view.
PlaybackFollower::Grid grid(RowRange visible = {0, 4}) {
    return {1000, 499.5, 2, 6, visible};
}

MediaTime at(double seconds) {
    return MediaTime::fromSeconds(seconds, 600);
}

struct Follower {
    std::shared_ptr<test::ManualStripClock> clock = std::make_shared<test::ManualStripClock>();
    PlaybackFollower follower{clock};
    QSignalSpy scrolls{&follower, &PlaybackFollower::scrollRequested};

    Follower() {
        follower.setGrid(grid());
        follower.restart(at(0));
    }
    // Playback from `from` to `to` seconds in 1/30 s reports.
    void play(double from, double to) {
        for (double t = from; t <= to + 1e-9; t += 1.0 / 30) {
            follower.observe(at(t));
            clock->advance(33ms);
        }
    }
};

} // namespace

class TestPlaybackFollower : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activeCellFollowsTime() {
        Follower f;
        QCOMPARE(f.follower.activeIndex(), 0);
        f.follower.observe(at(1.3));
        QCOMPARE(f.follower.activeIndex(), 3);
        // A new density puts the same time in another cell.
        f.follower.setGrid({4000, 499.5, 8, 6, {0, 4}});
        QCOMPARE(f.follower.activeIndex(), 10);
        f.follower.restart(std::nullopt);
        QCOMPARE(f.follower.activeIndex(), -1);
    }

    void playbackInViewDoesNotScroll() {
        Follower f;
        // Rows 0–4 hold cells 0–29, up to 14.5 s.
        f.play(0, 14.5);
        f.clock->advance(500ms);
        QCOMPARE(f.scrolls.count(), 0);
    }

    void playbackLeavingTheViewRecentresWithoutAnimation() {
        Follower f;
        f.play(0, 15.0); // cell 30, row 5
        QCOMPARE(f.follower.activeIndex(), 30);
        f.clock->advance(80ms);
        // Playback went on; the cell asked for is the active one when the wait ends.
        QCOMPARE(f.scrolls.count(), 1);
        const QList<QVariant> scroll = f.scrolls.takeFirst();
        QVERIFY(scroll.at(0).toLongLong() >= 30);
        QCOMPARE(scroll.at(1).toBool(), false);
    }

    void scrollWaitsTheFollowDelay() {
        Follower f;
        f.follower.observe(at(0.3));
        f.follower.observe(at(0.6)); // still playback-sized steps
        f.follower.observe(at(0.9));
        f.follower.setGrid(grid({2, 6})); // the active row 0 is now out of view
        f.follower.observe(at(1.4));      // cell 3 (row 0) becomes active
        f.clock->advance(79ms);
        QCOMPARE(f.scrolls.count(), 0);
        f.clock->advance(1ms);
        QCOMPARE(f.scrolls.count(), 1);
        QCOMPARE(f.scrolls.first().at(0).toLongLong(), 3);
    }

    void aSeekScrollsOnceAnimated() {
        Follower f;
        // A burst of seeks: each restarts the wait, one scroll follows the last.
        f.follower.observe(at(100));
        f.clock->advance(100ms);
        f.follower.observe(at(200));
        f.clock->advance(100ms);
        f.follower.observe(at(300));
        f.clock->advance(149ms);
        QCOMPARE(f.scrolls.count(), 0);
        f.clock->advance(1ms);
        QCOMPARE(f.scrolls.count(), 1);
        QCOMPARE(f.scrolls.first().at(0).toLongLong(), 600);
        QCOMPARE(f.scrolls.first().at(1).toBool(), true);
        // The follow scroll the seeks would have started never comes.
        f.clock->advance(1s);
        QCOMPARE(f.scrolls.count(), 1);
    }

    void restartDropsPendingScrolls() {
        Follower f;
        f.follower.observe(at(100));
        f.follower.restart(at(0));
        f.clock->advance(1s);
        QCOMPARE(f.scrolls.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlaybackFollower)
#include "tst_playbackfollower.moc"
