/*
 * Tests the strip's keyboard layer in three parts. stripKeyAction maps a key and its modifiers to
 * an optional StripKeyAction, where an empty optional passes the key on. Shuttle steps J/K/L rates
 * and checks a rate against what the video can play. StripNavigation turns heights, times and
 * jumps into cell indexes and targets. The key table runs every row against one fixed
 * StripKeyState, so expected steps, zoom levels and cells follow from that state's numbers, while
 * the navigation helpers are plain functions tested through data tables and direct calls.
 */
#include "strip/Shuttle.h"
#include "strip/StripKeyBindings.h"
#include "strip/StripNavigation.h"

#include <QTest>

#include <cmath>

using namespace kf;

// Registers std::optional<StripKeyAction> so QTest can carry it in a data column.
Q_DECLARE_METATYPE(std::optional<StripKeyAction>)

namespace {

using Kind = StripKeyAction::Kind;

// Builds an expected action whose unused fields stay at zero.
std::optional<StripKeyAction> action(Kind kind, double zoom = 0, qint64 cells = 0,
                                     double seconds = 0, qint64 cell = 0) {
    StripKeyAction a;
    a.kind = kind;
    a.zoomLevel = zoom;
    a.cells = cells;
    a.seconds = seconds;
    a.cell = cell;
    return a;
}
std::optional<StripKeyAction> zoomTo(double level) {
    return action(Kind::setZoom, level);
}
std::optional<StripKeyAction> step(qint64 cells) {
    return action(Kind::step, 0, cells);
}
std::optional<StripKeyAction> jump(double seconds) {
    return action(Kind::jump, 0, 0, seconds);
}
std::optional<StripKeyAction> select(qint64 cell) {
    return action(Kind::select, 0, 0, 0, cell);
}
// An empty optional: stripKeyAction takes no action and the key is passed on, for example to a
// menu shortcut.
const std::optional<StripKeyAction> passedOn;

constexpr auto none = Qt::NoModifier;
constexpr auto ctrl = Qt::ControlModifier;
constexpr auto alt = Qt::AltModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto meta = Qt::MetaModifier;

} // namespace

class TestStripKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The state: zoom 3, 6 columns, 30 cells a page, 500 cells.
    void keyTable_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<std::optional<StripKeyAction>>("expected");

        // Zoom keys move by the state's 0.5 step from zoom 3: = gives 3.5, - gives 2.5, and 0
        // resets to 1.
        QTest::newRow("=") << int(Qt::Key_Equal) << Qt::KeyboardModifiers(none) << zoomTo(3.5);
        // Shift, which typing + may need, and the keypad modifier both still zoom in.
        QTest::newRow("+ typed with Shift")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(shift) << zoomTo(3.5);
        QTest::newRow("+ on the keypad")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << zoomTo(3.5);
        QTest::newRow("-") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(none) << zoomTo(2.5);
        QTest::newRow("0") << int(Qt::Key_0) << Qt::KeyboardModifiers(none) << zoomTo(1);
        // With Ctrl the zoom keys return nothing and are left to the menu shortcuts.
        QTest::newRow("Ctrl+= is the menu's")
            << int(Qt::Key_Equal) << Qt::KeyboardModifiers(ctrl) << passedOn;
        QTest::newRow("Ctrl+- is the menu's")
            << int(Qt::Key_Minus) << Qt::KeyboardModifiers(ctrl) << passedOn;
        QTest::newRow("Ctrl+0 is the menu's")
            << int(Qt::Key_0) << Qt::KeyboardModifiers(ctrl) << passedOn;
        // Capture accepts q, Shift+Q and m. With Ctrl or Alt the same letters are passed on.
        QTest::newRow("q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(none)
                           << action(Kind::capture);
        QTest::newRow("Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(shift)
                           << action(Kind::capture);
        QTest::newRow("m") << int(Qt::Key_M) << Qt::KeyboardModifiers(none)
                           << action(Kind::capture);
        QTest::newRow("Ctrl+Q quits") << int(Qt::Key_Q) << Qt::KeyboardModifiers(ctrl) << passedOn;
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << Qt::KeyboardModifiers(ctrl) << passedOn;
        QTest::newRow("Alt+M") << int(Qt::Key_M) << Qt::KeyboardModifiers(alt) << passedOn;
        QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(none) << step(-1);
        QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(none) << step(1);
        // Plain arrows step one cell. Alt jumps 30 s and Shift 60 s in the arrow's direction,
        // given as signed seconds.
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(alt) << jump(-30);
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(alt) << jump(30);
        QTest::newRow("Shift+Left")
            << int(Qt::Key_Left) << Qt::KeyboardModifiers(shift) << jump(-60);
        QTest::newRow("Shift+Right")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(shift) << jump(60);
        // With both Alt and Shift held, the 30 s Alt jump is chosen.
        QTest::newRow("Alt wins over Shift")
            << int(Qt::Key_Left) << Qt::KeyboardModifiers(alt | shift) << jump(-30);
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(ctrl) << passedOn;
        QTest::newRow("Meta+Right")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(meta) << passedOn;
        // Up and Down step a whole row, the state's 6 columns. Shift does not change Down, unlike
        // Left and Right where it jumps.
        QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(none) << step(-6);
        QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(none) << step(6);
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(shift) << step(6);
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(alt) << passedOn;
        // Home and End select absolute cells: 0 and 499, the last of the state's 500. With Shift
        // both are passed on.
        QTest::newRow("Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(none) << select(0);
        QTest::newRow("End") << int(Qt::Key_End) << Qt::KeyboardModifiers(none) << select(499);
        QTest::newRow("Shift+Home")
            << int(Qt::Key_Home) << Qt::KeyboardModifiers(shift) << passedOn;
        QTest::newRow("Shift+End") << int(Qt::Key_End) << Qt::KeyboardModifiers(shift) << passedOn;
        // Page keys step by the state's page of 30 cells. With Shift they are passed on.
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers(none) << step(-30);
        QTest::newRow("Page Down")
            << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(none) << step(30);
        QTest::newRow("Shift+Page Down")
            << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(shift) << passedOn;
        QTest::newRow("l") << int(Qt::Key_L) << Qt::KeyboardModifiers(none)
                           << action(Kind::shuttleForward);
        // Shift does not stop J from shuttling backward.
        QTest::newRow("J") << int(Qt::Key_J) << Qt::KeyboardModifiers(shift)
                           << action(Kind::shuttleBackward);
        QTest::newRow("k") << int(Qt::Key_K) << Qt::KeyboardModifiers(none) << action(Kind::pause);
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(none)
                               << action(Kind::togglePlayPause);
        QTest::newRow("Ctrl+Space")
            << int(Qt::Key_Space) << Qt::KeyboardModifiers(ctrl) << passedOn;
        // i and o set the in and out points. With Shift they clear them, while Ctrl+O is passed
        // on.
        QTest::newRow("i") << int(Qt::Key_I) << Qt::KeyboardModifiers(none)
                           << action(Kind::setInPoint);
        QTest::newRow("o") << int(Qt::Key_O) << Qt::KeyboardModifiers(none)
                           << action(Kind::setOutPoint);
        QTest::newRow("Shift+I") << int(Qt::Key_I) << Qt::KeyboardModifiers(shift)
                                 << action(Kind::clearInPoint);
        QTest::newRow("Shift+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(shift)
                                 << action(Kind::clearOutPoint);
        QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << Qt::KeyboardModifiers(ctrl) << passedOn;
        // Tab and keys with no binding give an empty optional.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(none) << passedOn;
        QTest::newRow("a letter of no binding")
            << int(Qt::Key_X) << Qt::KeyboardModifiers(none) << passedOn;
    }
    void keyTable() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(std::optional<StripKeyAction>, expected);
        // Zoom 3, a 0.5 zoom step, 6 columns, 30 cells a page, 500 cells.
        const StripKeyState state{3, 0.5, 6, 30, 500};
        const auto actual = stripKeyAction(key, modifiers, state);
        // Presence is compared first, so the dereference below runs only when both are set. A
        // mismatch prints every field of the actual action.
        QCOMPARE(actual.has_value(), expected.has_value());
        if (actual)
            QVERIFY2(*actual == *expected, qPrintable(QStringLiteral("kind %1, zoom %2, cells %3, "
                                                                     "seconds %4, cell %5")
                                                          .arg(int(actual->kind))
                                                          .arg(actual->zoomLevel)
                                                          .arg(actual->cells)
                                                          .arg(actual->seconds)
                                                          .arg(actual->cell)));
    }

    void shuttleRates() {
        // L four times from pause: 1, 2, 4, 4.
        double rate = 0;
        QList<double> rates;
        // Each call starts from the previous result, so the loop walks the ladder as repeated
        // presses would.
        for (int i = 0; i < 4; ++i)
            rates << (rate = Shuttle::forwardRate(rate));
        QCOMPARE(rates, (QList<double>{1, 2, 4, 4}));
        // J from 2× forward: −1, −2, −4, −4.
        rate = 2;
        rates.clear();
        for (int i = 0; i < 4; ++i)
            rates << (rate = Shuttle::backwardRate(rate));
        QCOMPARE(rates, (QList<double>{-1, -2, -4, -4}));
        // L from reverse play starts forward at 1×; in-between rates round up to the next step.
        QCOMPARE(Shuttle::forwardRate(-4), 1.0);
        // 0.5 lies below 1 and 1.5 lies between 1 and 2, so they go to 1 and 2. Backward mirrors
        // this: -1.5 goes to -2.
        QCOMPARE(Shuttle::forwardRate(0.5), 1.0);
        QCOMPARE(Shuttle::forwardRate(1.5), 2.0);
        QCOMPARE(Shuttle::backwardRate(-1.5), -2.0);
    }

    void shuttleNeedsWhatTheVideoCanDo_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("fastForward");
        QTest::addColumn<bool>("fastReverse");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("playable");
        // The flags are fast forward, fast reverse and reverse, in the order canPlay takes them.
        // 1× needs none of them.
        QTest::newRow("1x always") << 1.0 << false << false << false << true;
        QTest::newRow("2x with fast forward") << 2.0 << true << false << false << true;
        // Other flags are set where they do not apply, so 4× fails for lack of fast forward even
        // with reverse support.
        QTest::newRow("4x without fast forward") << 4.0 << false << true << true << false;
        QTest::newRow("-1x with reverse") << -1.0 << false << false << true << true;
        // -1× depends only on plain reverse. Fast forward and fast reverse do not replace it.
        QTest::newRow("-1x without reverse") << -1.0 << true << true << false << false;
        // -2× needs fast reverse; plain reverse alone is not enough.
        QTest::newRow("-2x needs fast reverse") << -2.0 << true << false << true << false;
        QTest::newRow("-4x with fast reverse") << -4.0 << false << true << false << true;
    }
    void shuttleNeedsWhatTheVideoCanDo() {
        QFETCH(double, rate);
        QFETCH(bool, fastForward);
        QFETCH(bool, fastReverse);
        QFETCH(bool, reverse);
        QFETCH(bool, playable);
        QCOMPARE(Shuttle::canPlay(rate, {fastForward, fastReverse, reverse}), playable);
    }

    void pageSize_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qlonglong>("cells");
        // 200 / 34.75 = 5.76 rows of 6 cells.
        QTest::newRow("200 high at zoom 1") << 200.0 << 33.75 << 6 << 30LL;
        // 50 / 34.75 is 1.44 rows. Only whole rows count, so the page is 6 cells.
        QTest::newRow("room for one and a half rows") << 50.0 << 33.75 << 6 << 6LL;
        // Zero height still gives one row, 4 cells, so a page is never empty.
        QTest::newRow("no room at all") << 0.0 << 33.75 << 4 << 4LL;
        // 69.5 is exactly 2 × 34.75, so a row that fits exactly counts: 2 rows of 3.
        QTest::newRow("exactly two rows") << 69.5 << 33.75 << 3 << 6LL;
    }
    void pageSize() {
        QFETCH(double, height);
        QFETCH(double, cellHeight);
        QFETCH(int, columns);
        QFETCH(qlonglong, cells);
        QCOMPARE(StripNavigation::pageSize(height, cellHeight, columns), cells);
    }

    void cellIndexAt_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qlonglong>("index");
        // 100 cells at 2 per second over 49.9 s.
        QTest::newRow("start") << 0.0 << 0LL;
        // Rounding goes to the nearest cell. 0.25 s is half of a 0.5 s spacing and goes up to
        // index 1, while 0.2499 stays at 0.
        QTest::newRow("half a spacing rounds up") << 0.25 << 1LL;
        QTest::newRow("just below half") << 0.2499 << 0LL;
        // Times outside the video clamp to the first or last of the 100 cells, so 80 s, past 49.9
        // s, gives 99.
        QTest::newRow("before the start") << -3.0 << 0LL;
        QTest::newRow("past the end") << 80.0 << 99LL;
        // An invalid time gives -1 rather than a clamped index.
        QTest::newRow("not a number") << std::nan("") << -1LL;
    }
    void cellIndexAt() {
        QFETCH(double, seconds);
        QFETCH(qlonglong, index);
        const MediaTime time =
            std::isnan(seconds) ? MediaTime::invalid() : MediaTime::fromSeconds(seconds, 10000);
        QCOMPARE(StripNavigation::cellIndexAt(time, 100, 49.9, 2), index);
        // With zero cells there is no index to give, and -1 comes back even for time zero.
        QCOMPARE(StripNavigation::cellIndexAt(MediaTime::zero(), 0, 49.9, 2), -1LL);
    }

    // The 10 and 2 give 21 cells at 2 a second. A target of 2.5 s maps to cell 5, and 50 s clamps
    // to the last cell, 20.
    void stepBase() {
        // A pending seek counts, not the active cell.
        QCOMPARE(StripNavigation::stepBase(MediaTime::fromSeconds(2.5), 1, 10, 2), 5LL);
        // Without anywhere the player is heading, the active cell, at least the first.
        QCOMPARE(StripNavigation::stepBase(std::nullopt, 7, 10, 2), 7LL);
        // An active cell of -1 is raised to the first cell, 0.
        QCOMPARE(StripNavigation::stepBase(std::nullopt, -1, 10, 2), 0LL);
        // An indefinite target counts as no target, so the active cell 3 is used.
        QCOMPARE(StripNavigation::stepBase(MediaTime::indefinite(), 3, 10, 2), 3LL);
        // Kept within the video.
        QCOMPARE(StripNavigation::stepBase(MediaTime::fromSeconds(50), 0, 10, 2), 20LL);
    }

    void jumpTarget_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("by");
        QTest::addColumn<double>("to");
        // Jumps clamp at both ends: 10 + 30 passes the 25 s end and stops at 25, and 30 - 60 stops
        // at 0.
        QTest::newRow("Alt+Right at 10 s of 25 s") << 10.0 << 30.0 << 25.0;
        QTest::newRow("Shift+Left at 30 s") << 30.0 << -60.0 << 0.0;
        QTest::newRow("within the video") << 40.0 << -30.0 << 10.0;
    }
    void jumpTarget() {
        QFETCH(double, from);
        QFETCH(double, by);
        QFETCH(double, to);
        // Only the 40 s row uses a 100 s video, so its -30 s jump lands on 10 without clamping.
        const double duration = from == 40.0 ? 100 : 25;
        const MediaTime target =
            StripNavigation::jumpTarget(MediaTime::fromSeconds(from), by, duration);
        // The target must match at timescale 600 and must also carry that timescale.
        QCOMPARE(target, MediaTime::fromSeconds(to, 600));
        QCOMPARE(target.timescale(), 600);
    }
};

QTEST_GUILESS_MAIN(TestStripKeyboard)
#include "tst_stripkeyboard.moc"
