#include "media/FrameGenerator.h"
#include "media/Player.h"
#include "media/widgets/PlayerControls.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "media/widgets/PlayerView.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"

#include <QDeadlineTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QSlider>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>

#include <mpv/client.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using kf::MediaTime;
using kf::Player;
using kf::PlayerControls;
using kf::PlayerView;
using kf::test::seekAndWait;

namespace {

constexpr int kTimeout = 20'000;

MediaTime frameTime(int frame) {
    return {frame, 30};
}

bool showsFrame(const Player& player, int frame) {
    return std::abs(player.currentTime().seconds() - frameTime(frame).seconds()) <=
           1.0 / 600 + 1e-9;
}

// The index drawn in the picture the widget shows now, or -1.
int shownFrame(kf::PlayerVideoWidget& video) {
    return kf::test::frameIndexOf(video.grabFramebuffer());
}

// Counts the paint events a widget gets.
struct PaintCount : QObject {
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// The index in the picture the screen shows where the widget is, or -1.
int frameOnScreen(kf::PlayerVideoWidget& video) {
    const QPoint at = video.mapTo(video.window(), QPoint(0, 0));
    const QPixmap shot = video.screen()->grabWindow(video.window()->winId(), at.x(), at.y(),
                                                    video.width(), video.height());
    return kf::test::frameIndexOf(shot.toImage());
}

// Listens, on a client of its own, to what a player's mpv core says about drawing. mpv hands a
// new frame to the widget and waits 200 ms for it to be drawn; a GUI thread busy for longer (a
// strip filling, another video loading) makes it give up and take the frame as shown.
class MissedDrawWatch {
public:
    explicit MissedDrawWatch(Player& player)
        : client_(mpv_create_client(player.handle(), "missed-draw-watch")) {
        mpv_request_log_messages(client_, "v");
    }
    ~MissedDrawWatch() { mpv_destroy(client_); }
    MissedDrawWatch(const MissedDrawWatch&) = delete;
    MissedDrawWatch& operator=(const MissedDrawWatch&) = delete;

    // Keeps the GUI thread from running, as a busy one would, until mpv has given up waiting
    // for a frame to be drawn and then said nothing more of drawing for a while (mpv may offer
    // a frame again, which must then be missed too). False when it never gave up.
    bool holdUntilADrawIsMissed() {
        constexpr double quietSeconds = 1.5;
        const QDeadlineTimer deadline(kTimeout);
        bool missed = false;
        while (!deadline.hasExpired()) {
            const mpv_event* event = mpv_wait_event(client_, missed ? quietSeconds : 0.5);
            if (event->event_id == MPV_EVENT_NONE && missed)
                return true;
            if (event->event_id != MPV_EVENT_LOG_MESSAGE)
                continue;
            const auto* message = static_cast<const mpv_event_log_message*>(event->data);
            if (QByteArray(message->text).contains("not being called or stuck"))
                missed = true;
        }
        return missed;
    }

private:
    mpv_handle* client_;
};

// Catches what is written to standard error, below every library, while it lives.
class CaughtStandardError {
public:
    CaughtStandardError() {
        if (!file_.open())
            return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~CaughtStandardError() { release(); }
    CaughtStandardError(const CaughtStandardError&) = delete;
    CaughtStandardError& operator=(const CaughtStandardError&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    QByteArray release() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        file_.seek(0);
        return file_.readAll();
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

class PlayerViewTest : public QObject {
    Q_OBJECT
private:
    QString clip_;

    std::unique_ptr<Player> headlessPlayer() {
        auto player = std::make_unique<Player>(clip_.toStdString(), Player::Options{true});
        if (!QTest::qWaitFor([&] { return player->isReady(); }, kTimeout)) {
            return nullptr;
        }
        return player;
    }

    static bool openGlWorks() {
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        return context.create() && context.makeCurrent(&surface);
    }

private Q_SLOTS:
    void initTestCase() {
        clip_ = kf::test::indexedClip(QStringLiteral("player-30fps.mp4"));
        QVERIFY(!clip_.isEmpty());
    }

    void controlsDriveThePlayer() {
        auto player = headlessPlayer();
        QVERIFY(player);
        QVERIFY(seekAndWait(*player, frameTime(20)));
        PlayerControls controls;
        QVERIFY(!controls.playPauseButton()->isEnabled());
        controls.setPlayer(player.get());
        QVERIFY(controls.playPauseButton()->isEnabled());
        QCOMPARE(controls.positionSlider()->maximum(), 4000);
        QCOMPARE(controls.positionSlider()->value(), 667);

        controls.stepForwardButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 21), kTimeout);
        controls.stepBackButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 20), kTimeout);

