#pragma once

#include "extraction/OverlaySettings.h"

#include <QRectF>
#include <QSizeF>

namespace kf {

// Where the live time label sits over the player: in the picture, not in the letterbox
// around it, at the same proportions as the label burned into exported frames.
struct OverlayPreviewLayout {
    QRectF picture;      // the video fitted into the player area, aspect ratio kept
    double fontSize = 0; // picture height × the overlay's font percent
    double padding = 0;  // 0.4 × the font size, from the picture's edges

    // The rectangle a video of aspect `aspect` (width ÷ height) takes when fitted, centred, into
    // `area`; empty for an empty area or an aspect that is not positive.
    static QRectF fittedRect(const QRectF& area, double aspect);

    static OverlayPreviewLayout compute(const QRectF& area, double videoWidth, double videoHeight,
                                        double fontPercent);

    // The text's box of size `textSize` in the picture's corner named by `position`.
    QRectF textRect(const QSizeF& textSize, OverlayPosition position) const;
};

} // namespace kf
