#include "ui/PaneLabel.h"

#include "ui/AppPalette.h"

#include <QEvent>

namespace kf {

namespace {

// Pixel sizes: the pane's measures are in pixels throughout, and text set in points would grow
// with the screen's DPI while the paddings around it do not.
// The body style keeps the application's font.
int pixelSize(PaneLabel::Style style) {
    switch (style) {
    case PaneLabel::Style::header:
    case PaneLabel::Style::footnote:
        return 10;
    case PaneLabel::Style::title:
        return 15;
    case PaneLabel::Style::readout:
        return 13;
    case PaneLabel::Style::caption:
        return 11;
    case PaneLabel::Style::callout:
        return 12;
    case PaneLabel::Style::body:
        break;
    }
    return 0;
}

} // namespace

PaneLabel::PaneLabel(const QString& text, Style style, Tone tone, QWidget* parent)
    : QLabel(text, parent), tone_(tone) {
    QFont styled = font();
    if (const int pixels = pixelSize(style))
        styled.setPixelSize(pixels);
    if (style == Style::header) {
        styled.setWeight(QFont::DemiBold);
        styled.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    }
    if (style == Style::readout)
        styled.setWeight(QFont::Light);
    setFont(styled);
    applyTone();
}

void PaneLabel::setTone(Tone tone) {
    if (tone_ == tone)
        return;
    tone_ = tone;
    applyTone();
}

void PaneLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Setting the same colour again is a no-op for Qt, so this settles after one round.
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void PaneLabel::applyTone() {
    const AppPalette colours = AppPalette::matching(palette());
    setTextColour(*this, tone_ == Tone::primary ? colours.textPrimary : colours.textSecondary);
}

PaneLabel* sectionHeader(const QString& title) {
    return new PaneLabel(title.toUpper(), PaneLabel::Style::header, PaneLabel::Tone::secondary);
}

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget.setPalette(palette);
}

} // namespace kf
