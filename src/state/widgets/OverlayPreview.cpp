/*
 * Draws the time label in a sibling widget laid over the picture, which follows the picture's
 * moves, resizes, shows and hides through an event filter. The setters store the overlay settings,
 * video size and text, and repaint only when a value changes. Each paint recomputes the layout
 * from this widget's rectangle, so the label's size and corner track the picture's fitted area,
 * and drawing is clipped to that area.
 */
#include "state/widgets/OverlayPreview.h"

#include "extraction/Overlay.h"

#include <QEvent>
#include <QPainter>

namespace kf {

OverlayPreview::OverlayPreview(QWidget& picture)
    : QWidget(picture.parentWidget()), picture_(&picture) {
    setObjectName(QStringLiteral("overlayPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    picture.installEventFilter(this);
    // Takes the picture's geometry and visibility at once instead of waiting for the picture's
    // first event.
    followPicture();
}

void OverlayPreview::setOverlay(const OverlaySettings& overlay) {
    if (overlay == overlay_)
        return;
    overlay_ = overlay;
    update();
}

void OverlayPreview::setVideoSize(double width, double height) {
    if (width == videoWidth_ && height == videoHeight_)
        return;
    videoWidth_ = width;
    videoHeight_ = height;
    update();
}

void OverlayPreview::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // A new text changes nothing visible while the overlay is off, so no repaint is asked for.
    if (overlay_.enabled)
        update();
}

bool OverlayPreview::isShowingLabel() const {
    return overlay_.enabled && videoWidth_ >= 1 && videoHeight_ >= 1 && !text_.isEmpty();
}

OverlayPreviewLayout OverlayPreview::layout() const {
    return OverlayPreviewLayout::compute(QRectF(rect()), videoWidth_, videoHeight_,
                                         overlay_.fontPercent);
}

QRectF OverlayPreview::labelRect() const {
    if (!isShowingLabel())
        return {};
    const OverlayPreviewLayout geometry = layout();
    return geometry.textRect(overlayTextSize(text_, geometry.fontSize), overlay_.position);
}

bool OverlayPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            followPicture();
            break;
        default:
            break;
        }
    }
    // The event is never swallowed; the picture still handles it.
    return QWidget::eventFilter(watched, event);
}

void OverlayPreview::followPicture() {
    if (!picture_)
        return;
    setGeometry(picture_->geometry());
    // isVisibleTo the shared parent says whether the picture would be visible, whether or not the
    // parent itself is shown.
    setVisible(picture_->isVisibleTo(parentWidget()));
    // Raised each time so that it stays above the picture.
    raise();
}

void OverlayPreview::paintEvent(QPaintEvent*) {
    const QRectF box = labelRect();
    // labelRect is empty whenever isShowingLabel is false, which covers the overlay being off, an
    // unknown video size and empty text.
    if (box.isEmpty())
        return;
    const OverlayPreviewLayout geometry = layout();
    QPainter painter(this);
    // The exported frame ends at the picture's edges, and so does what is burned into it.
    painter.setClipRect(geometry.picture);
    paintOverlayLabel(painter, text_, box.topLeft(), geometry.fontSize, overlay_.style);
}

} // namespace kf
