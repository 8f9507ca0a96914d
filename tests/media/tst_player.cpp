/*
 * Drives kf::Player, which plays through an mpv core, against a generated clip of 120 frames at 30
 * fps. The tests cover readiness and capabilities, exact seeks and their completion callbacks,
 * seeks that are superseded or abandoned, frame steps, forward and backward rates, pausing, the
 * end of the clip, and periodic time observers. Completions records every completion argument, so
 * a test can check that a seek completes once, outside the seek call, with true or false.
 * RestartWatch opens a second mpv client on the player's core to hold the GUI thread until a seek
 * has restarted playback.
 */
#include "media/Player.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <mpv/client.h>

#include <cmath>
#include <memory>

using kf::MediaTime;
using kf::Player;
using kf::test::letPlaybackTimePass;
using kf::test::seekAndWait;

namespace {

constexpr int kFps = 30;
constexpr int kFrames = 120; // 4 s
// In milliseconds; every wait in this file uses it.
constexpr int kTimeout = 20'000;

// Frame n starts at n/30 s; frame 45, for example, starts at 1.5 s.
MediaTime frameTime(int frame) {
    return {frame, kFps};
}

// The player's time is the shown frame's timestamp in 1/600 s.
bool showsFrame(const Player& player, int frame) {
    // Every frame time is a whole number of 1/600 s units, since 600 is a multiple of 30: frame 71
    // is 1420/600. One unit of slack, plus a little for floating point, lets the reported time
    // pass for the frame.
    return std::abs(player.currentTime().seconds() - frameTime(frame).seconds()) <=
           1.0 / 600 + 1e-9;
}

// Records every call of a seek completion.
struct Completions {
    QList<bool> calls;
    // The callback captures this, so the Completions must outlive every call of it; each test
    // keeps one on its stack until the last wait.
    std::function<void(bool)> callback() {
        return [this](bool finished) { calls.append(finished); };
    }
};

// Listens, on a client of its own, to a player's mpv core.
class RestartWatch {
public:
    // mpv_create_client gives a handle of its own on the same core, so its events are read apart
    // from the player's.
    explicit RestartWatch(Player& player)
        : client_(mpv_create_client(player.handle(), "restart-watch")) {}
    ~RestartWatch() { mpv_destroy(client_); }
    // The handle is owned and destroyed once, so copies are forbidden.
    RestartWatch(const RestartWatch&) = delete;
    RestartWatch& operator=(const RestartWatch&) = delete;

    // Keeps the GUI thread from running, as a busy window would, until mpv has carried out a
    // seek and restarted playback: all it said meanwhile then reaches the player at once. False
    // when it never restarted.
    bool holdUntilRestarted() {
        const QDeadlineTimer deadline(kTimeout);
        bool seeking = false;
        while (!deadline.hasExpired()) {
            // When the half second passes with no event, mpv returns MPV_EVENT_NONE, and the loop
            // checks the deadline again.
            const mpv_event* event = mpv_wait_event(client_, 0.5);
            // A restart counts only after a seek event, so a restart left over from loading or an
            // earlier seek is not taken for this one.
            if (event->event_id == MPV_EVENT_SEEK)
                seeking = true;
            else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && seeking)
                return true;
        }
        return false;
    }

private:
    mpv_handle* client_;
};

} // namespace

class PlayerTest : public QObject {
    Q_OBJECT
private:
    QString clip_;

    std::unique_ptr<Player> readyPlayer() {
        auto player = std::make_unique<Player>(clip_.toStdString(), Player::Options{true});
        // Returns null on timeout; every caller checks the pointer before using it.
        if (!QTest::qWaitFor([&] { return player->isReady(); }, kTimeout)) {
            return nullptr;
        }
        return player;
    }

private Q_SLOTS:
    void initTestCase() {
        // Generated once and shared by every test.
        clip_ = kf::test::indexedClip(QStringLiteral("player-30fps.mp4"));
        QVERIFY(!clip_.isEmpty());
    }

