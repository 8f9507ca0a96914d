/*
 * Paints one of three marks in a single colour into a transparent square pixmap sized for the
 * screen's pixel ratio; any other symbol name leaves it fully transparent. Coordinates are
 * fractions of the logical size, so each mark scales with `size`.
 */
#include "feedback/widgets/StatusMark.h"

#include <QPainter>
#include <QPainterPath>

namespace kf {

QPixmap statusMark(const QString& symbol, const QColor& colour, int size, qreal devicePixelRatio) {
    // The image has size × ratio device pixels but is drawn in logical units: 12 at ratio 2 gives
    // 24 by 24 pixels, painted as 12 by 12.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Size 12 gives 12/11 ≈ 1.09, which is raised to 1.2; size 44 gives 4.
    const qreal stroke = std::max(1.2, s / 11);
    if (symbol == QLatin1String("exclamationmark.triangle")) {
        QPainterPath triangle;
        triangle.moveTo(s / 2, s * 0.08);
        triangle.lineTo(s * 0.95, s * 0.9);
        triangle.lineTo(s * 0.05, s * 0.9);
        triangle.closeSubpath();
        painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(triangle);
        painter.drawLine(QPointF(s / 2, s * 0.38), QPointF(s / 2, s * 0.6));
        // With a round cap, the point becomes a dot as wide as the stroke.
        painter.drawPoint(QPointF(s / 2, s * 0.75));
    } else if (symbol == QLatin1String("exclamationmark.circle.fill")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // The half-pixel inset keeps the antialiased edge of the disc inside the pixmap.
        painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s / 2, s * 0.25), QPointF(s / 2, s * 0.55));
        painter.drawPoint(QPointF(s / 2, s * 0.74));
    } else if (symbol == QLatin1String("checkmark.circle.fill")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        QPainterPath tick;
        tick.moveTo(s * 0.28, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.68);
        tick.lineTo(s * 0.73, s * 0.35);
        // The tick uses s/11 with no 1.2 floor, unlike the other marks.
        painter.setPen(QPen(Qt::white, s / 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return pixmap;
}

} // namespace kf
