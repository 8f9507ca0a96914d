/*
 * Checks readPositionEntry, which turns typed text into a place in a video at a given frame rate.
 * The data rows pair each text with its expected seconds at 25 fps, where -1 means the result must
 * have no valid time and a non-empty error. framesNeedARate checks that a frame form is refused at
 * rate 0 while plain seconds are still accepted.
 */
#include "state/PositionEntry.h"

#include <QTest>
#include <cmath>

using namespace kf;

class TestPositionEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every form a person may type for a place in a 25 fps video; -1 where the text names none.
    void forms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::newRow("seconds") << "83.5" << 83.5;
        QTest::newRow("seconds with unit and comma") << " 83,5 s " << 83.5;
        QTest::newRow("whole seconds") << "90" << 90.0;
        QTest::newRow("minutes and seconds") << "1:23.5" << 83.5;
        QTest::newRow("hours, minutes, seconds") << "1:02:03" << 3723.0;
        // The last field counts frames at the rate: 83 s plus 15/25 s gives 83.6 s, and a frame
        // field of 25 at 25 fps is out of range.
        QTest::newRow("timecode") << "00:01:23:15" << 83.6;
        // A frame number is divided by the rate: 2505 / 25 gives 100.2 s, and "Frame 50" and "50f"
        // each give 50 / 25 = 2 s.
        QTest::newRow("frame with hash") << "#2505" << 100.2;
        QTest::newRow("frame in words") << "Frame 50" << 2.0;
        QTest::newRow("frames suffix") << "50f" << 2.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("negative") << "-3" << -1.0;
        QTest::newRow("60 seconds in a minute form") << "1:60" << -1.0;
        QTest::newRow("timecode frame past the rate") << "00:00:01:25" << -1.0;
        QTest::newRow("five fields") << "1:2:3:4:5" << -1.0;
        QTest::newRow("empty field") << "1::3" << -1.0;
    }
    void forms() {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        const PositionEntry entry = readPositionEntry(text, 25);
        if (seconds < 0) {
            QVERIFY(!entry.time.isValid());
            QVERIFY(!entry.error.isEmpty());
            return;
        }
        QVERIFY2(entry.error.isEmpty(), qPrintable(entry.error));
        // The values are compared within a tolerance because frame division such as 15/25 need not
        // give an exact double.
        QVERIFY(std::abs(entry.time.seconds() - seconds) < 1e-6);
    }

    void framesNeedARate() {
        QVERIFY(!readPositionEntry(QStringLiteral("#10"), 0).error.isEmpty());
        QVERIFY(readPositionEntry(QStringLiteral("10"), 0).error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPositionEntry)
#include "tst_positionentry.moc"
