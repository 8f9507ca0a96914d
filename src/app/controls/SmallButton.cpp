#include "app/controls/SmallButton.h"

#include "app/AppPalette.h"

#include <QEvent>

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
