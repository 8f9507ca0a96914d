#pragma once

#include "app/ColorSchemeSource.h"

#include <QColor>
#include <QPalette>

namespace kf {

// The six named colours every pane draws with, resolved for one colour scheme.
struct AppPalette {
    QColor panelBackground; // pane backgrounds
    QColor panelRaised;     // footer bars, list rows
    QColor wellBackground;  // recessed fills such as thumbnail placeholders
    QColor textPrimary;
    QColor textSecondary; // captions, labels, section headers
    QColor appAccent;     // brand accent, the same in both schemes

    static AppPalette forScheme(ColorScheme scheme);

    // The scheme a Qt palette was made for: dark when its window colour is dark. Widgets use
    // this through matching() so that their colours follow whatever palette they were given.
    static ColorScheme schemeOf(const QPalette& palette);
    static AppPalette matching(const QPalette& palette) { return forScheme(schemeOf(palette)); }
    // The colours of the palette now applied to the whole application.
    static AppPalette current();

    // A complete palette for the Fusion style built on these colours.
    QPalette toQPalette(ColorScheme scheme) const;

    friend bool operator==(const AppPalette&, const AppPalette&) = default;
};

} // namespace kf
