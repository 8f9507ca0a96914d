#include "ui/SmallButton.h"

#include "ui/AppPalette.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace kf {

namespace {

constexpr int horizontalPadding = 7;
} // namespace

SmallButton::SmallButton(const QString& title, QWidget* parent) : QPushButton(title, parent) {
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
}

void SmallButton::setTint(Tint tint) {
    if (tint_ == tint)
        return;
    tint_ = tint;
    applyTint();
}

QSize SmallButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * horizontalPadding,
            QPushButton::sizeHint().height()};
}

void SmallButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // Setting the same colours again is a no-op for Qt, so this settles after one round.
    if (event->type() == QEvent::PaletteChange && tint_ != Tint::none)
        applyTint();
}

void SmallButton::paintEvent(QPaintEvent* event) {
    if (tint_ != Tint::accent) {
        QPushButton::paintEvent(event);
        return;
    }
    // Flat: the style's bevel would lighten the accent until the chip no longer stands out.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.55);
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(QColor(0, 0, 0, 64), 1));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(face, 3, 3);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only a focus reached from the keyboard is shown, as the style does for other buttons.
    if ((option.state & QStyle::State_HasFocus) &&
        (option.state & QStyle::State_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(2, 2, -2, -2), 2, 2);
    }
}

void SmallButton::applyTint() {
    // The untinted colours come from the palette this button inherits, not from its own.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    QPalette own = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QColor face = inherited.color(group, QPalette::Button);
        QColor label = inherited.color(group, QPalette::ButtonText);
        if (tint_ == Tint::accent) {
            // The chosen chip is filled like the selected segment of a choice, so that it reads
            // as chosen at a glance in either scheme.
            face = inherited.color(group, QPalette::Highlight);
            label = inherited.color(group, QPalette::HighlightedText);
        } else if (tint_ == Tint::secondary) {
            label = AppPalette::matching(inherited).textSecondary;
        }
        own.setColor(group, QPalette::ButtonText, label);
        own.setColor(group, QPalette::Button, face);
    }
    setPalette(own);
}

} // namespace kf
