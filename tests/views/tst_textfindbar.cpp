/*
 * Checks the find bar laid over a read-only text. The Find shortcut opens it in the text's
 * top-right corner and Escape closes it. Typing selects the first match, Return and Shift+Return
 * step through the matches with wrap-around while the status counts them, a missing term is
 * reported, and each match is flashed where it lies.
 */
#include "ui/FindIndicator.h"
#include "ui/TextFindBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace kf;

namespace {

// A text holding "alpha" three times, once capitalised, with a find bar attached.
struct Reader {
    QTextEdit text;
    TextFindBar* bar;

    Reader() {
        text.setReadOnly(true);
        text.setPlainText("alpha beta alpha\ngamma Alpha");
        text.resize(400, 200);
        bar = new TextFindBar(&text);
    }
};

} // namespace

class TestTextFindBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnFindKeyAndClosesOnEscape() {
        QTextEdit text;
        new TextFindBar(&text);
        text.resize(500, 300);
        text.show();
        QVERIFY(QTest::qWaitForWindowActive(&text));
        TextFindBar& bar = *text.findChild<TextFindBar*>();
        QVERIFY(!bar.isVisible());
        QTest::keySequence(&text, QKeySequence::Find);
        QVERIFY(bar.isVisible());
        QTRY_VERIFY(bar.field().hasFocus());
        // Over the text's top-right corner, inside it.
        QVERIFY(text.rect().contains(bar.geometry()));
        // A right edge past the text's middle puts the bar on the right-hand side.
        QVERIFY(bar.geometry().right() > text.width() / 2);

        QTest::keyClick(&bar.field(), Qt::Key_Escape);
        QVERIFY(!bar.isVisible());
        QTRY_VERIFY(text.hasFocus());
    }

    void stepsThroughMatchesAndWraps_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QStringList>("statuses");
        // "alpha" is at 0, 11 and 23 (case does not matter); R = Return, S = Shift+Return.
        QTest::newRow("forward wraps")
            << "RRR" << QList<int>{11, 23, 0} << QStringList{"2 of 3", "3 of 3", "1 of 3"};
        // From the first match at 0, Shift+Return wraps to the last match at 23, then goes back to
        // 11.
        QTest::newRow("backward wraps")
            << "SS" << QList<int>{23, 11} << QStringList{"3 of 3", "2 of 3"};
    }

    void stepsThroughMatchesAndWraps() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, starts);
        QFETCH(QStringList, statuses);
        Reader reader;
        reader.bar->open();
        QTest::keyClicks(&reader.bar->field(), "alp");
        // "alp" already selects the match at 0 before the word is complete.
        QCOMPARE(reader.text.textCursor().selectionStart(), 0);
        // Typing on keeps the match it has rather than moving past it.
        QTest::keyClicks(&reader.bar->field(), "ha");
        QCOMPARE(reader.text.textCursor().selectedText(), QString("alpha"));
        QCOMPARE(reader.bar->statusText(), QString("1 of 3"));
        for (int i = 0; i < keys.size(); ++i) {
            const auto modifiers = keys[i] == 'S' ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(&reader.bar->field(), Qt::Key_Return, modifiers);
            QCOMPARE(reader.text.textCursor().selectionStart(), starts[i]);
            QCOMPARE(reader.bar->statusText(), statuses[i]);
        }
    }

    void saysWhenNothingMatches() {
        Reader reader;
        reader.bar->open();
        QTest::keyClicks(&reader.bar->field(), "beta");
        // "beta" starts at 6, after "alpha ".
        QCOMPARE(reader.text.textCursor().selectionStart(), 6);
        // Appending "x" gives "betax", which the text does not contain.
        QTest::keyClicks(&reader.bar->field(), "x");
        QCOMPARE(reader.bar->statusText(), QString("Not found"));
        QVERIFY(!reader.bar->findNext());
        reader.bar->field().clear();
        // With the field emptied, findNext still fails and the status goes blank rather than
        // saying Not found.
        QVERIFY(!reader.bar->findNext());
        QCOMPARE(reader.bar->statusText(), QString());
    }

    void eachMatchIsFlashedWhereItIs() {
        Reader reader;
        reader.text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader.text));
        QSignalSpy flashes(&reader.bar->indicator(), &FindIndicator::flashStarted);
        reader.bar->open();
        QTest::keyClicks(&reader.bar->field(), "gamma");
        QVERIFY(!flashes.isEmpty());
        // The second line begins at 17, after the 17 characters of "alpha beta alpha\n", so
        // "gamma" covers 17 to 21.
        QTextCursor match(reader.text.document());
        match.setPosition(19); // inside "gamma" on the second line
        // The first argument of the last flash is its rectangle, which must cover the caret inside
        // the match.
        QVERIFY(flashes.constLast().constFirst().toRect().contains(
            reader.text.cursorRect(match).center()));
        // The indicator then hides by itself, with no further input.
        QTRY_VERIFY(!reader.bar->indicator().isVisible());
    }
};

QTEST_MAIN(TestTextFindBar)
#include "tst_textfindbar.moc"
