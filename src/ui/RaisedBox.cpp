#include "ui/RaisedBox.h"

#include "ui/AppPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace kf {

RaisedBox::RaisedBox(qreal cornerRadius, QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius) {}

void RaisedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Read at every paint, so the fill follows the appearance without further bookkeeping.
    const QColor fill = AppPalette::matching(palette()).panelRaised;
    if (cornerRadius_ <= 0) {
        painter.fillRect(rect(), fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    painter.fillPath(shape, fill);
}

} // namespace kf
