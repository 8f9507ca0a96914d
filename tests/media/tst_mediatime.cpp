/*
 * Checks kf::MediaTime, a time held as a value over a timescale: comparison by the instant it
 * denotes, conversion from seconds into a 600 timescale, the special times invalid, indefinite and
 * the two infinities, and conversion to another timescale. Each slot stands alone, and fromSeconds
 * takes its rows from fromSeconds_data.
 */
#include "media/MediaTime.h"

#include <QtTest>
#include <cmath>
#include <limits>

using kf::MediaTime;

class MediaTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void equalityIsByInstant() {
        QCOMPARE(MediaTime(600, 600), MediaTime(1, 1));
        QCOMPARE(MediaTime(1001, 30000), MediaTime(2002, 60000));
        QVERIFY(MediaTime(1, 600) != MediaTime(1, 601));
        QVERIFY(MediaTime(1, 30) < MediaTime(21, 600));
        QVERIFY(MediaTime::negativeInfinity() < MediaTime(-1'000'000'000, 1));
        QVERIFY(MediaTime(std::numeric_limits<std::int64_t>::max(), 1) <
                MediaTime::positiveInfinity());
        // Invalid and indefinite times fall outside the order: they are neither equal to zero nor
        // less or greater than it.
        QVERIFY(!(MediaTime::invalid() == MediaTime::zero()));
        QVERIFY(!(MediaTime::indefinite() < MediaTime::zero()));
        QVERIFY(!(MediaTime::indefinite() > MediaTime::zero()));
    }

    void fromSeconds_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("value");
        QTest::newRow("zero") << 0.0 << qint64(0);
        QTest::newRow("negative zero") << -0.0 << qint64(0);
        QTest::newRow("whole") << 2.0 << qint64(1200);
        // 1.0009 s × 600 is 600.54, which rounds to 601; 1.0008 s gives 600.48, which rounds down
        // to 600.
        QTest::newRow("rounds to nearest unit") << 1.0009 << qint64(601);
        QTest::newRow("rounds down below half") << 1.0008 << qint64(600);
        QTest::newRow("negative") << -1.5 << qint64(-900);
    }
    void fromSeconds() {
        QFETCH(double, seconds);
        QFETCH(qint64, value);
        const MediaTime t = MediaTime::fromSeconds(seconds);
        QCOMPARE(t.timescale(), 600);
        QCOMPARE(t.value(), value);
    }

    void specialTimes() {
        QVERIFY(!MediaTime::fromSeconds(std::nan("")).isValid());
        QVERIFY(MediaTime::fromSeconds(INFINITY).isPositiveInfinity());
        QVERIFY(MediaTime::fromSeconds(-INFINITY).isNegativeInfinity());
        // 1e300 seconds is far beyond what a 64-bit value at timescale 600 holds, and it comes out
        // as positive infinity.
        QVERIFY(MediaTime::fromSeconds(1e300).isPositiveInfinity());
        QVERIFY(std::isnan(MediaTime::invalid().seconds()));
        QVERIFY(std::isnan(MediaTime::indefinite().seconds()));
        QCOMPARE(MediaTime::positiveInfinity().seconds(), INFINITY);
        QVERIFY(!MediaTime(5, 0).isValid());
    }

    void convertsBetweenTimescales() {
        // 1001/30000 s × 600 is 20.02, so 20; the negative time gives −20.
        QCOMPARE(MediaTime(1001, 30000).convertedTo(600).value(), qint64(20));
        QCOMPARE(MediaTime(-1001, 30000).convertedTo(600).value(), qint64(-20));
        QCOMPARE(MediaTime(3, 2).convertedTo(1).value(), qint64(2)); // half away from zero
        QCOMPARE(MediaTime(83'500, 1000).seconds(), 83.5);
    }
};

// Needs no application object, since MediaTime is plain arithmetic.
QTEST_APPLESS_MAIN(MediaTimeTest)
#include "tst_mediatime.moc"
