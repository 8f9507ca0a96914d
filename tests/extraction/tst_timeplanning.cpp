/*
 * Checks planTimes, which turns an extraction mode, a duration and a frame rate into the times to
 * take stills at. A mode is a step in seconds, a step in frames, or a list of timestamps,
 * optionally bounded by in and out points. Every row also checks estimatedFrameCount, which must
 * equal the number of planned times, and that each time uses a timescale of 600. Further tests
 * cover multiplying rather than adding the step, single-precision rates, the kMaxPlannedTimes cap
 * and the shortest allowed interval. They also cover raw names for export formats and overlay
 * positions and the missing-folder error text.
 */
#include "extraction/ExportFormat.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/OverlaySettings.h"
#include "extraction/TimePlanning.h"

#include <QtTest>
#include <cmath>

using namespace kf;

Q_DECLARE_METATYPE(kf::ExtractionMode)

namespace {
MediaTime at(double s) {
    return MediaTime::fromSeconds(s);
}

// Lets each row state its expected times as plain seconds.
QList<double> secondsOf(const std::vector<MediaTime>& times) {
    QList<double> out;
    for (const MediaTime& t : times)
        out << t.seconds();
    return out;
}
} // namespace

class TimePlanningTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plans_data() {
        QTest::addColumn<ExtractionMode>("mode");
        QTest::addColumn<double>("duration");
        QTest::addColumn<float>("rate");
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<qint64>("estimate");

