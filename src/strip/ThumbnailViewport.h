#pragma once

#include "strip/StripGeometry.h"
#include "strip/TimeRange.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <optional>

namespace kf {

// An inclusive range of grid rows.
struct RowRange {
    qint64 first = 0;
    qint64 last = 0;

    bool contains(qint64 row) const { return row >= first && row <= last; }
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The strip's grid as it is laid out: cells of `cellWidth` × StripGeometry::cellHeightFor, 1
// point apart in both directions, 8 points of padding left and right and 4 above and below,
// filled left to right and top to bottom.
struct StripGridMetrics {
    static constexpr double spacing = 1;
    static constexpr double horizontalPadding = 8;
    static constexpr double verticalPadding = 4;

    // As many columns as fit in `width`, at least one.
    static int columnsFor(double width, double cellWidth);
    // Height of the whole grid of `count` cells, padding included.
    static double contentHeight(qint64 count, int columns, double cellWidth);
    static double rowPitch(double cellWidth) {
        return StripGeometry::cellHeightFor(cellWidth) + spacing;
    }
    // Top-left corner of a cell in grid coordinates.
    static double cellX(qint64 index, int columns, double cellWidth);
    static double cellY(qint64 index, int columns, double cellWidth);
    // A cell's rectangle in grid coordinates.
    static QRectF cellRect(qint64 index, int columns, double cellWidth);
    // The cell under a point in grid coordinates, or −1 (the gaps and padding are no cell's).
    static qint64 cellAt(QPointF point, qint64 count, int columns, double cellWidth);
};

// The visible part of the strip's scroll area: its size and how far the grid is scrolled.
struct ThumbnailViewport {
    QSizeF size;
    double offsetY = 0;

    struct Projection {
        int columns = 1;
        // Rows whose cells lie entirely inside the visible area; when none does, both ends are
        // the row of the first visible cell.
        RowRange fullyVisibleRows;
        // From the start of the first visible cell to the end of the last, within the video.
        TimeRange timeRange;

        friend bool operator==(const Projection&, const Projection&) = default;
    };

    // The columns, the fully visible rows and the time covered by the cells that show at least
    // a sliver (positive width and height) in the visible area. Because the strip paints its
    // cells exactly where StripGridMetrics puts them, this is both what is laid out and what is
    // seen. None for an empty or non-finite geometry, an empty video, or when no cell shows.
    std::optional<Projection> projection(qint64 count, double cellWidth, double density,
                                         double duration) const;

    friend bool operator==(const ThumbnailViewport&, const ThumbnailViewport&) = default;
};

} // namespace kf
