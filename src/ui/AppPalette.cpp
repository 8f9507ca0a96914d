#include "ui/AppPalette.h"

#include <QGuiApplication>

namespace kf {

namespace {

QColor grey(int level, qreal alpha = 1.0) {
    QColor color(level, level, level);
    color.setAlphaF(float(alpha));
    return color;
}

// The accent of "on" controls and selections: the platform blue of controls, a little lighter
// on dark backgrounds.
QColor controlAccent(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? QColor(10, 132, 255) : QColor(0, 122, 255);
}

} // namespace

AppPalette AppPalette::forScheme(ColorScheme scheme) {
    const QColor accent = QColor::fromRgbF(0.9f, 0.5f, 0.2f, 1.0f);
    if (scheme == ColorScheme::dark)
        return {grey(26), grey(38), grey(18), grey(255), grey(255, 0.65), accent};
    return {grey(244), grey(230), grey(210), grey(30), grey(90), accent};
}

ColorScheme AppPalette::schemeOf(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? ColorScheme::dark
                                                                               : ColorScheme::light;
}

AppPalette AppPalette::current() {
    return matching(QGuiApplication::palette());
}

QPalette AppPalette::toQPalette(ColorScheme scheme) const {
    const bool dark = scheme == ColorScheme::dark;
    const QColor button = dark ? grey(52) : grey(236);
    // Text fields and menus sit a little above the panels in the dark scheme, as Fusion draws
    // menu separators a shade darker than the window colour.
    const QColor base = dark ? grey(40) : grey(255);
    const QColor accent = controlAccent(scheme);

    QPalette palette(button, panelBackground);
    palette.setColor(QPalette::Window, panelBackground);
    palette.setColor(QPalette::WindowText, textPrimary);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, panelRaised);
    palette.setColor(QPalette::Text, textPrimary);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, textPrimary);
    palette.setColor(QPalette::BrightText, dark ? grey(255) : grey(0));
    // A hint, not a value: well below typed text, about halfway from the field's ground to it.
    palette.setColor(QPalette::PlaceholderText, dark ? grey(255, 0.4) : grey(30, 0.45));
    palette.setColor(QPalette::ToolTipBase, panelRaised);
    palette.setColor(QPalette::ToolTipText, textPrimary);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, grey(255));
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::LinkVisited, accent.darker(120));
    // Fusion draws bevels and frames from these.
    palette.setColor(QPalette::Light, dark ? grey(70) : grey(255));
    palette.setColor(QPalette::Midlight, dark ? grey(60) : grey(245));
    palette.setColor(QPalette::Mid, dark ? grey(44) : grey(200));
    palette.setColor(QPalette::Dark, dark ? grey(14) : grey(160));
    palette.setColor(QPalette::Shadow, grey(0));

    // Dimmed, yet 3:1 against the panels and the raised bars.
    const QColor dimmed = dark ? grey(255, 0.45) : grey(30, 0.55);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, dark ? grey(70) : grey(190));
    return palette;
}

} // namespace kf
