// The window as a native Wayland client, in a compositor of its own (see run-in-weston): it
// opens, the player draws the video through mpv on the Wayland EGL context, the capture key takes
// the frame shown and an export writes that frame.
//
// Run with the compositor's seat (run-in-weston --seat), the keys are typed on the compositor's
// keyboard and reach the window through Wayland: Right steps one frame, whose picture the
// compositor then shows (read from the screen that holds the compositor's output) and the player
// draws again when asked (not the next frame: the time has not moved), Q captures it, the export
// writes it, and Ctrl+C puts it on the compositor's clipboard, read back by
// wl-paste as another program would. With the seat's pointer, another program drags a video onto
// the window, which opens it. The headless compositor has no seat at all: it sends no input and
// never gives the window the keyboard focus, so there Qt hands the capture key to the player's
// widget, and neither the step, the clipboard nor a drag is checked.

#include "app/AppSettings.h"
#include "media/Player.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "media/widgets/PlayerView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "support/Fixtures.h"
#include "support/WestonSeat.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace kf;
using namespace kf::test;

namespace {

constexpr int kTimeout = 20'000;
// The flat colour of the other program's window (see dragsource.cpp).
const QColor kDragSourceColour(255, 0, 255);

// The size of the test's clips.
const QSize kVideoSize(320, 240);

// The index drawn in the picture the player draws anew now, or -1.
int frameShown(PlayerVideoWidget& video) {
    return test::frameIndexOf(video.grabFramebuffer(), kVideoSize);
}

// The index in the player's picture as the compositor shows it, in a full-screen window (which
// begins where the output does), or -1.
int frameOnScreen(const PlayerVideoWidget& video) {
    const QRect player(video.mapTo(video.window(), QPoint(0, 0)), video.size());
    return test::frameIndexOf(screenOfSeat().copy(player), kVideoSize);
}

// Where the compositor shows pixels of `colour`: their bounding rectangle, empty when none.
QRect whereOnScreen(QColor colour) {
    const QImage screen = screenOfSeat().convertToFormat(QImage::Format_RGB32);
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (line[x] == colour.rgb())
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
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
        const bool seat = !seatDisplay().isEmpty();
        // Full screen, the window lies where the compositor's output begins.
        if (seat)
            window.showFullScreen();
        else
            window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
        if (seat)
            QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view->video()), 0, kTimeout);

        view->setFocus(Qt::OtherFocusReason);
        QVERIFY(press(*view, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")));
        std::vector<MediaTime> captured{MediaTime::zero()};
        QTRY_COMPARE_WITH_TIMEOUT(app.viewModel().captures().manualTimes(), captured, kTimeout);
        if (seat) {
            QVERIFY(typeOnSeat(QStringLiteral("Right")));
            const MediaTime next(1, 30);
            QTRY_COMPARE_WITH_TIMEOUT(player->currentTime(), next, kTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(frameOnScreen(*view->video()), 1, kTimeout);
            // Drawn anew, the player's picture stays on the frame of its time.
            QCOMPARE(frameShown(*view->video()), 1);
            QCOMPARE(player->currentTime(), next);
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
        QCOMPARE(copied.size(), kVideoSize);
        QCOMPARE(test::frameIndexOf(copied), 1);
    }

    // Another program, pressed with the compositor's pointer, drags a video onto the window,
    // which opens it.
    void opensAVideoDraggedFromAnotherProgram() {
        if (seatDisplay().isEmpty())
            QSKIP("The headless compositor has no pointer to drag with.");
        const QString clip = test::indexedClip(QStringLiteral("wayland-dropped.mp4"), 1);
        QVERIFY(!clip.isEmpty());
        KestrelApp app(nullptr, std::nullopt);
        MainWindow& window = app.window();
        // Maximized, the window lies under the middle of both halves of the output, and the
        // other program's small window covers at most one of them.
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* highlight = window.findChild<QWidget*>(QStringLiteral("dropHighlight"));
        QVERIFY(highlight);

        QProcess source;
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QStringLiteral(KF_DRAG_SOURCE), {clip});
        QVERIFY2(source.waitForStarted(), qPrintable(source.errorString()));
        const auto stopSource = qScopeGuard([&source] {
            source.kill();
            source.waitForFinished();
        });
        QString said;
        const auto saidSoFar = [&] {
            said += QString::fromUtf8(source.readAllStandardOutput());
            return said;
        };

        QRect grip;
        QTRY_VERIFY_WITH_TIMEOUT(!(grip = whereOnScreen(kDragSourceColour)).isEmpty(), kTimeout);
        QVERIFY(pointOnSeat(grip.center(), {QStringLiteral("mousedown"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(saidSoFar().contains(QLatin1String("drag started")), kTimeout);
        const QSize output = screenOfSeat().size();
        QPoint target(output.width() / 4, output.height() / 2);
        if (grip.marginsAdded(QMargins(20, 20, 20, 20)).contains(target))
            target.setX(output.width() * 3 / 4);
        // The drag follows the pointer, which moves until the window takes the drag.
        int nudge = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            pointOnSeat(target + QPoint(++nudge % 2, 0)) && highlight->isVisible(), kTimeout);
        QVERIFY(pointOnSeat(target, {QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(saidSoFar().contains(QLatin1String("drag ended")), kTimeout);
        QVERIFY2(said.contains(QLatin1String("drag ended: dropped")), qPrintable(said));
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(app.viewModel().video().sourceURL()).absoluteFilePath(),
                                  QFileInfo(clip).absoluteFilePath(), kTimeout);
        QVERIFY(!highlight->isVisible());
    }
};

QTEST_MAIN(NativeWaylandClientTest)
#include "tst_nativeclient.moc"