        controls.playPauseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), kTimeout);
        QCOMPARE(controls.playPauseButton()->toolTip(), QStringLiteral("Pause"));
        QTRY_VERIFY_WITH_TIMEOUT(controls.positionSlider()->value() > 900, kTimeout);
        controls.playPauseButton()->click();
        QVERIFY(!player->isPlaying());
        QCOMPARE(controls.playPauseButton()->toolTip(), QStringLiteral("Play"));

        // Moving the slider seeks exactly to its position.
        controls.positionSlider()->setSliderPosition(3000);
        controls.positionSlider()->triggerAction(QAbstractSlider::SliderMove);
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 90), kTimeout);

        // Without a player nothing is offered.
        controls.setPlayer(nullptr);
        QVERIFY(!controls.playPauseButton()->isEnabled());
        QCOMPARE(controls.positionSlider()->maximum(), 0);
    }

    void draggingKeepsOneSeekInFlight() {
        auto player = headlessPlayer();
        QVERIFY(player);
        PlayerControls controls;
        controls.setPlayer(player.get());
        // A burst of slider moves ends on the last one.
        for (int ms = 100; ms <= 2000; ms += 100) {
            controls.positionSlider()->setSliderPosition(ms);
            controls.positionSlider()->triggerAction(QAbstractSlider::SliderMove);
        }
        QTRY_VERIFY_WITH_TIMEOUT(showsFrame(*player, 60), kTimeout);
        // As long as nine frames play, time for a stray earlier seek to land.
        QVERIFY(kf::test::letPlaybackTimePass(clip_.toStdString(), frameTime(9)));
        QVERIFY(showsFrame(*player, 60));
    }

    void pictureAppearsOnlyWithARenderContext() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        Player player(clip_.toStdString());
        // Without a picture surface the file must wait, or mpv would drop the video track; a
        // headless player has loaded and played nine frames meanwhile.
        QVERIFY(kf::test::letPlaybackTimePass(clip_.toStdString(), frameTime(9)));
        QVERIFY(!player.isReady());

        PlayerView view;
        view.video()->setFixedSize(320, 240);
        view.setPlayer(&player);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(view.video()->isRendering(), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);

        QVERIFY(seekAndWait(player, frameTime(30)));
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view.video()), 30, kTimeout);

        QSignalSpy playing(&player, &Player::playingChanged);
        view.controls()->stepForwardButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view.video()), 31, kTimeout);
        view.controls()->stepBackButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view.video()), 30, kTimeout);
        QCOMPARE(playing.size(), 0); // stepping is not playback

        // Setting the same player again leaves playback alone.
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), kTimeout);
        view.setPlayer(&player);
        QVERIFY(view.video()->isRendering());
        QVERIFY(player.isPlaying());
        const MediaTime before = player.currentTime();
        QTRY_VERIFY_WITH_TIMEOUT(player.currentTime() > before, kTimeout);
        player.pause();
    }

    // A video whose picture starts half a second after its sound: the frame on screen after a
    // seek is the frame the frame source gives for the player's time, so a capture exports it.
    void shownFrameIsTheOneExportedWhenThePictureStartsLate() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        const QString late =
            kf::test::fixture(QStringLiteral("player-late-video.ts"),
                              {"-itsoffset", "0.5", "-i", clip_, "-f", "lavfi", "-i", "sine=d=5",
                               "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac"});
        QVERIFY(!late.isEmpty());
        Player player(late.toStdString());
        PlayerView view;
        view.video()->setFixedSize(320, 240);
        view.setPlayer(&player);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);

        kf::FrameGenerator generator(kf::MediaAsset::open(late.toStdString()));
        for (double seconds : {1.21, 2.0, 0.1}) {
            QVERIFY(seekAndWait(player, MediaTime::fromSeconds(seconds)));
            const int exported = kf::test::frameIndexOf(generator.image(player.currentTime()));
            QVERIFY(exported >= 0);
            QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view.video()), exported, kTimeout);
        }
    }

    // After a step or a seek, the view repainted for a reason of its own (a grab, a resize, the
    // window hidden and shown again) shows the frame of the player's time, the one an export of
    // that time writes: the picture never runs ahead of the time, even once time has passed.
    void repaintAfterAStepShowsTheFrameOfTheTime() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        Player player(clip_.toStdString());
        PlayerView view;
        view.video()->setFixedSize(320, 240);
        view.setPlayer(&player);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);
        kf::FrameGenerator generator(kf::MediaAsset::open(clip_.toStdString()));
        const auto exportedNow = [&] {
            return kf::test::frameIndexOf(generator.image(player.currentTime()));
        };
        const auto repaintsShowTheTime = [&]() -> bool {
            const int expected = exportedNow();
            QVector<int> shown{shownFrame(*view.video()), shownFrame(*view.video())};
            view.video()->setFixedSize(400, 300);
            if (!QTest::qWaitFor([&] { return view.video()->size() == QSize(400, 300); }, kTimeout))
                return false;
            shown << shownFrame(*view.video());
            view.video()->setFixedSize(320, 240);
            view.hide();
            view.show();
            // The screen shows black until the window has been drawn again.
            if (!QTest::qWaitForWindowExposed(&view) ||
                !QTest::qWaitFor([&] { return frameOnScreen(*view.video()) >= 0; }, kTimeout))
                return false;
            shown << frameOnScreen(*view.video()) << shownFrame(*view.video());
            if (!kf::test::letPlaybackTimePass(clip_.toStdString(), frameTime(6)))
                return false;
            shown << shownFrame(*view.video()) << exportedNow();
            if (shown != QVector<int>(shown.size(), expected)) {
                qWarning() << "time" << player.currentTime().seconds() << "exported" << expected
                           << "shown after grabs, resize, show, time passing:" << shown;
                return false;
            }
            return true;
        };

        // From the first frame a load shows, then from one a seek shows.
        QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view.video()), 0, kTimeout);
        int frame = 0;
        for (const bool forward : {true, true, false}) {
            frame += forward ? 1 : -1;
            player.stepFrame(forward);
            QTRY_VERIFY_WITH_TIMEOUT(showsFrame(player, frame), kTimeout);
            // Read from the screen: the step has ended once its frame is shown.
            QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view.video()), frame, kTimeout);
            QVERIFY2(repaintsShowTheTime(),
                     qPrintable(QStringLiteral("after the step to %1").arg(frame)));
        }
        QVERIFY(seekAndWait(player, frameTime(10)));
        QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view.video()), 10, kTimeout);
        QVERIFY(repaintsShowTheTime());
        frame = 10;
        for (const bool forward : {true, true, false}) {
            frame += forward ? 1 : -1;
            player.stepFrame(forward);
            QTRY_VERIFY_WITH_TIMEOUT(showsFrame(player, frame), kTimeout);
            // Read from the screen: the step has ended once its frame is shown.
            QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view.video()), frame, kTimeout);
            QVERIFY2(repaintsShowTheTime(),
                     qPrintable(QStringLiteral("after the step to %1").arg(frame)));
        }
    }

    // The picture of a video loaded while another was still loading appears even when the
    // window was too busy to draw its first frame in time.
    void pictureAppearsAfterAMissedDraw() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        kf::test::IndexedClip fullHd;
        fullHd.width = 1920;
        fullHd.height = 1080;
        fullHd.seconds = 2;
        const QString hd = kf::test::indexedClip(QStringLiteral("player-1080p.mp4"), fullHd);
        QVERIFY(!hd.isEmpty());
        PlayerView view;
        view.video()->setFixedSize(320, 180);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        auto first = std::make_unique<Player>(clip_.toStdString());
        view.setPlayer(first.get());
        auto second = std::make_unique<Player>(hd.toStdString());
        {
            MissedDrawWatch watch(*second);
            view.setPlayer(second.get());
            first.reset();
            // The pane is drawn before the first frame has been decoded, then the window is
            // busy past mpv's wait.
            PaintCount paints(*view.video());
            QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, kTimeout);
            QVERIFY(watch.holdUntilADrawIsMissed());
        }
        // Read from the screen: grabbing the widget's framebuffer would draw it anew.
        QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view.video()), 0, kTimeout);
        view.setPlayer(nullptr);
    }

    // A video with sound plays without a word on standard error, whether the machine has a
    // sound device or not (without one it plays silently).
    void soundPlaysWithoutComplaint() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        if (qEnvironmentVariableIsSet("KF_LOG") || qEnvironmentVariableIsSet("KF_MPV_LOG"))
            QSKIP("The media libraries' log was asked for");
        const QString withSound =
            kf::test::fixture(QStringLiteral("player-with-sound.mp4"),
                              {"-f", "lavfi", "-i", "testsrc=d=2:s=320x240:r=30", "-f", "lavfi",
                               "-i", "sine=d=2", "-c:v", "libx264", "-c:a", "aac", "-shortest"});
        QVERIFY(!withSound.isEmpty());
        PlayerView view;
        view.video()->setFixedSize(320, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        CaughtStandardError caught;
        {
            Player player(withSound.toStdString());
            view.setPlayer(&player);
            QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);
            player.play();
            QTRY_VERIFY_WITH_TIMEOUT(player.currentTime().seconds() >= 1, kTimeout);
            player.pause();
        }
        QCOMPARE(caught.release(), QByteArray());
    }

    void pictureSurvivesMovingToAnotherWindow() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        Player player(clip_.toStdString());
        QWidget first;
        QWidget second;
        auto* view = new PlayerView(&first);
        view->video()->setFixedSize(320, 240);
        view->setPlayer(&player);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);
        QVERIFY(seekAndWait(player, frameTime(25)));
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view->video()), 25, kTimeout);

        // Another window brings another GL context and so a new renderer; the picture comes
        // back where it was, and losing it for a moment is no failure.
        QSignalSpy failed(&player, &Player::failed);
        view->setParent(&second);
        view->show();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QTRY_VERIFY_WITH_TIMEOUT(view->video()->isRendering(), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view->video()), 25, kTimeout);
        QVERIFY(player.isReady());
        QCOMPARE(failed.size(), 0);
        QVERIFY(seekAndWait(player, frameTime(50)));
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view->video()), 50, kTimeout);
    }

    void playerMayGoBeforeItsView() {
        if (!openGlWorks()) {
            QSKIP("No OpenGL on this platform (run under Xvfb with QT_QPA_PLATFORM=xcb)");
        }
        PlayerView view;
        view.video()->setFixedSize(320, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        {
            Player player(clip_.toStdString());
            view.setPlayer(&player);
            QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), kTimeout);
            QVERIFY(view.video()->isRendering());
        }
        QVERIFY(!view.video()->isRendering());
        QCOMPARE(view.player(), nullptr);
        QCOMPARE(shownFrame(*view.video()), -1); // black

        // A new player for the same view draws again.
        Player next(clip_.toStdString());
        view.setPlayer(&next);
        QTRY_VERIFY_WITH_TIMEOUT(next.isReady(), kTimeout);
        QVERIFY(seekAndWait(next, frameTime(12)));
        QTRY_COMPARE_WITH_TIMEOUT(shownFrame(*view.video()), 12, kTimeout);
        view.setPlayer(nullptr);
    }
};

QTEST_MAIN(PlayerViewTest)
#include "tst_playerview.moc"
