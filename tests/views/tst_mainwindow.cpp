/*
 * Qt Test suite for the application shell: window size and its persistence, the title and Open
 * Recent following the loaded video, parsing in the go-to dialog, the player's share of the left
 * pane, the menu bar's order, items, shortcuts and enablement, help items that enable only while
 * something listens, strip zoom hooks, appearance switching and the update item. Each test builds
 * a Shell, a KestrelApp fed by FakeColorScheme and given no site. init clears stored settings
 * before every test, so a size, history or appearance left by one test does not reach the next.
 */
#include "app/AppSettings.h"
#include "app/UpdateController.h"
#include "media/widgets/PlayerView.h"
#include "shell/AppMenus.h"
#include "shell/ContentView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/GoToPositionDialog.h"
#include "state/widgets/LeftPaneView.h"
#include "support/Fixtures.h"
#include "ui/AppPalette.h"
#include "ui/AppearanceController.h"
#include "ui/PaneLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

using namespace kf;

namespace {

// Reports whatever answer holds; change stores a new scheme and emits colorSchemeChanged so
// listeners read it again. It starts at light.
class FakeColorScheme : public ColorSchemeSource {
public:
    std::optional<ColorScheme> colorScheme() override { return answer; }
    void change(std::optional<ColorScheme> scheme) {
        answer = scheme;
        Q_EMIT colorSchemeChanged();
    }
    std::optional<ColorScheme> answer = ColorScheme::light;
};

struct Shell {
    // Kept as a raw pointer so tests can call change; the app owns the object through the
    // unique_ptr and deletes it when the Shell goes.
    FakeColorScheme* desktop = new FakeColorScheme;
    // No site: nothing here may reach the network.
    KestrelApp app{std::unique_ptr<ColorSchemeSource>(desktop), std::nullopt};
};

// Matches menu titles with their & mnemonic markers removed; returns nullptr when no menu matches.
QMenu* menuTitled(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->menu()->title().remove('&') == title)
            return action->menu();
    }
    return nullptr;
}

