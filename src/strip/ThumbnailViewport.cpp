/*
 * Lays thumbnail cells out in a padded grid of equal columns. It answers the view's geometry
 * questions: how many columns fit, where cell i sits, which cell a point hits, and which rows and
 * times a scrolled viewport shows. Rows are rowPitch apart and columns cellWidth + spacing apart,
 * with cell heights from StripGeometry::cellHeightFor. columnsFor, contentHeight, cellAt and
 * projection turn non-positive or unusable inputs into a plain answer: one column, the padding
 * height, −1 or no projection.
 */
#include "strip/ThumbnailViewport.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

bool positiveFinite(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

int StripGridMetrics::columnsFor(double width, double cellWidth) {
    if (!positiveFinite(width) || !positiveFinite(cellWidth))
        return 1;
    // n columns take n × w + (n − 1) points between the 16 points of padding.
    const double fitting =
        std::trunc((width - 2 * horizontalPadding + spacing) / (cellWidth + spacing));
    // A fit of zero or one column gives 1. The count is capped at a million, so a tiny cell width
    // cannot overflow int.
    return fitting < 2 ? 1 : int(std::min(fitting, 1e6));
}

double StripGridMetrics::contentHeight(qint64 count, int columns, double cellWidth) {
    if (count <= 0 || columns < 1)
        return 2 * verticalPadding;
    // Rows round up, so 10 cells in 4 columns make 3 rows. The spacing after the last row is taken
    // off.
    const qint64 rows = (count + columns - 1) / columns;
    return 2 * verticalPadding + double(rows) * rowPitch(cellWidth) - spacing;
}

// Needs columns ≥ 1, since index % columns and index / columns here and in cellY divide by it.
double StripGridMetrics::cellX(qint64 index, int columns, double cellWidth) {
    return horizontalPadding + double(index % columns) * (cellWidth + spacing);
}

double StripGridMetrics::cellY(qint64 index, int columns, double cellWidth) {
    return verticalPadding + double(index / columns) * rowPitch(cellWidth);
}

QRectF StripGridMetrics::cellRect(qint64 index, int columns, double cellWidth) {
    return {cellX(index, columns, cellWidth), cellY(index, columns, cellWidth), cellWidth,
            StripGeometry::cellHeightFor(cellWidth)};
}

qint64 StripGridMetrics::cellAt(QPointF point, qint64 count, int columns, double cellWidth) {
    const double x = point.x() - horizontalPadding;
    const double y = point.y() - verticalPadding;
    // !(x >= 0) also rejects NaN, so a point left of or above the padding hits no cell.
    if (!(x >= 0) || !(y >= 0) || count <= 0 || columns < 1)
        return -1;
    const auto column = qint64(std::floor(x / (cellWidth + spacing)));
    const auto row = qint64(std::floor(y / rowPitch(cellWidth)));
    // A point in the spacing right of or below a cell, or beyond the last column, hits no cell.
    if (column >= columns || x - double(column) * (cellWidth + spacing) >= cellWidth ||
        y - double(row) * rowPitch(cellWidth) >= StripGeometry::cellHeightFor(cellWidth))
        return -1;
    const qint64 index = row * columns + column;
    // The last row may be only partly filled, so an index at or past count is a miss.
    return index < count ? index : -1;
}

std::optional<ThumbnailViewport::Projection> ThumbnailViewport::projection(qint64 count,
                                                                           double cellWidth,
                                                                           double density,
                                                                           double duration) const {
    const double width = size.width();
    const double height = size.height();
    if (!positiveFinite(width) || !positiveFinite(height) || !std::isfinite(offsetY) ||
        !positiveFinite(cellWidth) || !positiveFinite(density) || !positiveFinite(duration) ||
        count <= 0)
        return std::nullopt;

    using M = StripGridMetrics;
    const int columns = M::columnsFor(width, cellWidth);
    const double cellHeight = StripGeometry::cellHeightFor(cellWidth);
    const double pitch = M::rowPitch(cellWidth);
    const qint64 rows = (count + columns - 1) / columns;
    const double top = offsetY - M::verticalPadding; // visible top in row coordinates
    const double bottom = top + height;              // visible bottom in row coordinates

    // Only the first column decides whether anything shows across: the columns that fit are
    // all inside the width, and a single forced column starts at the left padding.
    if (width <= M::horizontalPadding)
        return std::nullopt;

    // A row shows when its cells overlap the visible area by a positive height.
    const qint64 firstRow = std::max<qint64>(qint64(std::floor((top - cellHeight) / pitch)) + 1, 0);
    // lastRow is the largest row starting strictly above bottom. With bottom 400 and pitch 100,
    // ceil(4) − 1 = 3, since row 4 would start at 400 and show nothing.
    const qint64 lastRow = std::min<qint64>(qint64(std::ceil(bottom / pitch)) - 1, rows - 1);
    // Covers a viewport scrolled wholly past the content.
    if (firstRow > lastRow || firstRow >= rows)
        return std::nullopt;

    Projection result;
    result.columns = columns;

    // When a cell does not fit beside the left padding, or no row fits whole in the height, the
    // first partly visible row stands in, so fullyVisibleRows is never empty.
    const bool cellsFitAcross = M::horizontalPadding + cellWidth <= width;
    // Whole rows start at or below top and end at or above bottom. With top 250 and pitch 100, the
    // first is ceil(2.5) = 3.
    const qint64 firstFull = std::max<qint64>(qint64(std::ceil(top / pitch)), 0);
    const qint64 lastFull =
        std::min<qint64>(qint64(std::floor((bottom - cellHeight) / pitch)), rows - 1);
    if (cellsFitAcross && firstFull <= lastFull)
        result.fullyVisibleRows = {firstFull, lastFull};
    else
        result.fullyVisibleRows = {firstRow, firstRow};

    const qint64 firstIndex = firstRow * columns;
    // Stops at the final cell when the last visible row is short.
    const qint64 lastIndex = std::min(count - 1, (lastRow + 1) * columns - 1);
    // The range runs from the first visible cell's time to the end of the last one, (index + 1) /
    // density, clamped to 0 … duration with upper never below lower. Cells 8 … 15 at density 2
    // give 4 s … 8 s.
    const double lower = std::max(std::min(double(firstIndex) / density, duration), 0.0);
    const double upper = std::max(std::min(double(lastIndex + 1) / density, duration), lower);
    result.timeRange = {lower, upper};
    return result;
}

} // namespace kf
