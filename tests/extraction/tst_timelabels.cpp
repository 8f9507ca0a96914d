/*
 * Checks three views of one media time at a frame rate: a minutes:seconds.milliseconds label, an
 * hours:minutes:seconds:frames timecode, and a frame index with the seconds it carries. Rows cover
 * plain times, half frames rounding away from zero, milliseconds truncated, fractional rates,
 * hours that never wrap and huge counts. They also cover bad input (zero, negative, NaN, infinite
 * or overflowing rates, and invalid, indefinite or infinite times), which falls back to zero
 * labels and frame 0. Each row feeds all three functions, so their handling of one time and rate
 * must agree.
 */
#include "extraction/TimeLabels.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace kf;

// Needed so MediaTime can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(kf::MediaTime)

class TimeLabelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labels_data() {
        QTest::addColumn<MediaTime>("time");
        QTest::addColumn<float>("rate");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("timecode");
        QTest::addColumn<qint64>("frame");

        // Most rows build times from double seconds; rows that need an exact fraction or an
        // extreme value build MediaTime directly.
        const auto at = [](double s) { return MediaTime::fromSeconds(s); };
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();

        QTest::newRow("zero") << at(0) << 30.f << "00:00.000"
                              << "00:00:00:00" << qint64(0);
        // 83.5 s × 30 is 2505 frames; the 0.5 s past 1:23 is 15 frames in the last timecode field.
        QTest::newRow("under an hour") << at(83.5) << 30.f << "01:23.500"
                                       << "00:01:23:15" << qint64(2505);
        // 3723.25 s × 30 is exactly 111697.5 frames: the half rounds away from zero.
        QTest::newRow("hours field and half frame") << at(3723.25) << 30.f << "01:02:03.250"
                                                    << "01:02:03:08" << qint64(111698);
        // 2.3 - 2 is 0.2999… in binary; milliseconds are truncated, not rounded.
        QTest::newRow("ms truncated 2.3") << at(2.3) << 30.f << "00:02.299"
                                          << "00:00:02:09" << qint64(69);
        // 1001/1000 s, yet the label reads .000: truncation loses the last millisecond. The frame
        // count 30.03 rounds to 30.
        QTest::newRow("ms truncated 1.001") << MediaTime(1001, 1000) << 30.f << "00:01.000"
                                            << "00:00:01:00" << qint64(30);
        // Counted at the true 29.97, grouped by 30, no drop-frame correction.
        QTest::newRow("60 s at 29.97") << at(60) << 29.97f << "01:00.000"
                                       << "00:00:59:28" << qint64(1798);
        // Beside the 29.97 row above (60 × 29.97 = 1798.2, so 1798 frames, or 59 s and 28 frames
        // in groups of 30), a whole rate lands exactly on the minute.
        QTest::newRow("60 s at 30") << at(60) << 30.f << "01:00.000"
                                    << "00:01:00:00" << qint64(1800);
        // 60 × 59.94 = 3596.4, so 3596 frames; in groups of 60 that is 59 s and 56 frames.
        QTest::newRow("60 s at 59.94") << at(60) << 59.94f << "01:00.000"
                                       << "00:00:59:56" << qint64(3596);
        // 360000 s × 30 = 10,800,000 frames; the hours field grows past 99 instead of wrapping.
        QTest::newRow("hours not wrapped") << at(100 * 3600) << 30.f << "100:00:00.000"
                                           << "100:00:00:00" << qint64(10800000);
        // 3.6e15 s × 30 = 1.08e17 frames, still inside qint64, so both labels and the count stay
        // exact.
        QTest::newRow("a trillion hours")
            << MediaTime(3'600'000'000'000'000, 1) << 30.f << "1000000000000:00:00.000"
            << "1000000000000:00:00:00" << qint64(108'000'000'000'000'000);
        // Rates that are not positive or finite give no timecode and no frame, but the seconds
        // label is unaffected.
        QTest::newRow("rate 0") << at(83.5) << 0.f << "01:23.500"
                                << "00:00:00:00" << qint64(0);
        QTest::newRow("negative rate") << at(83.5) << -30.f << "01:23.500"
                                       << "00:00:00:00" << qint64(0);
        QTest::newRow("NaN rate") << at(83.5) << nan << "01:23.500"
                                  << "00:00:00:00" << qint64(0);
        QTest::newRow("infinite rate") << at(83.5) << inf << "01:23.500"
                                       << "00:00:00:00" << qint64(0);
        // 83.5 s × 1e30 overflows a 64-bit frame count, so it is treated like a bad rate.
        QTest::newRow("rate beyond 64-bit frames") << at(83.5) << 1e30f << "01:23.500"
                                                   << "00:00:00:00" << qint64(0);
        // Rounds to 0 frames per second: no timecode, but the frame is still counted.
        QTest::newRow("rate 0.3") << at(83.5) << 0.3f << "01:23.500"
                                  << "00:00:00:00" << qint64(25);
        // 83.5 × 0.5 = 41.75 rounds to 42 frames; grouped by the rounded rate of 1, that is 42 s
        // and 0 frames.
        QTest::newRow("rate 0.5 rounds up to 1 fps") << at(83.5) << 0.5f << "01:23.500"
                                                     << "00:00:42:00" << qint64(42);
        // Times without a finite value give zero labels and frame 0.
        QTest::newRow("invalid") << MediaTime::invalid() << 30.f << "00:00.000"
                                 << "00:00:00:00" << qint64(0);
        QTest::newRow("indefinite") << MediaTime::indefinite() << 30.f << "00:00.000"
                                    << "00:00:00:00" << qint64(0);
        QTest::newRow("+infinity") << MediaTime::positiveInfinity() << 30.f << "00:00.000"
                                   << "00:00:00:00" << qint64(0);
        QTest::newRow("-infinity") << MediaTime::negativeInfinity() << 30.f << "00:00.000"
                                   << "00:00:00:00" << qint64(0);
        // 2^63 - 1 s is 2^63 as a double: beyond every 64-bit count of seconds or frames.
        QTest::newRow("beyond 64-bit seconds")
            << MediaTime(std::numeric_limits<std::int64_t>::max(), 1) << 30.f << "00:00.000"
            << "00:00:00:00" << qint64(0);
    }

    void labels() {
        QFETCH(MediaTime, time);
        QFETCH(float, rate);
        QFETCH(QString, seconds);
        QFETCH(QString, timecode);
        QFETCH(qint64, frame);

        QCOMPARE(secondsLabel(time), seconds);
        QCOMPARE(timecodeLabel(time, rate), timecode);
        const FrameIndex index = frameIndex(time, rate);
        QCOMPARE(index.frame, frame);
        // The seconds value must match time.seconds() even for the fallback rows.
        QCOMPARE(index.seconds, time.seconds());
    }
};

QTEST_APPLESS_MAIN(TimeLabelsTest)
#include "tst_timelabels.moc"
