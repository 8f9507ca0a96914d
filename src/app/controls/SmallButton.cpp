#include "app/controls/SmallButton.h"

#include "app/AppPalette.h"

#include <QEvent>

namespace kf {

namespace {

constexpr int horizontalPadding = 7;
// How much of the accent shows through an accent-tinted face.
constexpr float accentFaceTint = 0.18f;

QColor mixed(const QColor& base, const QColor& tint, float amount) {
    return QColor::fromRgbF(base.redF() + (tint.redF() - base.redF()) * amount,
                            base.greenF() + (tint.greenF() - base.greenF()) * amount,
                            base.blueF() + (tint.blueF() - base.blueF()) * amount);
}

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
    const bool dark = AppPalette::schemeOf(inherited) == ColorScheme::dark;
    QPalette own = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor accent = inherited.color(group, QPalette::Highlight);
        const QColor face = inherited.color(group, QPalette::Button);
        QColor label = inherited.color(group, QPalette::ButtonText);
        if (tint_ == Tint::accent)
            // On a dark face the accent itself is too dim to read.
            label = dark ? accent.lighter(160) : accent;
        else if (tint_ == Tint::secondary)
            label = AppPalette::matching(inherited).textSecondary;
        own.setColor(group, QPalette::ButtonText, label);
        own.setColor(group, QPalette::Button,
                     tint_ == Tint::accent ? mixed(face, accent, accentFaceTint) : face);
    }
    setPalette(own);
}

} // namespace kf
