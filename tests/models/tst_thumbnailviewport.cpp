#include "strip/ThumbnailViewport.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace kf;

Q_DECLARE_METATYPE(std::optional<ThumbnailViewport::Projection>)

namespace {

constexpr double kZoom1Width = 60;             // cell height 33.75, row pitch 34.75
constexpr double kZoom1Density = 1.5157165665; // 2^0.6 at 30 fps
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ThumbnailViewport::Projection projectionOf(int columns, RowRange rows, TimeRange range) {
    return {columns, rows, range};
}

} // namespace

class TestThumbnailViewport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columns_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("400 wide at zoom 1") << 400.0 << 60.0 << 6;
        QTest::newRow("exactly two cells and padding") << 137.0 << 60.0 << 2;
        QTest::newRow("one point short of two") << 136.0 << 60.0 << 1;
        QTest::newRow("narrower than one cell") << 70.0 << 60.0 << 1;
        QTest::newRow("zoom 10 cells") << 1000.0 << 240.0 << 4;
        QTest::newRow("no width") << 0.0 << 60.0 << 1;
    }
    void columns() {
        QFETCH(double, width);
        QFETCH(double, cellWidth);
        QFETCH(int, columns);
        QCOMPARE(StripGridMetrics::columnsFor(width, cellWidth), columns);
        // The columns found always fit: n cells, n − 1 gaps and 16 points of padding.
        if (columns > 1)
            QVERIFY(columns * cellWidth + (columns - 1) + 16 <= width);
    }

    void projection_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("offset");
        QTest::addColumn<qlonglong>("count");
        QTest::addColumn<double>("duration");
        QTest::addColumn<std::optional<ThumbnailViewport::Projection>>("expected");

        const double d = kZoom1Density;
        // 200 high from the top: rows 0–5 show (row 5 starts at 177.75), rows 0–4 whole.
        QTest::newRow("top of a long video") << QSizeF(400, 200) << 0.0 << 1000LL << 1000.0
                                             << std::optional(projectionOf(6, {0, 4}, {0, 36 / d}));
        // 100 down: row 2 (73.5 … 107.25) still shows a sliver, row 3 is the first whole one.
        QTest::newRow("scrolled 100") << QSizeF(400, 200) << 100.0 << 1000LL << 1000.0
                                      << std::optional(projectionOf(6, {3, 7}, {12 / d, 54 / d}));
        // Row 2 ends at 107.25: scrolled just past it, row 3 is the first that shows.
        QTest::newRow("a row's bottom edge at the top")
            << QSizeF(400, 200) << 108.0 << 1000LL << 1000.0
            << std::optional(projectionOf(6, {3, 7}, {18 / d, 54 / d}));
        // Ten cells in two rows, all on screen: the range ends at the end of cell 10, within
        // the video.
        QTest::newRow("all ten cells visible")
            << QSizeF(400, 200) << 0.0 << 10LL << 9.9
            << std::optional(projectionOf(6, {0, 1}, {0, std::min(10 / d, 9.9)}));
        // Shorter than one cell: nothing is whole, both ends are the first visible row.
        QTest::newRow("shorter than a cell")
            << QSizeF(400, 20) << 40.0 << 1000LL << 1000.0
            << std::optional(projectionOf(6, {1, 1}, {6 / d, 12 / d}));
        QTest::newRow("zero size") << QSizeF(0, 0) << 0.0 << 10LL << 10.0
                                   << std::optional<ThumbnailViewport::Projection>();
        QTest::newRow("zero duration") << QSizeF(400, 200) << 0.0 << 10LL << 0.0
                                       << std::optional<ThumbnailViewport::Projection>();
        QTest::newRow("no cells") << QSizeF(400, 200) << 0.0 << 0LL << 10.0
                                  << std::optional<ThumbnailViewport::Projection>();
        QTest::newRow("offset not finite") << QSizeF(400, 200) << kNaN << 10LL << 10.0
                                           << std::optional<ThumbnailViewport::Projection>();
    }
    void projection() {
        QFETCH(QSizeF, size);
        QFETCH(double, offset);
        QFETCH(qlonglong, count);
        QFETCH(double, duration);
        QFETCH(std::optional<ThumbnailViewport::Projection>, expected);

        const auto actual =
            ThumbnailViewport{size, offset}.projection(count, kZoom1Width, kZoom1Density, duration);
        QCOMPARE(actual.has_value(), expected.has_value());
        if (!actual)
            return;
        QCOMPARE(actual->columns, expected->columns);
        QCOMPARE(actual->fullyVisibleRows.first, expected->fullyVisibleRows.first);
        QCOMPARE(actual->fullyVisibleRows.last, expected->fullyVisibleRows.last);
        QCOMPARE(actual->timeRange.lower, expected->timeRange.lower);
        QCOMPARE(actual->timeRange.upper, expected->timeRange.upper);
    }

    // The rows of a short video end with its cells, however tall the strip is.
    void rowsEndWithTheCells() {
        const auto p = ThumbnailViewport{QSizeF(400, 2000), 0}.projection(13, 60, 1, 13);
        QVERIFY(p);
        QCOMPARE(p->fullyVisibleRows.last, 2);
        QCOMPARE(p->timeRange.upper, 13.0);
    }

    // Laid out and measured alike: the grid's own placement of cells agrees with the rows the
    // projection calls visible.
    void placementAgreesWithProjection() {
        const double w = 135.1;
        const double h = w * 9 / 16;
        const ThumbnailViewport viewport{QSizeF(500, 310), 1234};
        const auto p = viewport.projection(100000, w, 8, 20000);
        QVERIFY(p);
        const int columns = p->columns;
        for (qint64 row = p->fullyVisibleRows.first; row <= p->fullyVisibleRows.last; ++row) {
            const double top =
                StripGridMetrics::cellY(row * columns, columns, w) - viewport.offsetY;
            QVERIFY(top >= 0);
            QVERIFY(top + h <= viewport.size.height());
        }
        const double before =
            StripGridMetrics::cellY((p->fullyVisibleRows.first - 1) * columns, columns, w) -
            viewport.offsetY;
        QVERIFY(before < 0);
        QVERIFY(StripGridMetrics::cellX(columns - 1, columns, w) + w <= 500);
    }
};

QTEST_GUILESS_MAIN(TestThumbnailViewport)
#include "tst_thumbnailviewport.moc"