        // 10 / 2 gives five steps past 0, so six times, with the end itself included.
        QTest::newRow("end included on exact multiple")
            << ExtractionMode(IntervalSeconds{2}) << 10.0 << 30.f
            << QList<double>{0, 2, 4, 6, 8, 10} << qint64(6);
        QTest::newRow("end beyond last multiple")
            << ExtractionMode(IntervalSeconds{2}) << 9.5 << 30.f << QList<double>{0, 2, 4, 6, 8}
            << qint64(5);
        // A step that is not positive plans nothing instead of never advancing.
        QTest::newRow("zero interval")
            << ExtractionMode(IntervalSeconds{0}) << 10.0 << 30.f << QList<double>{} << qint64(0);
        QTest::newRow("negative interval")
            << ExtractionMode(IntervalSeconds{-1}) << 10.0 << 30.f << QList<double>{} << qint64(0);
        // 60 frames at 30 fps is 2 s; the next step, 6 s, lies past 5 s.
        QTest::newRow("every 60 frames at 30 fps") << ExtractionMode(IntervalFrames{60}) << 5.0
                                                   << 30.f << QList<double>{0, 2, 4} << qint64(3);
        QTest::newRow("zero frame count")
            << ExtractionMode(IntervalFrames{0}) << 5.0 << 30.f << QList<double>{} << qint64(0);
        // Without a usable rate, a step in frames has no length in seconds, so nothing is planned.
        QTest::newRow("zero rate")
            << ExtractionMode(IntervalFrames{10}) << 5.0 << 0.f << QList<double>{} << qint64(0);
        QTest::newRow("infinite rate") << ExtractionMode(IntervalFrames{10}) << 5.0 << INFINITY
                                       << QList<double>{} << qint64(0);
        QTest::newRow("zero duration")
            << ExtractionMode(IntervalSeconds{1}) << 0.0 << 30.f << QList<double>{} << qint64(0);
        QTest::newRow("infinite duration") << ExtractionMode(IntervalSeconds{1}) << double(INFINITY)
                                           << 30.f << QList<double>{} << qint64(0);
        QTest::newRow("NaN duration") << ExtractionMode(IntervalSeconds{1}) << double(NAN) << 30.f
                                      << QList<double>{} << qint64(0);
        // A step under one frame would ask for the same frames over and over.
        QTest::newRow("interval shorter than one frame")
            << ExtractionMode(IntervalSeconds{0.01}) << 40.0 << 30.f << QList<double>{}
            << qint64(0);
        // 1/30 s is 20 ticks of 1/600 s; 0.09 s holds 0, 20 and 40 ticks, while 60 ticks (0.1 s)
        // lies past the end.
        QTest::newRow("interval of one frame")
            << ExtractionMode(IntervalSeconds{1.0 / 30}) << 0.09 << 30.f
            << QList<double>{0, 20.0 / 600, 40.0 / 600} << qint64(3);
        // 0.0334 s is just over one frame at 29.97 and lands on 20 ticks; 40 ticks (0.0667 s) is
        // past 0.05 s.
        QTest::newRow("interval just over one frame at 29.97")
            << ExtractionMode(IntervalSeconds{0.0334}) << 0.05 << 29.97f
            << QList<double>{0, 20.0 / 600} << qint64(2);
        // In and out points: the interval runs from the in point, through the out point.
        QTest::newRow("between in and out points")
            << ExtractionMode(IntervalSeconds{2, {1.0, 7.0}}) << 10.0 << 30.f
            << QList<double>{1, 3, 5, 7} << qint64(4);
        // Stepping from the in point 3 gives 3, 5, 7, 9; 11 is past the 10 s duration.
        QTest::newRow("from an in point to the end")
            << ExtractionMode(IntervalSeconds{2, {3.0, std::nullopt}}) << 10.0 << 30.f
            << QList<double>{3, 5, 7, 9} << qint64(4);
        // An out point beyond the duration is held to the duration, 9.5 s.
        QTest::newRow("out point past the end")
            << ExtractionMode(IntervalSeconds{2, {std::nullopt, 20.0}}) << 9.5 << 30.f
            << QList<double>{0, 2, 4, 6, 8} << qint64(5);
        // An empty or out-of-range window plans nothing.
        QTest::newRow("out point before in point") << ExtractionMode(IntervalSeconds{2, {5.0, 4.0}})
                                                   << 10.0 << 30.f << QList<double>{} << qint64(0);
        QTest::newRow("in point past the end")
            << ExtractionMode(IntervalSeconds{2, {12.0, std::nullopt}}) << 10.0 << 30.f
            << QList<double>{} << qint64(0);
        // A 60-frame step (2 s) counted from the in point 1 gives 1, 3, 5.
        QTest::newRow("frames from an in point")
            << ExtractionMode(IntervalFrames{60, {1.0, std::nullopt}}) << 5.0 << 30.f
            << QList<double>{1, 3, 5} << qint64(3);
        // 12 s is past the duration, 1.0004 merges into 1.0, and the rest come out in order.
        QTest::newRow("manual filtered, sorted, merged")
            << ExtractionMode(Timestamps{{at(5.0), at(1.0), at(1.0004), at(12.0)}}) << 10.0 << 30.f
            << QList<double>{1.0, 5.0} << qint64(2);
        // Three times 0.9 ms apart give two: 1.0, then 1.0018, placed on 601 ticks.
        QTest::newRow("manual merge compares with last kept")
            << ExtractionMode(Timestamps{
                   {MediaTime(10000, 10000), MediaTime(10009, 10000), MediaTime(10018, 10000)}})
            << 10.0 << 30.f << QList<double>{1.0, 1.0 + 1.0 / 600} << qint64(2);
        // Invalid, indefinite, infinite and negative times go; -0.0 stays as 0.
        QTest::newRow("manual invalid, indefinite and negative dropped")
            << ExtractionMode(Timestamps{{MediaTime::invalid(), MediaTime::indefinite(),
                                          MediaTime::positiveInfinity(), at(-1), at(-0.0)}})
            << 10.0 << 30.f << QList<double>{0.0} << qint64(1);
        // With zero duration, not even a timestamp at 0 is kept.
        QTest::newRow("manual on zero duration")
            << ExtractionMode(Timestamps{{at(0)}}) << 0.0 << 30.f << QList<double>{} << qint64(0);
    }
    void plans() {
        QFETCH(ExtractionMode, mode);
        QFETCH(double, duration);
        QFETCH(float, rate);
        QFETCH(QList<double>, expected);
        QFETCH(qint64, estimate);

        const auto times = planTimes(mode, duration, rate);
        QCOMPARE(secondsOf(times), expected);
        // Every planned time must use the 600 timescale, as the tick counts above assume.
        for (const MediaTime& t : times)
            QCOMPARE(t.timescale(), 600);
        QCOMPARE(estimatedFrameCount(mode, duration, rate), estimate);
    }

    void strideMultipliesInsteadOfAdding() {
        // 0.1 added ten times is 0.9999999999999999; 10 x 0.1 is exactly 1.0, so the end counts.
        const auto times = planTimes(IntervalSeconds{0.1}, 1.0, 30);
        // Times at 0, 0.1, …, 1.0.
        QCOMPARE(times.size(), size_t(11));
        QCOMPARE(times.back(), MediaTime(600, 600));
    }

    void rateIsWidenedFromSinglePrecision() {
        // 29.97f is 29.9699993..., so 2997 frames span just over 100 s and the end is not reached.
        const auto times = planTimes(IntervalFrames{2997}, 100.0, 29.97f);
        // Only 0 fits, since the next time falls just past 100 s.
        QCOMPARE(times.size(), size_t(1));
    }

    void absurdStepIsBounded() {
        // A nanosecond is a frame only at a billion frames a second.
        const auto times = planTimes(IntervalSeconds{1e-9}, 3600.0, 1e9f);
        // Even at an accepted rate, the plan and the estimate both stop at the cap rather than
        // growing to 3.6e12 times.
        QCOMPARE(times.size(), kMaxPlannedTimes);
        QCOMPARE(estimatedFrameCount(IntervalSeconds{1e-9}, 3600.0, 1e9f),
                 qint64(kMaxPlannedTimes));
    }

    // The shortest interval is one frame rounded up to whole milliseconds: 1/30 = 0.0333 gives
    // 0.034, 1/25 is exactly 0.04, 1/60 = 0.0167 gives 0.017.
    void shortestIntervalIsAtLeastOneFrame_data() {
        QTest::addColumn<float>("rate");
        QTest::addColumn<double>("shortest");
        QTest::newRow("30 fps") << 30.f << 0.034;
        QTest::newRow("29.97 fps") << 29.97f << 0.034;
        QTest::newRow("25 fps") << 25.f << 0.04;
        QTest::newRow("60 fps") << 60.f << 0.017;
        QTest::newRow("no rate") << 0.f << 0.0;
    }
    void shortestIntervalIsAtLeastOneFrame() {
        QFETCH(float, rate);
        QFETCH(double, shortest);
        QCOMPARE(shortestIntervalSeconds(rate), shortest);
        QVERIFY(!isShorterThanOneFrame(shortest, rate));
        // One millisecond less counts as shorter than a frame whenever a rate exists; with no
        // rate, nothing does.
        QCOMPARE(isShorterThanOneFrame(shortest - 0.001, rate), rate > 0);
    }

    void formatsAndPositions() {
        QCOMPARE(rawValue(ExportFormat::jpeg), QStringLiteral("JPG"));
        QCOMPARE(fileExtension(ExportFormat::jpeg), QStringLiteral("jpg"));
        // Raw names are case sensitive: "WebP" is accepted, "webp" is not.
        QCOMPARE(exportFormatFromRaw("WebP"), std::optional(ExportFormat::webp));
        QCOMPARE(exportFormatFromRaw("webp"), std::nullopt);
        QCOMPARE(overlayPositionFromRaw("topRight"), OverlayPosition::topRight);
        // An unknown position name falls back to bottomLeft.
        QCOMPARE(overlayPositionFromRaw("middle"), OverlayPosition::bottomLeft);
    }

    void folderErrorText() {
        const auto error = ExtractionPipeline::ExtractionError::outputFolderUnavailable("Stills");
        // The folder name appears in curly quotes in the message.
        QCOMPARE(error.text(), QString::fromUtf8("Output folder “Stills” is missing or not "
                                                 "writable — choose another folder."));
    }
};

QTEST_APPLESS_MAIN(TimePlanningTest)
#include "tst_timeplanning.moc"
