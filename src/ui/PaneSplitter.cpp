/*
 * Swaps in handles that paint the window colour over their whole five-pixel width and one
 * Mid-coloured line of one pixel along their centre, so the divider looks thin but stays easy to
 * grab.
 */
#include "ui/PaneSplitter.h"

#include <QPainter>

namespace kf {

namespace {

class DividerHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        QRect line = rect();
        // Horizontal splitters place panes side by side, so their divider is a vertical line in
        // the centre column.
        if (orientation() == Qt::Horizontal)
            line = QRect(line.center().x(), line.top(), 1, line.height());
        else
            line = QRect(line.left(), line.center().y(), line.width(), 1);
        painter.fillRect(line, palette().color(QPalette::Mid));
    }
};

} // namespace

PaneSplitter::PaneSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(5);
}

QSplitterHandle* PaneSplitter::createHandle() {
    return new DividerHandle(orientation(), this);
}

} // namespace kf