    void loadsAndReportsCapabilities() {
        Player player(clip_.toStdString(), Player::Options{true});
        QSignalSpy loaded(&player, &Player::loaded);
        QVERIFY(!player.isReady());
        // Reverse playback is reported only once the file has loaded; the fast rates are checked
        // only after it.
        QVERIFY(!player.canPlayReverse());
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.rate(), 0.0);
        QVERIFY(loaded.wait(kTimeout));
        QVERIFY(player.isReady());
        QVERIFY(player.canPlayFastForward());
        QVERIFY(player.canPlayFastReverse());
        QVERIFY(player.canPlayReverse());
        QTRY_COMPARE_WITH_TIMEOUT(player.duration(), MediaTime(4, 1), kTimeout);
        QVERIFY(!player.isPlaying());
    }

    void itemIdentityIsPerPlayer() {
        Player first(clip_.toStdString(), Player::Options{true});
        Player second(clip_.toStdString(), Player::Options{true});
        QVERIFY(first.currentItemId() != second.currentItemId());
    }

    void unreadableFileFails() {
        const QString path = kf::test::notAVideo(QStringLiteral("notes.mp4"));
        QVERIFY(!path.isEmpty());

        Player player(path.toStdString(), Player::Options{true});
        QSignalSpy failed(&player, &Player::failed);
        Completions done;
        player.seek(frameTime(3), done.callback());
        QVERIFY(failed.wait(kTimeout));
        // The failure carries a message, and the seek asked for before it completes with false.
        QVERIFY(!failed.first().first().toString().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(done.calls, QList<bool>{false}, kTimeout);
        QVERIFY(!player.isReady());
    }

    void exactSeekShowsFrame_data() {
        QTest::addColumn<MediaTime>("time");
        QTest::addColumn<int>("frame");
        QTest::newRow("first frame") << frameTime(0) << 0;
        QTest::newRow("second frame") << frameTime(1) << 1;
        QTest::newRow("B-frame mid group") << frameTime(47) << 47;
        QTest::newRow("frame before a keyframe") << frameTime(59) << 59;
        QTest::newRow("last frame") << frameTime(kFrames - 1) << kFrames - 1;
        QTest::newRow("time in 1/600 s") << MediaTime(1420, 600) << 71;
        // 45.4/30 s is 908/600, between frame 45 (900) and frame 46 (920); an exact seek shows the
        // next frame, 46.
        QTest::newRow("between frames: the next") << MediaTime::fromSeconds(45.4 / kFps) << 46;
        // Targets outside the clip land on the first or last frame; 4 s, the duration, lies past
        // the last frame's start at 119/30 s.
        QTest::newRow("before the start") << MediaTime(-5, 1) << 0;
        QTest::newRow("at the end") << MediaTime(4, 1) << kFrames - 1;
        QTest::newRow("after the end") << MediaTime(60, 1) << kFrames - 1;
    }

    void exactSeekShowsFrame() {
        QFETCH(MediaTime, time);
        QFETCH(int, frame);
        auto player = readyPlayer();
        QVERIFY(player);
        // Start far from the target so that nothing is right by accident.
        QVERIFY(seekAndWait(*player, frameTime(frame < kFrames / 2 ? kFrames - 10 : 10)));

        Completions done;
        player->seek(time, done.callback());
        QVERIFY(done.calls.isEmpty()); // never inside the call
        QTRY_VERIFY_WITH_TIMEOUT(!done.calls.isEmpty(), kTimeout);
        // A single call, with true: the seek was carried out.
        QCOMPARE(done.calls, QList<bool>{true});
        QVERIFY2(showsFrame(*player, frame),
                 qPrintable(QString::number(player->currentTime().seconds())));
        // A later seek's completion comes after any stray second call of this one's.
        QVERIFY(seekAndWait(*player, frameTime(frame)));
        QCOMPARE(done.calls.size(), 1);
        QVERIFY(showsFrame(*player, frame));
    }

    void seekBeforeLoadIsCarriedOut() {
        Player player(clip_.toStdString(), Player::Options{true});
        Completions done;
        player.seek(frameTime(33), done.callback());
        QTRY_VERIFY_WITH_TIMEOUT(!done.calls.isEmpty(), kTimeout);
        QCOMPARE(done.calls, QList<bool>{true});
        QVERIFY(showsFrame(player, 33));
    }

    void laterSeekInterruptsEarlier() {
        auto player = readyPlayer();
        QVERIFY(player);
        Completions first;
        Completions second;
        player->seek(frameTime(100), first.callback());
        // Asked before the first seek has finished; the first completes with false and the second
        // with true.
        player->seek(frameTime(20), second.callback());
        QTRY_VERIFY_WITH_TIMEOUT(!second.calls.isEmpty(), kTimeout);
        QCOMPARE(first.calls, QList<bool>{false});
        QCOMPARE(second.calls, QList<bool>{true});
        QVERIFY(showsFrame(*player, 20));
        // Any late extra call of either callback would have arrived before this seek completes.
        QVERIFY(seekAndWait(*player, frameTime(20)));
        QCOMPARE(first.calls.size(), 1);
        QCOMPARE(second.calls.size(), 1);
    }

    void seekCompletesWhileTheFirstIsUnderWay() {
        // The second seek is asked only once mpv has started the first one.
        auto player = readyPlayer();
        QVERIFY(player);
        Completions first;
        Completions second;
        bool moved = false;
        // Used only to learn that the first seek is under way, then removed before the second
        // seek.
        const int observer = player->addPeriodicTimeObserver([&](MediaTime) { moved = true; });
        player->seek(frameTime(110), first.callback());
        // The picture moving is mpv carrying out the first seek.
        QTRY_VERIFY_WITH_TIMEOUT(moved, kTimeout);
        player->removeTimeObserver(observer);
        player->seek(frameTime(12), second.callback());
        QTRY_VERIFY_WITH_TIMEOUT(!second.calls.isEmpty(), kTimeout);
        // The first seek completes once; whether with true or false is left open.
        QCOMPARE(first.calls.size(), 1);
        QCOMPARE(second.calls, QList<bool>{true});
        QVERIFY(showsFrame(*player, 12));
    }

    // With sound, mpv restarts playback only once the sound is ready too, after it last noted
    // the position, which was then the seek's target. A window too busy to listen meanwhile
    // hears that target only after the restart; the time is still the shown frame's.
    void timeIsTheShownFramesWhenTheSeekIsHeardLate_data() {
        QTest::addColumn<bool>("stepBack");
        QTest::newRow("seek between frames") << false;
        QTest::newRow("step back") << true;
    }

    void timeIsTheShownFramesWhenTheSeekIsHeardLate() {
        QFETCH(bool, stepBack);
        const QString withSound =
            kf::test::fixture(QStringLiteral("player-30fps-sound.mp4"),
                              {"-i", clip_, "-f", "lavfi", "-i", "sine=d=4", "-map", "0:v", "-map",
                               "1:a", "-c:v", "copy", "-c:a", "aac"});
        QVERIFY(!withSound.isEmpty());
        Player player(withSound.toStdString(), Player::Options{true});
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);
        // A step back from 46 lands on 45; so does a seek to 44.4/30 s, which is 888/600, between
        // frame 44 (880) and frame 45 (900).
        QVERIFY(seekAndWait(player, frameTime(stepBack ? 46 : 100)));

        RestartWatch watch(player);
        Completions done;
        if (stepBack)
            player.stepFrame(false);
        else
            player.seek(MediaTime::fromSeconds(44.4 / kFps), done.callback());
        // While the GUI thread is held, what mpv reports piles up; processEvents then delivers it
        // all at once, and the time must still be the shown frame's.
        QVERIFY(watch.holdUntilRestarted());
        if (!stepBack) {
            QTRY_VERIFY_WITH_TIMEOUT(!done.calls.isEmpty(), kTimeout);
            QCOMPARE(done.calls, QList<bool>{true});
        }
        QCoreApplication::processEvents();
        QVERIFY2(showsFrame(player, 45),
                 qPrintable(QString::number(player.currentTime().seconds())));
    }

    void destroyingThePlayerInterruptsItsSeek() {
        auto player = readyPlayer();
        QVERIFY(player);
        Completions done;
        player->seek(frameTime(90), done.callback());
        // The callback still comes, with false, after the player is gone.
        player.reset();
        QTRY_COMPARE_WITH_TIMEOUT(done.calls, QList<bool>{false}, kTimeout);
    }

    void stepsOneFrame() {
        auto player = readyPlayer();
        QVERIFY(player);
        QVERIFY(seekAndWait(*player, frameTime(40)));
        // Attached after the seek, so only changes caused by the steps are counted.
        QSignalSpy playing(player.get(), &Player::playingChanged);
        player->stepFrame(true);
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 41), kTimeout);
        player->stepFrame(false);
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 40), kTimeout);
        QVERIFY(!player->isPlaying());
        // A step shows one frame; it is not playback. A later seek's completion comes after any
        // playback a step would have started.
        QVERIFY(seekAndWait(*player, frameTime(40)));
        QCOMPARE(playing.size(), 0);
        QCOMPARE(player->rate(), 0.0);
    }

    void playsForwardAtRate_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("4x") << 4.0;
    }

    void playsForwardAtRate() {
        QFETCH(double, rate);
        auto player = readyPlayer();
        QVERIFY(player);
        QSignalSpy playing(player.get(), &Player::playingChanged);
        player->setRate(rate);
        // The rate reads back at once; playing starts only later.
        QCOMPARE(player->rate(), rate);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        QCOMPARE(playing.first().first().toBool(), true);
        // More than half a second has played.
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() > MediaTime(1, 2), kTimeout);
        player->pause();
    }

    void playsBackward_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("-1x") << -1.0;
        QTest::newRow("-2x") << -2.0;
    }

    void playsBackward() {
        QFETCH(double, rate);
        auto player = readyPlayer();
        QVERIFY(player);
        // From frame 105, playing back past frame 90 means at least 15 frames of backward play.
        QVERIFY(seekAndWait(*player, frameTime(105)));
        player->setRate(rate);
        QCOMPARE(player->rate(), rate);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() < frameTime(90), kTimeout);
        // Turning around again plays forward from where it is.
        const MediaTime turned = player->currentTime();
        player->setRate(1);
        // Forward play resumes from where backward play stopped, not from the earlier seek target.
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() > turned, kTimeout);
        player->pause();
    }

    void seekRightBeforeReversingIsKept() {
        auto player = readyPlayer();
        QVERIFY(player);
        Completions done;
        player->seek(frameTime(100), done.callback());
        player->setRate(-1);
        QTRY_VERIFY_WITH_TIMEOUT(!done.calls.isEmpty(), kTimeout);
        QCOMPARE(done.calls, QList<bool>{true});
        // Playing backwards from frame 100: never later than it, and not far before it yet.
        QVERIFY(player->currentTime() <= frameTime(100));
        // The seek is kept: backward play starts at frame 100, and frame 70 leaves a second of
        // leeway.
        QVERIFY(player->currentTime() > frameTime(70));
        player->pause();
    }

    void pauseStops() {
        auto player = readyPlayer();
        QVERIFY(player);
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() > MediaTime(1, 5), kTimeout);
        QSignalSpy playing(player.get(), &Player::playingChanged);
        player->pause();
        // Pausing takes effect at once: not playing, rate 0, and a single playingChanged carrying
        // false.
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->rate(), 0.0);
        QCOMPARE(playing.size(), 1);
        QCOMPARE(playing.first().first().toBool(), false);
        // Let the last frame before the pause settle, then as long again as 12 frames take.
        QVERIFY(letPlaybackTimePass(clip_.toStdString(), frameTime(6)));
        const MediaTime stopped = player->currentTime();
        QVERIFY(letPlaybackTimePass(clip_.toStdString(), frameTime(12)));
        // Exact equality: no frame has advanced during the twelve frames' time.
        QCOMPARE(player->currentTime(), stopped);
    }

    void stopsAtTheEndAndPlaysAgainFromTheStart() {
        auto player = readyPlayer();
        QVERIFY(player);
        QVERIFY(seekAndWait(*player, frameTime(100)));
        // At 4x, the 20 frames from 100 to the end take about a sixth of a second.
        player->setRate(4);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), kTimeout);
        // Reaching the end stops playback by itself, with the rate back at 0 and the last or
        // next-to-last frame shown.
        QCOMPARE(player->rate(), 0.0);
        QVERIFY(player->currentTime() >= frameTime(kFrames - 2));
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        // A time before frame 60 shows that play after the end started again from the start.
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime() < frameTime(60), kTimeout);
        player->pause();
    }

    void periodicObserverFollowsPlayback() {
        auto player = readyPlayer();
        QVERIFY(player);
        QList<MediaTime> reports;
        const int id =
            player->addPeriodicTimeObserver([&](MediaTime time) { reports.append(time); });

        // A seek while paused is reported once it is done.
        QVERIFY(seekAndWait(*player, frameTime(15)));
        QVERIFY(!reports.isEmpty());
        // After a paused seek, the last report is exactly the target.
        QCOMPARE(reports.last(), frameTime(15));

        reports.clear();
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        // Counted over one second of the video's own time, which a busy machine cannot shorten.
        const MediaTime start = player->currentTime();
        const qsizetype before = reports.size();
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime().seconds() >= start.seconds() + 1, kTimeout);
        const double perSecond =
            (reports.size() - before) / (player->currentTime().seconds() - start.seconds());
        // At 30 fps, one report per frame would give 30 a second; the range allows for dropped
        // reports and a little timing slack.
        QVERIFY2(perSecond >= 10 && perSecond <= 32, qPrintable(QString::number(perSecond)));
        QVERIFY(reports.last() > frameTime(15));

        player->removeTimeObserver(id);
        const qsizetype removedAt = reports.size();
        const MediaTime removedTime = player->currentTime();
        // Ten frames of video time after removal, then a pause and a seek, which earlier produced
        // reports: the count must not grow.
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime().seconds() >
                                     removedTime.seconds() + frameTime(10).seconds(),
                                 kTimeout);
        player->pause();
        QVERIFY(seekAndWait(*player, frameTime(5)));
        QCOMPARE(reports.size(), removedAt);
    }

    void observerMayRemoveItself() {
        auto player = readyPlayer();
        QVERIFY(player);
        int calls = 0;
        int id = 0;
        // id is captured by reference and set before playback starts, so the callback removes the
        // right observer from inside its own call.
        id = player->addPeriodicTimeObserver([&](MediaTime) {
            ++calls;
            player->removeTimeObserver(id);
        });
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(calls > 0, kTimeout);
        // Ten frames on, a periodic observer would have been called again.
        const MediaTime removedTime = player->currentTime();
        // Ten frames on, a still-registered observer would have been called again.
        QTRY_VERIFY_WITH_TIMEOUT(player->currentTime().seconds() >
                                     removedTime.seconds() + frameTime(10).seconds(),
                                 kTimeout);
        QCOMPARE(calls, 1);
        player->pause();
    }
};

// Provides the event loop that the signal spies and the QTRY waits rely on.
QTEST_GUILESS_MAIN(PlayerTest)
#include "tst_player.moc"
