/*
 * Overlays its owner with an accent-coloured rectangle that shows only while the owner has focus
 * that arrived from the keyboard. An event filter on the owner records how focus came in and calls
 * follow(). follow() sizes the frame to the owner, raises it above the owner's children and sets
 * its visibility.
 */
#include "ui/KeyboardFocusFrame.h"

#include "ui/AppPalette.h"

#include <QFocusEvent>
#include <QPainter>

namespace kf {

KeyboardFocusFrame::KeyboardFocusFrame(QWidget& owner) : QWidget(&owner), owner_(&owner) {
    setObjectName(QStringLiteral("keyboardFocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    owner.installEventFilter(this);
    follow();
}

bool KeyboardFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                // Tab, Backtab and shortcuts count as keyboard, while a mouse click clears the
                // flag, so clicking into the owner hides the frame.
                fromKeyboard_ = true;
                break;
            case Qt::MouseFocusReason:
                fromKeyboard_ = false;
                break;
            default:
                // The window coming back, or a focus handed over by the program: as it was.
                break;
            }
            follow();
            break;
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::ChildAdded:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeyboardFocusFrame::follow() {
    if (!owner_)
        return;
    setGeometry(owner_->rect());
    // Children added later would cover the frame.
    raise();
    setVisible(owner_->hasFocus() && fromKeyboard_);
}

void KeyboardFocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(AppPalette::matching(palette()).appAccent, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen width so that the whole stroke stays inside the widget instead of
    // being clipped at its edges.
    const double inset = lineWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace kf
