/*
 * Checks parseTimeText, which takes plain seconds or colon-separated minutes and hours, each with
 * an optional fraction. It rejects fields out of range, negatives, words, empty text and more than
 * three fields.
 */
#include "extraction/TimeText.h"

#include <QtTest>

using kf::parseTimeText;

class TimeTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds"); // -1: rejected
        QTest::newRow("seconds") << "12.5" << 12.5;
        QTest::newRow("whole seconds") << "90" << 90.0;
        QTest::newRow("leading dot") << ".25" << 0.25;
        QTest::newRow("minutes") << "01:23.500" << 83.5;
        // 1 × 3600 + 2 × 60 + 3.25 = 3723.25.
        QTest::newRow("hours") << "1:02:03.250" << 3723.25;
        // A seconds field of 75 is refused instead of carrying over into minutes.
        QTest::newRow("seconds field too large") << "1:75" << -1.0;
        QTest::newRow("minutes field too large") << "1:75:00" << -1.0;
        QTest::newRow("negative") << "-3" << -1.0;
        QTest::newRow("words") << "soon" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("four fields") << "1:2:3:4" << -1.0;
    }
    // QCOMPARE on optionals compares exactly; every expected value here is a binary fraction, so
    // exact equality holds.
    void parses() {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        const std::optional<double> parsed = parseTimeText(text);
        if (seconds < 0)
            QVERIFY(!parsed);
        else
            QCOMPARE(parsed, std::optional(seconds));
    }
};

QTEST_APPLESS_MAIN(TimeTextTest)
#include "tst_timetext.moc"