// The application palette's window colour, which appearance changes replace.
QColor windowColour() {
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test, so each starts from a first launch.
    void init() { openSettings()->clear(); }

    void windowGeometry() {
        Shell shell;
        MainWindow& window = shell.app.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A first launch opens at 980×620.
        QCOMPARE(window.size(), QSize(980, 620));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kestrel Frames"));

        // Asking for 300×200 is below the content's floor; content keeps at least 720×480, polled
        // because the resize settles later.
        window.resize(300, 200);
        QTRY_VERIFY(window.content().width() >= 720);
        QTRY_VERIFY(window.content().height() >= 480);
        QCOMPARE(window.content().split().orientation(), Qt::Horizontal);
        QCOMPARE(window.content().split().count(), 2);
    }

    // The size and the maximised state a window was left in come back with the next start.
    void windowIsRememberedBetweenRuns() {
        {
            Shell shell;
            MainWindow& window = shell.app.window();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(1100, 700);
            QTRY_COMPARE(window.size(), QSize(1100, 700));
            window.close();
        }
        {
            Shell shell;
            QCOMPARE(shell.app.window().size(), QSize(1100, 700));
            shell.app.window().showMaximized();
            QTRY_VERIFY(shell.app.window().isMaximized());
            shell.app.window().close();
        }
        Shell shell;
        shell.app.window().show();
        QTRY_VERIFY(shell.app.window().isMaximized());
    }

    void titleNamesTheLoadedVideo() {
        const QString clip = test::indexedClip(QStringLiteral("window-title.mp4"));
        QVERIFY(!clip.isEmpty());
        Shell shell;
        QSignalSpy loaded(&shell.app.viewModel().video(), &LoadedVideo::loadFinished);
        // The load is asynchronous; loadFinished is awaited for up to 20 s.
        shell.app.openVideo(clip);
        QVERIFY(loaded.wait(20'000));
        QCOMPARE(shell.app.window().windowTitle(),
                 QStringLiteral("window-title.mp4 \u2014 Kestrel Frames"));
        QVERIFY(shell.app.menus().goToAction().isEnabled());
        QVERIFY(shell.app.menus().contactSheetAction().isEnabled());
        // Unloading restores the plain title and turns Go to and Export Contact Sheet off.
        shell.app.viewModel().video().unloadVideo();
        QCOMPARE(shell.app.window().windowTitle(), QStringLiteral("Kestrel Frames"));
        QVERIFY(!shell.app.menus().goToAction().isEnabled());
        QVERIFY(!shell.app.menus().contactSheetAction().isEnabled());

        // The video is offered again under File ▸ Open Recent.
        QMenu& recent = shell.app.menus().openRecentMenu();
        QVERIFY(recent.isEnabled());
        QAction* item = recent.actions().constFirst();
        QCOMPARE(item->text(), QStringLiteral("window-title.mp4"));
        item->trigger();
        QVERIFY(loaded.wait(20'000));
        QCOMPARE(shell.app.viewModel().video().sourceURL(), clip);
        recent.actions().constLast()->trigger(); // Clear Menu
        QVERIFY(!recent.isEnabled());
    }

    // Go keeps the dialog while the text names no place in the video, and says why.
    void goToPosition_data() {
        // The dialog below is for a 25 fps, 10 s video: #50 is 50 / 25 = 2 s, 00:00:09:24 is 9 +
        // 24/25 = 9.96 s, and 0:11 is past the end.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds"); // -1: refused
        QTest::addColumn<QString>("hint");
        QTest::newRow("frame") << "#50" << 2.0 << "";
        QTest::newRow("timecode") << "00:00:09:24" << 9.96 << "";
        QTest::newRow("past the end") << "0:11" << -1.0 << "The video ends at 00:10.000.";
        QTest::newRow("no place") << "soon" << -1.0
                                  << "Type a time (1:23.5 or 83.5), a timecode (00:01:23:15) or a "
                                     "frame (#2505).";
    }
    void goToPosition() {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QFETCH(QString, hint);
        GoToPositionDialog dialog(25, MediaTime(10, 1));
        dialog.field().setText(text);
        // accept checks the text first; text naming no place leaves the result Rejected and fills
        // the hint.
        dialog.accept();
        QCOMPARE(dialog.hint().text(), hint);
        QCOMPARE(dialog.result(), seconds < 0 ? QDialog::Rejected : QDialog::Accepted);
        if (seconds >= 0)
            QVERIFY(std::abs(dialog.chosen().seconds() - seconds) < 1e-6);
    }

    // The player has the larger share of the left pane, and a picture worth watching even in the
    // smallest window.
    void playerShare_data() {
        // smallestPicture is the least picture height, in pixels, allowed at each window size.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("smallestPicture");
        QTest::newRow("first size") << QSize(980, 620) << 300;
        QTest::newRow("smallest") << QSize(300, 200) << 160;
    }
    void playerShare() {
        QFETCH(QSize, size);
        QFETCH(int, smallestPicture);
        const QString clip = test::indexedClip(QStringLiteral("window-share.mp4"));
        QVERIFY(!clip.isEmpty());
        Shell shell;
        MainWindow& window = shell.app.window();
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loaded(&shell.app.viewModel().video(), &LoadedVideo::loadFinished);
        shell.app.openVideo(clip);
        QVERIFY(loaded.wait(20'000));
        // Found as a child, since the test reaches the pane only through the window's widget tree.
        auto* pane = window.findChild<LeftPaneView*>();
        QVERIFY(pane);
        QTRY_VERIFY(pane->showsPlayer() && pane->playerView().isVisible());
        const QWidget& picture = pane->playerView().picture();
        QTRY_VERIFY(picture.height() >= smallestPicture);
        // The player view must be taller than the strip area.
        QVERIFY(pane->playerView().height() > pane->stripArea().height());
    }

    void menuBarOrder() {
        Shell shell;
        QStringList titles;
        for (QAction* action : shell.app.window().menuBar()->actions())
            titles << action->text().remove('&');
        QCOMPARE(titles, (QStringList{"File", "View", "Appearance", "Help"}));
    }

    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        // Separators report enabled too; with a cleared history Open Recent is off, and with no
        // video neither Export Contact Sheet nor Go to is on, nor the zoom items.
        QTest::addColumn<QStringList>("items"); // "-" is a separator
        QTest::addColumn<QStringList>("shortcuts");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("File") << "File"
                              << QStringList{"Open Video…",           "Open Recent", "-",
                                             "Export Contact Sheet…", "-",           "Quit"}
                              << QStringList{"Ctrl+O", "", "", "", "", "Ctrl+Q"}
                              << QList<bool>{true, false, true, false, true, true};
        QTest::newRow("View") << "View"
                              << QStringList{"Zoom In", "Zoom Out", "Reset Zoom", "-",
                                             "Go to Time or Frame…"}
                              << QStringList{"Ctrl+=", "Ctrl+-", "Ctrl+0", "", "Ctrl+G"}
                              << QList<bool>{false, false, false, true, false};
        QTest::newRow("Appearance")
            << "Appearance" << QStringList{"Match System", "Light", "Dark", "-", "Language"}
            << QStringList{"", "", "", "", ""} << QList<bool>{true, true, true, true, true};
        QTest::newRow("Help") << "Help"
                              << QStringList{"Kestrel Frames Help", "-",
                                             "Send Feedback…",      "-",
                                             "Check for Updates…",  "About Kestrel Frames"}
                              << QStringList{"Ctrl+?", "", "", "", "", ""}
                              << QList<bool>{true, true, true, true, true, true};
    }
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QFETCH(QStringList, shortcuts);
        QFETCH(QList<bool>, enabled);
        Shell shell;
        // Items that something answers are enabled on the next turn of the event loop.
        QCoreApplication::processEvents();
        QMenu* found = menuTitled(*shell.app.window().menuBar(), menu);
        QVERIFY(found);
        QStringList texts, keys;
        QList<bool> states;
        // Connections made while the shell is built enable their items on the next turn.
        QCoreApplication::processEvents();
        for (QAction* action : found->actions()) {
            // Hidden actions are skipped, so only what the menu shows is compared.
            if (!action->isVisible())
                continue;
            texts << (action->isSeparator() ? "-" : action->text());
            keys << action->shortcut().toString(QKeySequence::PortableText);
            states << action->isEnabled();
        }
        QCOMPARE(texts, items);
        QCOMPARE(keys, shortcuts);
        QCOMPARE(states, enabled);
    }

    void helpItemsEnableOnceConnected() {
        QMenuBar bar;
        // AppMenus on a bare menu bar, with nothing connected, so every help item starts off.
        AppMenus menus(bar);
        QVERIFY(!menus.helpAction().isEnabled());
        int opened = 0;
        // A plain QObject used as the receiver, deleted by hand below to end its connection.
        auto* window = new QObject;
        connect(&menus, &AppMenus::sendFeedbackRequested, window, [&] { ++opened; });
        // Connecting a receiver enables only that item, on a later turn, so the check is polled.
        QTRY_VERIFY(menus.sendFeedbackAction().isEnabled());
        QVERIFY(!menus.aboutAction().isEnabled()); // each item on its own
        menus.sendFeedbackAction().trigger();
        QCOMPARE(opened, 1);

        // Once the receiver is gone, the item is off by the time the menu opens.
        delete window;
        // aboutToShow makes the menu recheck its receivers; with none left, Help is off.
        Q_EMIT menuTitled(bar, "Help")->aboutToShow();
        QVERIFY(!menus.helpAction().isEnabled());

        // A connection with no context object counts as well, and disconnecting turns the item off
        // again.
        const auto connection = connect(&menus, &AppMenus::aboutRequested, [] {});
        QTRY_VERIFY(menus.aboutAction().isEnabled());
        disconnect(connection);
        QTRY_VERIFY(!menus.aboutAction().isEnabled());
    }

    void zoomItemsFollowTheStrip() {
        Shell shell;
        AppMenus& menus = shell.app.menus();
        QStringList calls;
        // Each callback records its name, proving each action calls its own hook in order; nullopt
        // turns the items off.
        menus.setStripZoom(
            StripZoom{[&] { calls << "in"; }, [&] { calls << "out"; }, [&] { calls << "reset"; }});
        for (QAction* action :
             {&menus.zoomInAction(), &menus.zoomOutAction(), &menus.resetZoomAction()}) {
            QVERIFY(action->isEnabled());
            action->trigger();
        }
        QCOMPARE(calls, (QStringList{"in", "out", "reset"}));

        menus.setStripZoom(std::nullopt);
        QVERIFY(!menus.zoomInAction().isEnabled());
        QVERIFY(!menus.resetZoomAction().isEnabled());
    }

    // With settings cleared the dark appearance is chosen even though the fake desktop answers
    // light.
    void firstLaunchIsDark() {
        Shell shell;
        QVERIFY(shell.app.menus().appearanceAction(AppearancePreference::dark).isChecked());
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::dark).panelBackground);
    }

    void choosingAnAppearance() {
        Shell shell;
        AppMenus& menus = shell.app.menus();
        // Choosing Light stores the preference and repaints at once.
        menus.appearanceAction(AppearancePreference::light).trigger();
        QCOMPARE(storedAppearancePreference(), AppearancePreference::light);
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::light).panelBackground);
        QVERIFY(!menus.appearanceAction(AppearancePreference::dark).isChecked());

        // Automatic follows the fake desktop: dark after this change, light after the next, with
        // no further choice made.
        shell.desktop->change(ColorScheme::dark);
        menus.appearanceAction(AppearancePreference::automatic).trigger();
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::dark).panelBackground);
        // The window's own colours follow too.
        QCOMPARE(shell.app.window().content().palette().color(QPalette::Window),
                 AppPalette::forScheme(ColorScheme::dark).panelBackground);
        shell.desktop->change(ColorScheme::light);
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::light).panelBackground);

        // A change made elsewhere moves the check mark.
        shell.app.appearance().setPreference(AppearancePreference::dark);
        QVERIFY(menus.appearanceAction(AppearancePreference::dark).isChecked());
        QVERIFY(!menus.appearanceAction(AppearancePreference::automatic).isChecked());
    }

    void updateItemFollowsTheChecker() {
        Shell shell;
        QAction& check = shell.app.menus().checkForUpdatesAction();
        // The item mirrors canCheckForUpdates; the signal is emitted by hand to flip it both ways.
        QCOMPARE(check.isEnabled(), shell.app.updates().canCheckForUpdates());
        Q_EMIT shell.app.updates().canCheckForUpdatesChanged(false);
        QVERIFY(!check.isEnabled());
        Q_EMIT shell.app.updates().canCheckForUpdatesChanged(true);
        QVERIFY(check.isEnabled());
    }

    void openRequestCarriesAnAbsolutePath() {
        Shell shell;
        QSignalSpy requests(&shell.app, &KestrelApp::openVideoRequested);
        // A relative path is resolved against the current directory before openVideoRequested is
        // emitted, once.
        shell.app.openVideo("clips/holiday.mp4");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toString(),
                 QDir::current().filePath("clips/holiday.mp4"));
    }
};

// Creates the application object and runs each private slot of TestMainWindow, calling init before
// each.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
