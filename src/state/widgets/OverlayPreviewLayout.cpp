/*
 * Fits the video's aspect ratio into the player area, then sizes the label's font and padding from
 * the fitted picture's height and places a text box of a given size in one of the picture's
 * corners.
 */
#include "state/widgets/OverlayPreviewLayout.h"

#include <cmath>

namespace kf {

namespace {

constexpr double kPaddingFraction = 0.4;

} // namespace

QRectF OverlayPreviewLayout::fittedRect(const QRectF& area, double aspect) {
    const double w = area.width();
    const double h = area.height();
    // The negated comparison also rejects a NaN aspect.
    if (w <= 0 || h <= 0 || !(aspect > 0) || !std::isfinite(aspect))
        return {};
    // Example: a 400×200 area (ratio 2) and aspect 1.5 give a 300-wide, full-height rectangle
    // starting at left + 50; aspect 4 instead gives a full-width, 100-high one starting at top +
    // 50.
    if (aspect < w / h) {
        const double width = aspect * h;
        return {area.left() + (w - width) / 2, area.top(), width, h};
    }
    const double height = w / aspect;
    return {area.left(), area.top() + (h - height) / 2, w, height};
}

OverlayPreviewLayout OverlayPreviewLayout::compute(const QRectF& area, double videoWidth,
                                                   double videoHeight, double fontPercent) {
    OverlayPreviewLayout layout;
    if (videoWidth < 1 || videoHeight < 1)
        return layout;
    layout.picture = fittedRect(area, videoWidth / videoHeight);
    // fontPercent is used as a fraction: 0.05 on a picture 300 high gives font size 15 and padding
    // 6.
    layout.fontSize = layout.picture.height() * fontPercent;
    layout.padding = kPaddingFraction * layout.fontSize;
    return layout;
}

QRectF OverlayPreviewLayout::textRect(const QSizeF& textSize, OverlayPosition position) const {
    const bool left =
        position == OverlayPosition::bottomLeft || position == OverlayPosition::topLeft;
    const bool top = position == OverlayPosition::topLeft || position == OverlayPosition::topRight;
    // Any position not on the left is placed on the right, and any not at the top is placed at the
    // bottom.
    const double x = left ? picture.left() + padding : picture.right() - padding - textSize.width();
    const double y = top ? picture.top() + padding : picture.bottom() - padding - textSize.height();
    return {QPointF(x, y), textSize};
}

} // namespace kf
