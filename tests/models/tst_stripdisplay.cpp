/*
 * Tests display helpers of the thumbnail strip: which cell a captured time marks, which cell a
 * shot start marks, and the transport texts for spacing, frame numbers, shuttle rate and tooltips.
 * Geometry comes from StripGeometry at 30 fps over 60 s, and the helpers are called directly,
 * without a model or widgets. Small data tables cover edge cases. Sweeps over zoom 1 to 12 in half
 * steps show that one capture or shot yields exactly one mark wherever the cells fall.
 */
#include "strip/CapturedMarks.h"
#include "strip/ShotMarks.h"
#include "strip/StripGeometry.h"
#include "strip/StripTransportTexts.h"

#include <QTest>
#include <cmath>

using namespace kf;

namespace {

// Times here use timescale 6000 while cell times use 600, so these tests mix two timescales.
std::vector<MediaTime> seconds(std::initializer_list<double> values) {
    std::vector<MediaTime> times;
    for (double value : values)
        times.push_back(MediaTime::fromSeconds(value, 6000));
    return times;
}

} // namespace

class TestStripDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cells 0.5 s apart (density 2); a capture marks the cell less than 0.25 s from it.
    void capturedMark_data() {
        QTest::addColumn<std::vector<MediaTime>>("captured");
        QTest::addColumn<double>("cell");
        QTest::addColumn<bool>("marked");
        QTest::newRow("the very time") << seconds({3.0}) << 3.0 << true;
        QTest::newRow("just inside half a spacing") << seconds({3.2}) << 3.0 << true;
        // At density 2 half a spacing is 0.25 s. Both 3.25 and 2.75 lie exactly 0.25 s away and
        // mark nothing, so the bound is strict on either side.
        QTest::newRow("exactly half a spacing after") << seconds({3.25}) << 3.0 << false;
        QTest::newRow("exactly half a spacing before") << seconds({2.75}) << 3.0 << false;
        // 3.3 is 0.2 s from cell 3.5 and 0.3 s from cell 3.0, so only the nearer cell takes it.
        QTest::newRow("the nearer neighbour of a later capture") << seconds({3.3}) << 3.5 << true;
        QTest::newRow("among several, the one before") << seconds({1.0, 2.9, 8.0}) << 3.0 << true;
        // 2.7 and 3.3 are each 0.3 s from 3.0, beyond the 0.25 s bound, so neighbours on both
        // sides still leave the cell unmarked.
        QTest::newRow("among several, none near") << seconds({1.0, 2.7, 3.3, 8.0}) << 3.0 << false;
        QTest::newRow("nothing captured") << seconds({}) << 3.0 << false;
    }
    void capturedMark() {
        QFETCH(std::vector<MediaTime>, captured);
        QFETCH(double, cell);
        QFETCH(bool, marked);
        QCOMPARE(isCapturedCell(captured, MediaTime::fromSeconds(cell, 600), 2), marked);
    }

    void capturedMarkWithoutUsableDensity() {
        // Density 0 gives no spacing to halve, so even a capture at the exact time marks nothing.
        QVERIFY(!isCapturedCell(seconds({3.0}), MediaTime::fromSeconds(3.0), 0));
    }

    // One capture marks at most one cell, at every zoom.
    void aCaptureMarksOneCell() {
        const auto captured = seconds({12.345});
        // Zoom changes the density and so where cells fall around 12.345 s. At each of the 23 zoom
        // levels exactly one cell claims the capture.
        for (double zoom = 1; zoom <= 12; zoom += 0.5) {
            StripGeometry geometry{zoom, 30, 60};
            int marked = 0;
            for (qint64 i = 0; i < geometry.thumbnailCount(); ++i)
                marked += isCapturedCell(
                    captured, MediaTime::fromSeconds(double(i) / geometry.density(), 600),
                    geometry.density());
            QCOMPARE(marked, 1);
        }
    }

    // Shot starts given in cells: 5.7 lies seven tenths of the way from cell 5 to cell 6. A shot
    // marks the first cell at or after its start.
    void shotMark_data() {
        QTest::addColumn<QList<double>>("starts");
        QTest::addColumn<qint64>("cell");
        QTest::addColumn<bool>("marked");
        QTest::newRow("the first shot, first cell") << QList<double>{0, 6} << qint64(0) << true;
        QTest::newRow("a start on the cell") << QList<double>{0, 6} << qint64(6) << true;
        QTest::newRow("a start between cells marks the later")
            << QList<double>{0, 5.7} << qint64(6) << true;
        QTest::newRow("not the earlier") << QList<double>{0, 5.7} << qint64(5) << false;
        QTest::newRow("not the cell after") << QList<double>{0, 6} << qint64(7) << false;
        QTest::newRow("a start on the cell before") << QList<double>{0, 5} << qint64(6) << false;
        // 5.2 and 5.8 both fall between cells 5 and 6, and cell 6 reports a single true for the
        // two of them.
        QTest::newRow("two starts between two cells, one mark")
            << QList<double>{0, 5.2, 5.8} << qint64(6) << true;
        QTest::newRow("no shots") << QList<double>{} << qint64(0) << false;
    }
    void shotMark() {
        QFETCH(QList<double>, starts);
        QFETCH(qint64, cell);
        QFETCH(bool, marked);
        const StripGeometry geometry{1, 30, 60};
        const double spacing = 1 / geometry.density();
        std::vector<MediaTime> times;
        for (double start : starts) {
            // sampleTime of the whole part gives the earlier cell's time, and the fraction of a
            // spacing is added at timescale 30000. For example, 5.7 becomes cell 5's time plus 0.7
            // of a spacing.
            const MediaTime before = geometry.sampleTime(qint64(start));
            const double fraction = start - std::floor(start);
            // A whole-number start keeps the exact sample time, so a start on a cell is tested
            // with no rounding at all.
            times.push_back(fraction == 0 ? before
                                          : MediaTime::fromSeconds(
                                                before.seconds() + fraction * spacing, 30'000));
        }
        QCOMPARE(isShotStartCell(times, geometry, cell), marked);
    }

    // Each shot marks exactly one cell at every zoom, however the cells fall (the cells are at
    // most 0.66 s apart, closer than any two of these shots).
    void eachShotMarksOneCell() {
        const auto starts = seconds({0.0, 1.04, 7.5, 12.345, 40.0});
        for (double zoom = 1; zoom <= 12; zoom += 0.5) {
            StripGeometry geometry{zoom, 30, 60};
            int marked = 0;
            for (qint64 i = 0; i < geometry.thumbnailCount(); ++i)
                marked += isShotStartCell(starts, geometry, i);
            // Five starts give five marked cells at every zoom.
            QCOMPARE(marked, 5);
        }
        // With 0 fps no cell is marked, not even cell 0 with a shot starting at 0.
        QVERIFY(!isShotStartCell(starts, StripGeometry{1, 0, 60}, 0));
    }

    void spacingLabel_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("text");
        // Frames and seconds come from separate geometry values. At zoom 5 the density is 8, so
        // 0.125 s shows as 125ms, while 30 / 8 = 3.75 frames rounds to 4.
        QTest::newRow("zoom 1") << 1.0 << QStringLiteral("every 20 fr \u00b7 660ms");
        QTest::newRow("zoom 5") << 5.0 << QStringLiteral("every 4 fr \u00b7 125ms");
        // From zoom 8 a cell covers a single frame, and the label shows 1:1 instead of a duration.
        QTest::newRow("zoom 8") << 8.0 << QStringLiteral("every frame \u00b7 1:1");
        QTest::newRow("zoom 12") << 12.0 << QStringLiteral("every frame \u00b7 1:1");
    }
    void spacingLabel() {
        QFETCH(double, zoom);
        QFETCH(QString, text);
        const StripGeometry geometry{zoom, 30, 60};
        QCOMPARE(StripTransportTexts::spacingLabel(geometry.framesPerThumbnail(),
                                                   geometry.secondsPerThumbnail()),
                 text);
    }

    void spacingLabelInSeconds() {
        // A spacing of a second or more is shown in seconds with two decimals instead of
        // milliseconds.
        QCOMPARE(StripTransportTexts::spacingLabel(48, 2.0),
                 QStringLiteral("every 48 fr \u00b7 2.00s"));
        QCOMPARE(StripTransportTexts::spacingLabel(30, 1.0),
                 QStringLiteral("every 30 fr \u00b7 1.00s"));
    }

    void frameText() {
        QCOMPARE(StripTransportTexts::frameText(MediaTime::fromSeconds(2), 30),
                 QStringLiteral("frame 60"));
        // An invalid time counts as frame 0 rather than giving no text.
        QCOMPARE(StripTransportTexts::frameText(MediaTime::invalid(), 30),
                 QStringLiteral("frame 0"));
        // 3600 s at 29.97 fps is 107892 frames, the widest number this clip's text can show.
        QCOMPARE(StripTransportTexts::widestFrameText(3600, 29.97f),
                 QStringLiteral("frame 107892"));
    }

    void shuttleRateText_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        // Rates of 0 and 1 give empty text. Only faster, slower or reverse rates get a label.
        QTest::newRow("paused") << 0.0 << QString();
        QTest::newRow("playing") << 1.0 << QString();
        QTest::newRow("2x") << 2.0 << QStringLiteral("2×");
        QTest::newRow("4x") << 4.0 << QStringLiteral("4×");
        QTest::newRow("backwards") << -1.0 << QStringLiteral("−1×");
        QTest::newRow("4x backwards") << -4.0 << QStringLiteral("−4×");
        QTest::newRow("half") << 0.5 << QStringLiteral("0.5×");
    }
    void shuttleRateText() {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(StripTransportTexts::shuttleRateText(rate), text);
    }

    void toolTipsNameThisPlatformsKeys() {
        const QString play = StripTransportTexts::playPauseToolTip();
        QCOMPARE(play,
                 QStringLiteral("Play/Pause (Space) \u00b7 J/K/L shuttle \u00b7 Alt+Left/Right "
                                "Arrow jump 30s \u00b7 Shift+Left/Right Arrow jump 1min"));
        // Tooltip texts are compared whole, including the middle-dot separators and the minus sign
        // for the zoom-out key.
        QCOMPARE(StripTransportTexts::resetZoomToolTip(), QStringLiteral("Reset zoom (Ctrl+0)"));
        QCOMPARE(StripTransportTexts::zoomOutToolTip(), QStringLiteral("Zoom out (\u2212)"));
        QCOMPARE(StripTransportTexts::zoomInToolTip(), QStringLiteral("Zoom in (+)"));
        QCOMPARE(StripTransportTexts::spacingToolTip(),
                 QStringLiteral("Spacing between thumbnails at the current zoom"));
    }
};

QTEST_GUILESS_MAIN(TestStripDisplay)
#include "tst_stripdisplay.moc"
