#pragma once

#include "OverlaySettings.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <QString>

namespace kf {

// Font sizes here are in pixels of the image, and the face is the embedded overlay font
// (bold, fixed-width digits), so a stamped frame looks the same on every machine.
// Everything below needs a QGuiApplication to exist and may run on any thread.

// The text as an outline at fontSize pixels, its line box's top-left corner at (0, 0).
// Empty without a QGuiApplication or for a size that is not positive and finite.
QPainterPath overlayTextPath(const QString& text, double fontSize);

// The line box of the text: advance width × (ascent + descent).
QSizeF overlayTextSize(const QString& text, double fontSize);

// Draws the label with its line box's top-left corner at `at`: white text with a black outline 3 %
// of the font size thick, or for a backdrop white text on a box of black at 60 % opacity reaching
// 0.2 × the font size beyond the line box, its corners rounded. The export and the player's
// preview both draw with this, so the preview is the label.
void paintOverlayLabel(QPainter& painter, const QString& text, QPointF at, double fontSize,
                       OverlayStyle style);

// A copy of the image with the text burned into one corner as paintOverlayLabel draws it, its
// line box a margin of 0.4 × the font size from both edges. Text that does not fit is clipped by
// the image edges, never moved.
// The result is Format_RGBA8888 (straight alpha, bytes in R, G, B, A order as the
// encoders take them), or Format_RGBA64 for a 16-bit image, in sRGB; a source in another
// colour space is converted.
// Never fails: a null image, a size that is not positive and finite, or a missing
// QGuiApplication give back the image unchanged.
QImage renderOverlay(const QImage& image, const QString& text, OverlayPosition position,
                     double fontSize, OverlayStyle style = OverlayStyle::outline);

} // namespace kf
