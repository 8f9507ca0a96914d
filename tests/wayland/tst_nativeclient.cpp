// The window as a native Wayland client, in a compositor of its own (see run-in-weston): it
// opens, the player draws the video through mpv on the Wayland EGL context, the player's capture
// key takes the frame shown and an export writes that frame. The keys are handed to the player's
// widget by Qt here: the headless compositor has no seat, so it sends no input and never gives
// the window the keyboard focus.
//
// Frame steps are not checked here yet: in this compositor the first step after a load (mpv's
// frame-step) does not finish within 20 s, and after a seek the grabbed picture runs ahead of the
// player's time, while the same steps pass under X11. The compositor sends the window few frame
// callbacks (its surface commits only a handful of times), the likely cause, not yet proven.

#include "app/AppSettings.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "media/widgets/PlayerView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "support/Fixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kf;

namespace {

constexpr int kTimeout = 20'000;

// The index drawn in the picture the player shows now, or -1.
int frameShown(PlayerVideoWidget& video) {
    return test::frameIndexOf(video.grabFramebuffer());
}

} // namespace

class NativeWaylandClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        openSettings()->clear();
    }

    void playerDrawsCapturesAndExportsTheFrameShown() {
        const QString clip = test::indexedClip(QStringLiteral("wayland-clip.mp4"), 2);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir out;
        KestrelApp app(nullptr, std::nullopt);
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        auto* view = app.window().findChild<PlayerView*>();
        QVERIFY(view);
        QVERIFY2(view->video(), "no OpenGL on the Wayland EGL platform");

        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip);
        QVERIFY(loaded.wait(kTimeout));
        QVERIFY(app.viewModel().video().player());
        QTRY_COMPARE_WITH_TIMEOUT(frameShown(*view->video()), 0, kTimeout);

        QTest::keyClick(view, Qt::Key_Q);
        QCOMPARE(app.viewModel().captures().manualTimes(),
                 std::vector<MediaTime>{MediaTime::zero()});

        app.viewModel().settings().setOutputFolder(out.path());
        app.viewModel().settings().setTab(ExtractionTab::manual);
        ExportControl& control = app.viewModel().exportControl();
        QVERIFY(control.canExport());
        control.startExport();
        QTRY_VERIFY_WITH_TIMEOUT(!control.isRunning(), kTimeout);
        QCOMPARE(control.lastExportedURLs().size(), 1);
        QCOMPARE(test::frameIndexOf(QImage(control.lastExportedURLs().constFirst())),
                 frameShown(*view->video()));
    }
};

QTEST_MAIN(NativeWaylandClientTest)
#include "tst_nativeclient.moc"
