#include "app/AppSettings.h"
#include "app/UpdateController.h"
#include "shell/AppMenus.h"
#include "shell/ContentView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "ui/AppPalette.h"
#include "ui/AppearanceController.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

using namespace kf;

namespace {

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
    FakeColorScheme* desktop = new FakeColorScheme;
    // No site: nothing here may reach the network.
    KestrelApp app{std::unique_ptr<ColorSchemeSource>(desktop), std::nullopt};
};

QMenu* menuTitled(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->menu()->title().remove('&') == title)
            return action->menu();
    }
    return nullptr;
}

QColor windowColour() {
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { openSettings()->clear(); }

    void windowGeometry() {
        Shell shell;
        MainWindow& window = shell.app.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(980, 620));
        QVERIFY(window.windowTitle().isEmpty());

        window.resize(300, 200);
        QTRY_VERIFY(window.content().width() >= 720);
        QTRY_VERIFY(window.content().height() >= 480);
        QCOMPARE(window.content().split().orientation(), Qt::Horizontal);
        QCOMPARE(window.content().split().count(), 2);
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
        QTest::addColumn<QStringList>("items"); // "-" is a separator
        QTest::addColumn<QStringList>("shortcuts");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("File") << "File" << QStringList{"Open Video…", "-", "Quit"}
                              << QStringList{"Ctrl+O", "", "Ctrl+Q"}
                              << QList<bool>{true, true, true};
        QTest::newRow("View") << "View" << QStringList{"Zoom In", "Zoom Out", "Reset Zoom"}
                              << QStringList{"Ctrl+=", "Ctrl+-", "Ctrl+0"}
                              << QList<bool>{false, false, false};
        QTest::newRow("Appearance") << "Appearance" << QStringList{"Match System", "Light", "Dark"}
                                    << QStringList{"", "", ""} << QList<bool>{true, true, true};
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
        AppMenus menus(bar);
        QVERIFY(!menus.helpAction().isEnabled());
        int opened = 0;
        auto* window = new QObject;
        connect(&menus, &AppMenus::sendFeedbackRequested, window, [&] { ++opened; });
        QTRY_VERIFY(menus.sendFeedbackAction().isEnabled());
        QVERIFY(!menus.aboutAction().isEnabled()); // each item on its own
        menus.sendFeedbackAction().trigger();
        QCOMPARE(opened, 1);

        // Once the receiver is gone, the item is off by the time the menu opens.
        delete window;
        Q_EMIT menuTitled(bar, "Help")->aboutToShow();
        QVERIFY(!menus.helpAction().isEnabled());

        const auto connection = connect(&menus, &AppMenus::aboutRequested, [] {});
        QTRY_VERIFY(menus.aboutAction().isEnabled());
        disconnect(connection);
        QTRY_VERIFY(!menus.aboutAction().isEnabled());
    }

    void zoomItemsFollowTheStrip() {
        Shell shell;
        AppMenus& menus = shell.app.menus();
        QStringList calls;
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

    void firstLaunchIsDark() {
        Shell shell;
        QVERIFY(shell.app.menus().appearanceAction(AppearancePreference::dark).isChecked());
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::dark).panelBackground);
    }

    void choosingAnAppearance() {
        Shell shell;
        AppMenus& menus = shell.app.menus();
        menus.appearanceAction(AppearancePreference::light).trigger();
        QCOMPARE(storedAppearancePreference(), AppearancePreference::light);
        QCOMPARE(windowColour(), AppPalette::forScheme(ColorScheme::light).panelBackground);
        QVERIFY(!menus.appearanceAction(AppearancePreference::dark).isChecked());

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
        QCOMPARE(check.isEnabled(), shell.app.updates().canCheckForUpdates());
        Q_EMIT shell.app.updates().canCheckForUpdatesChanged(false);
        QVERIFY(!check.isEnabled());
        Q_EMIT shell.app.updates().canCheckForUpdatesChanged(true);
        QVERIFY(check.isEnabled());
    }

    void openRequestCarriesAnAbsolutePath() {
        Shell shell;
        QSignalSpy requests(&shell.app, &KestrelApp::openVideoRequested);
        shell.app.openVideo("clips/holiday.mp4");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().first().toString(),
                 QDir::current().filePath("clips/holiday.mp4"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
