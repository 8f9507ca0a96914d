/*
 * Checks that a divider's position is stored in settings once the user moves it, and is put back
 * in the next window. It also checks that an untouched divider, a malformed stored value or a
 * helper with no splitter above it changes nothing. Every test starts from cleared settings.
 * openWindow waits until the window's SplitViewAutosaveHelper holds its splitter, and dragDivider
 * moves the divider through the handle's own mouse handling.
 */
#include "app/AppSettings.h"
#include "shell/ContentView.h"
#include "shell/MainWindow.h"
#include "ui/SplitViewAutosaveHelper.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>

using namespace kf;

namespace {

// Drags the divider of `split` by `dx` pixels as a user would.
void dragDivider(QSplitter& split, int dx) {
    // Handle 1 lies between the first and second panes; a QSplitter never shows handle 0.
    QSplitterHandle* handle = split.handle(1);
    const QPoint start = handle->rect().center();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    // sendEvent delivers each event at once, so the splitter's sizes already show the drag when
    // this function returns.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx / 2, 0), Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

// Shows a fresh window and waits until its divider position has been put back.
std::unique_ptr<MainWindow> openWindow() {
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    // The stored position is put back only after the helper has found its splitter, so tests read
    // sizes only once this holds. A timeout just warns and leaves the failure to the test's own
    // checks.
    const auto attached = [&] {
        const auto* helper = window->findChild<SplitViewAutosaveHelper*>();
        return helper && helper->splitter();
    };
    if (!QTest::qWaitFor(attached))
        qWarning("the divider's position was not put back");
    return window;
}

} // namespace

class TestSplitAutosave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clearing first keeps a value stored by one test from being put back in the next.
    void init() { openSettings()->clear(); }

    void dividerSurvivesANewWindow() {
        int movedLeft = 0;
        {
            auto window = openWindow();
            QSplitter& split = window->content().split();
            const int before = split.sizes().constFirst();
            dragDivider(split, -150);
            movedLeft = split.sizes().constFirst();
            // The drag is 150 pixels to the left, so the first pane must lose more than 100 of
            // them; the message prints the width it reached.
            QVERIFY2(movedLeft < before - 100, qPrintable(QString::number(movedLeft)));
        }
        QVERIFY(openSettings()->contains("MainSplit"));
        auto window = openWindow();
        QCOMPARE(window->content().split().sizes().constFirst(), movedLeft);
    }

    void untouchedDividerIsNotStored() {
        // The returned window is destroyed at the end of this statement, so the check below sees
        // what an undragged window left behind.
        openWindow();
        QVERIFY(!openSettings()->contains("MainSplit"));
    }

    void malformedStoredValueIsIgnored_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("words") << QVariant(QStringList{"wide", "narrow"});
        QTest::newRow("one size") << QVariant("400");
        QTest::newRow("three sizes") << QVariant(QStringList{"100", "200", "300"});
        QTest::newRow("negative") << QVariant(QStringList{"-5", "400"});
    }
    void malformedStoredValueIsIgnored() {
        QFETCH(QVariant, stored);
        // Measured with settings just cleared and no drag, so this window stores nothing and the
        // value written next is the only one present.
        const int fresh = openWindow()->content().split().sizes().constFirst();
        openSettings()->setValue("MainSplit", stored);
        QCOMPARE(openWindow()->content().split().sizes().constFirst(), fresh);
    }

    void helperOutsideASplitterDoesNothing() {
        QWidget lonely;
        auto* helper = new SplitViewAutosaveHelper("Lonely", lonely);
        QSignalSpy attached(helper, &SplitViewAutosaveHelper::attached);
        lonely.show();
        // The helper looks for its splitter once the events already posted are handled; this
        // timer, posted after, runs after that look.
        bool looked = false;
        QTimer::singleShot(0, [&] { looked = true; });
        QTRY_VERIFY(looked);
        QCOMPARE(attached.size(), 0);
        QVERIFY(!helper->splitter());
        QVERIFY(!openSettings()->contains("Lonely"));
    }

    void helperFindsTheSplitterAboveIt() {
        QSplitter split(Qt::Vertical);
        split.setHandleWidth(5);
        auto* top = new QWidget;
        auto* inner = new QWidget(top);
        split.addWidget(top);
        split.addWidget(new QWidget);
        // With a handle 5 high, 100 + 5 + 300 = 405, the splitter's height, so the stored sizes
        // fit exactly and must come back unchanged.
        openSettings()->setValue("LeftPaneVSplit", QStringList{"100", "300"});
        // The helper sits on a widget two levels below the splitter, inside its first pane.
        auto* helper = new SplitViewAutosaveHelper("LeftPaneVSplit", *inner);
        split.resize(200, 405);
        split.show();
        QSignalSpy attached(helper, &SplitViewAutosaveHelper::attached);
        QVERIFY(attached.wait(1000));
        QCOMPARE(helper->splitter(), &split);
        QCOMPARE(split.sizes(), (QList<int>{100, 300}));
    }
};

QTEST_MAIN(TestSplitAutosave)
#include "tst_splitautosave.moc"
