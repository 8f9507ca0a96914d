/*
 * Plans which moments a contact sheet samples, works out the grid's geometry from the sheet width
 * and the picture's aspect, and paints the sheet. planContactSheet yields the times together with
 * the column and row counts. ContactSheetLayout::of turns those counts into pixel sizes. tileRect
 * and labelRect place cell i in row-major order, and drawContactSheet paints the header and then
 * each cell at those rectangles.
 */
#include "ContactSheet.h"

#include "Overlay.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// Used only when the sampling gives neither rows nor an interval.
constexpr int defaultRows = 8;

const QColor background(0x1c, 0x1c, 0x1e);
const QColor missingPicture(0x3a, 0x3a, 0x3c);
const QColor labelColour(0xd8, 0xd8, 0xdc);
const QColor headerColour(Qt::white);

// The text is always centred vertically, and centred horizontally only with AlignHCenter. The clip
// cuts off text wider than the box, and save/restore keeps the clip and translation from leaking
// into later drawing.
void drawText(QPainter& painter, const QString& text, double fontSize, const QRect& box,
              const QColor& colour, Qt::Alignment alignment) {
    const QSizeF size = overlayTextSize(text, fontSize);
    const double x =
        alignment & Qt::AlignHCenter ? box.x() + (box.width() - size.width()) / 2 : box.x();
    const double y = box.y() + (box.height() - size.height()) / 2;
    painter.save();
    painter.setClipRect(box);
    painter.translate(x, y);
    painter.fillPath(overlayTextPath(text, fontSize), colour);
    painter.restore();
}

} // namespace

ContactSheetPlan planContactSheet(double duration, const ContactSheetSampling& sampling) {
    ContactSheetPlan plan;
    plan.columns = std::max(sampling.columns, 1);
    // A non-finite, zero or negative duration is treated as unknown (0).
    const double length = std::isfinite(duration) && duration > 0 ? duration : 0;
    if (sampling.everySeconds) {
        const double every = *sampling.everySeconds;
        // Time 0 is always taken, even for length 0. Later times are i×every while they stay below
        // the length, so length 10 with every 3 gives 0, 3, 6, 9. Multiplying rather than summing
        // keeps rounding from building up.
        for (qint64 i = 0;; ++i) {
            const double t = double(i) * every;
            if (i > 0 && !(t < length))
                break;
            plan.times.push_back(MediaTime::fromSeconds(t, 1000));
        }
        plan.tolerance = MediaTime::fromSeconds(every / 2, 1000);
        // Ceiling division: 4 times in 6 columns give 1 row, and 13 give 3.
        plan.rows =
            int((plan.times.size() + std::size_t(plan.columns) - 1) / std::size_t(plan.columns));
        return plan;
    }
    // The interval branch has returned already, so rows only apply here, and never fewer than 1.
    plan.rows = std::max(sampling.rows.value_or(defaultRows), 1);
    const int count = plan.columns * plan.rows;
    // With no known length there is one frame at zero and one row, but the column count is kept.
    if (length <= 0) {
        plan.times.push_back(MediaTime::zero());
        plan.rows = 1;
        plan.tolerance = MediaTime::zero();
        return plan;
    }
    // Each time sits mid-share: 60 s over 6×8 = 48 gives spacing 1.25, so times run from 0.625 to
    // 59.375.
    const double spacing = length / count;
    for (int i = 0; i < count; ++i)
        plan.times.push_back(MediaTime::fromSeconds((i + 0.5) * spacing, 1000));
    plan.tolerance = MediaTime::fromSeconds(spacing / 2, 1000);
    return plan;
}

// Worked example for width 1920, 6 columns, 8 rows and an unknown aspect. The gap is 8 and the
// tiles are 310×174. The label font is about 17.2 with a 28-pixel line, the header is 47 pixels,
// and the height is 47 + 8×(174+28+8) = 1727.
ContactSheetLayout ContactSheetLayout::of(int width, int columns, int rows, QSize pictureSize) {
    ContactSheetLayout layout;
    layout.width = width;
    layout.columns = std::max(columns, 1);
    layout.rows = std::max(rows, 1);
    // The gap grows with width but never drops below 4; width 600 gives round(2.5) = 3, which is
    // raised to 4.
    layout.gap = std::max(4, int(std::lround(width / 240.0)));
    // Integer division leaves spare pixels at the right edge: 1920 − 56 = 1864, and 6×310 = 1860,
    // leaving 4.
    const int tileWidth = std::max(1, (width - (layout.columns + 1) * layout.gap) / layout.columns);
    // Falls back to a 16:9 picture when either side is unknown.
    const double aspect = pictureSize.width() > 0 && pictureSize.height() > 0
                              ? double(pictureSize.height()) / pictureSize.width()
                              : 9.0 / 16.0;
    layout.tileSize = QSize(tileWidth, std::max(1, int(std::lround(tileWidth * aspect))));
    layout.labelFontSize = std::clamp(tileWidth / 18.0, 9.0, 28.0);
    layout.labelHeight = int(std::ceil(layout.labelFontSize * 1.6));
    layout.headerFontSize = std::clamp(width / 90.0, 11.0, 32.0);
    layout.headerHeight = int(std::ceil(layout.headerFontSize * 2.2));
    layout.height = layout.headerHeight +
                    layout.rows * (layout.tileSize.height() + layout.labelHeight + layout.gap);
    return layout;
}

QRect ContactSheetLayout::tileRect(int index) const {
    // Row-major order: index 7 with 6 columns is column 1 in row 1.
    const int column = index % columns;
    const int row = index / columns;
    return {gap + column * (tileSize.width() + gap),
            headerHeight + row * (tileSize.height() + labelHeight + gap), tileSize.width(),
            tileSize.height()};
}

QRect ContactSheetLayout::labelRect(int index) const {
    const QRect tile = tileRect(index);
    // QRect::bottom() is top + height − 1, so the +1 starts the label just under the tile.
    return {tile.left(), tile.bottom() + 1, tile.width(), labelHeight};
}

QImage drawContactSheet(const ContactSheetLayout& layout, const QString& header,
                        const std::vector<ContactSheetCell>& cells) {
    QImage sheet(layout.width, layout.height, QImage::Format_RGB32);
    sheet.setColorSpace(QColorSpace::SRgb);
    sheet.fill(background);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawText(painter, header, layout.headerFontSize,
             QRect(layout.gap, 0, layout.width - 2 * layout.gap, layout.headerHeight), headerColour,
             Qt::AlignLeft);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int index = int(i);
        const QRect tile = layout.tileRect(index);
        const QImage& picture = cells[i].picture;
        // A missing picture gets a filled placeholder, and its label is still drawn below.
        if (picture.isNull()) {
            painter.fillRect(tile, missingPicture);
        } else {
            // Fitted inside the tile, aspect kept; a picture of another shape is centred.
            QSize fitted = picture.size().scaled(tile.size(), Qt::KeepAspectRatio);
            // Guards against a very thin picture scaling to zero width or height.
            fitted = fitted.expandedTo(QSize(1, 1));
            const QRect target(tile.x() + (tile.width() - fitted.width()) / 2,
                               tile.y() + (tile.height() - fitted.height()) / 2, fitted.width(),
                               fitted.height());
            painter.drawImage(target, picture);
        }
        drawText(painter, cells[i].label, layout.labelFontSize, layout.labelRect(index),
                 labelColour, Qt::AlignHCenter);
    }
    // Painting is finished before the image is returned, while the painter is still attached to
    // it.
    painter.end();
    return sheet;
}

} // namespace kf
