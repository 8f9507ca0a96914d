/*
 * Gives the About window its icon: the application's window icon when one is set. Otherwise it
 * draws a placeholder at 48, 96 and 192 pixels, so QIcon can pick the size nearest to each
 * request.
 */
#include "about/widgets/ProgramIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace kf {

namespace {

QPixmap placeholder(const QColor& accent, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    // The tile is inset by 4% on each side with corners of 20%. At 96 px that is an 88.32 px
    // square at 3.84 with a radius of 19.2.
    painter.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
    // A single film frame: a white outline with sprocket holes along both long sides.
    const QRectF frame(s * 0.22, s * 0.3, s * 0.56, s * 0.4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, s * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(frame, s * 0.04, s * 0.04);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) {
        // The four holes start at 0.28, 0.41, 0.54 and 0.67 of the size. The last ends at 0.73,
        // inside the frame's right edge at 0.78.
        const qreal x = frame.left() + s * 0.06 + i * s * 0.13;
        // The hole rows span 0.2 to 0.25 and 0.75 to 0.8, just outside the frame's top edge at 0.3
        // and bottom edge at 0.7.
        painter.drawRect(QRectF(x, s * 0.2, s * 0.06, s * 0.05));
        painter.drawRect(QRectF(x, s * 0.75, s * 0.06, s * 0.05));
    }
    return pixmap;
}

} // namespace

QIcon programIcon(const QColor& accent) {
    const QIcon own = QGuiApplication::windowIcon();
    if (!own.isNull())
        return own;
    QIcon drawn;
    for (int size : {48, 96, 192})
        drawn.addPixmap(placeholder(accent, size));
    return drawn;
}

} // namespace kf
