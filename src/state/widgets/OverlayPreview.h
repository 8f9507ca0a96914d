#pragma once

#include "extraction/OverlaySettings.h"
#include "state/widgets/OverlayPreviewLayout.h"

#include <QPointer>
#include <QWidget>

namespace kf {

// The live time label over the player's picture: the text the export burns into the frame shown,
// in its font, at its size relative to the picture, in its style (outline or backdrop) in the
// overlay's corner, cut off at the picture's edges as the exported frame cuts it. It lies over
// `picture` (kept on its geometry), draws nothing while the overlay is off or the video size is
// unknown, and lets every mouse event through to the player.
class OverlayPreview : public QWidget {
    Q_OBJECT
public:
    explicit OverlayPreview(QWidget& picture);

    void setOverlay(const OverlaySettings& overlay);
    // The upright display size of the video; 0 × 0 while none is known.
    void setVideoSize(double width, double height);
    void setText(const QString& text);

    // The label shown: the export's own text for the frame on screen.
    const QString& text() const { return text_; }
    bool isShowingLabel() const;
    OverlayPreviewLayout layout() const;
    // Where the label is drawn, in this widget's coordinates; empty while nothing is drawn.
    QRectF labelRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followPicture();

    QPointer<QWidget> picture_;
    OverlaySettings overlay_;
    double videoWidth_ = 0;
    double videoHeight_ = 0;
    QString text_;
};

} // namespace kf
