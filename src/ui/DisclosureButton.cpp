/*
 * Paints a disclosure title by hand: a style-drawn arrow on the left, centred vertically, then the
 * text after a fixed gap, and a focus rectangle while the button has focus. Clicks and keyboard
 * activation come from QAbstractButton, while setExpanded only turns the arrow and repaints.
 */
#include "ui/DisclosureButton.h"

#include <QPainter>
#include <QStyleOption>

namespace kf {

namespace {

constexpr int kArrowSize = 9;
constexpr int kSpacing = 6;
constexpr int kVerticalPadding = 3;

} // namespace

DisclosureButton::DisclosureButton(const QString& title, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setAccessibleName(title);
    // Tab only, so that a mouse click does not take focus and leave the ring showing.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void DisclosureButton::setExpanded(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    update();
}

QSize DisclosureButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // The width is the arrow, the gap, the text and 4 spare pixels; the height is the taller of a
    // text line and the arrow, plus 3 pixels above and below.
    return {kArrowSize + kSpacing + metrics.horizontalAdvance(text()) + 4,
            std::max(metrics.height(), kArrowSize) + 2 * kVerticalPadding};
}

void DisclosureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(0, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    // Clearing the hover, pressed and focus states keeps the arrow looking the same in every
    // state.
    arrow.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
    style()->drawPrimitive(expanded_ ? QStyle::PE_IndicatorArrowDown
                                     : QStyle::PE_IndicatorArrowRight,
                           &arrow, &painter, this);

    const QRect title = rect().adjusted(kArrowSize + kSpacing, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect ring;
        ring.initFrom(this);
        ring.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
    }
}

} // namespace kf
