// The window as a native Wayland client, in a compositor of its own (see run-in-weston): it
// opens, the player draws the video through mpv on the Wayland EGL context, the capture key takes
// the frame shown and an export writes that frame.
//
// Run with the compositor's seat (run-in-weston --seat), the keys are typed on the compositor's
// keyboard and reach the window through Wayland: Right steps one frame, Q captures it, the export
// writes it, and Ctrl+C puts it on the compositor's clipboard, read back by wl-paste as another
// program would. The headless compositor has no seat at all: it sends no input and never gives
// the window the keyboard focus, so there Qt hands the capture key to the player's widget, and
// neither the step nor the clipboard is checked.
//
// After a step the player's time is that of the next frame, but the picture mpv draws in these
// compositors stays on the frame before (under X11 it follows): so the stepped frame is checked
// by the player's time, the capture, the file and the clipboard, not by the picture. In the
// headless compositor the step itself often does not finish.

#include "app/AppSettings.h"
#include "media/Player.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "media/widgets/PlayerView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "support/Fixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kf;

namespace {

constexpr int kTimeout = 20'000;

// The index drawn in the picture the player shows now, or -1.
int frameShown(PlayerVideoWidget& video) {
    return test::frameIndexOf(video.grabFramebuffer());
}

// The X display whose keyboard and pointer are the compositor's seat; empty without a seat.
QString seatDisplay() {
    return qEnvironmentVariable("KF_WESTON_SEAT_DISPLAY");
}

// Types `keys` (xdotool's names) on the compositor's keyboard. What they do arrives later,
// through the compositor.
bool typeOnSeat(const QString& keys) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), seatDisplay());
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    return xdotool.waitForFinished(kTimeout) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

// A key as a person presses it: on the seat where there is one, else straight to `target`.
bool press(QWidget& target, Qt::Key key, const QString& keyName) {
    if (!seatDisplay().isEmpty())
        return typeOnSeat(keyName);
    QTest::keyClick(&target, key);
    return true;
}

// The PNG on the compositor's clipboard, read by wl-paste; null while there is none. The event
// loop runs meanwhile: this program serves the copy.
QImage pasted(const QString& wlPaste) {
    QProcess paste;
    paste.start(wlPaste, {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                          QStringLiteral("image/png")});
    if (!QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, kTimeout)) {
        paste.kill();
        paste.waitForFinished();
    }
    return QImage::fromData(paste.readAllStandardOutput(), "PNG");
}

} // namespace

class NativeWaylandClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        openSettings()->clear();
    }

    void playerDrawsCapturesStepsAndExportsTheFrameShown() {
        const QString clip = test::indexedClip(QStringLiteral("wayland-clip.mp4"), 2);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir out;
        KestrelApp app(nullptr, std::nullopt);
        MainWindow& window = app.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool seat = !seatDisplay().isEmpty();
        if (seat)
            QVERIFY2(QTest::qWaitForWindowActive(&window, kTimeout),
                     "the compositor never gave the window its keyboard");
        auto* view = window.findChild<PlayerView*>();
        QVERIFY(view);
        QVERIFY2(view->video(), "no OpenGL on the Wayland EGL platform");

        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip);
        QVERIFY(loaded.wait(kTimeout));
        Player* player = app.viewModel().video().player();
        QVERIFY(player);
        QTRY_COMPARE_WITH_TIMEOUT(frameShown(*view->video()), 0, kTimeout);

        view->setFocus(Qt::OtherFocusReason);
        QVERIFY(press(*view, Qt::Key_Q, QStringLiteral("q")));
        std::vector<MediaTime> captured{MediaTime::zero()};
        QTRY_COMPARE_WITH_TIMEOUT(app.viewModel().captures().manualTimes(), captured, kTimeout);
        if (seat) {
            QVERIFY(typeOnSeat(QStringLiteral("Right")));
            const MediaTime next(1, 30);
            QTRY_COMPARE_WITH_TIMEOUT(player->currentTime(), next, kTimeout);
            QVERIFY(typeOnSeat(QStringLiteral("q")));
            captured.push_back(next);
            QTRY_COMPARE_WITH_TIMEOUT(app.viewModel().captures().manualTimes(), captured, kTimeout);
        }

        app.viewModel().settings().setOutputFolder(out.path());
        app.viewModel().settings().setTab(ExtractionTab::manual);
        ExportControl& control = app.viewModel().exportControl();
        QVERIFY(control.canExport());
        control.startExport();
        QTRY_VERIFY_WITH_TIMEOUT(!control.isRunning(), kTimeout);
        const QStringList written = control.lastExportedURLs();
        QCOMPARE(written.size(), int(captured.size()));
        for (int frame = 0; frame < written.size(); ++frame)
            QCOMPARE(test::frameIndexOf(QImage(written[frame])), frame);

        if (!seat)
            return;
        // Another program reads the copy from the compositor, while this one serves it.
        const QString wlPaste = QStandardPaths::findExecutable(QStringLiteral("wl-paste"));
        QVERIFY2(!wlPaste.isEmpty(), "wl-paste is missing: scripts/install-deps --tests");
        QVERIFY(typeOnSeat(QStringLiteral("ctrl+c")));
        QImage copied;
        QTRY_VERIFY_WITH_TIMEOUT(!(copied = pasted(wlPaste)).isNull(), kTimeout);
        QCOMPARE(copied.size(), QSize(320, 240));
        QCOMPARE(test::frameIndexOf(copied), 1);
    }
};

QTEST_MAIN(NativeWaylandClientTest)
#include "tst_nativeclient.moc"
