#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>

class QPainter;
class QRectF;

namespace kf {

// The strip's pictures at the size of their cells. A picture is smooth-scaled once and then
// drawn from the pixmap cache. One not yet scaled is drawn at once with a quick nearest-pixel
// scale, and its smooth form is made between events a few at a time, so that a repaint after a
// jump, when every picture on screen is new, never waits for a screenful of smooth scaling.
class CellPictures : public QObject {
    Q_OBJECT
public:
    explicit CellPictures(QObject* parent = nullptr);

    // Marks the start of a repaint: pictures asked for by earlier repaints and no longer on
    // screen are not smoothed any more.
    void beginRepaint() { ++repaint_; }
    // Draws the whole of `image` as large as it fits in `rect`, centred: a picture of another
    // shape than the cell (portrait, 4:3) leaves bars on two sides, which are the caller's to
    // fill.
    void draw(QPainter& painter, const QImage& image, const QRectF& rect, qreal pixelRatio);
    // Where the whole of a picture of size `image` lies in `cell`.
    static QRectF fitted(const QSize& image, const QRectF& cell);
    bool hasPending() const { return !pending_.isEmpty(); }

    // Time spent on smooth scaling in one turn of the event loop.
    static constexpr int smoothingBudgetMs = 1;

Q_SIGNALS:
    // Some pictures drawn coarsely now have their smooth form: repaint to show it.
    void smoothed();

private:
    struct Pending {
        QImage image;
        QSize pixels;
        quint64 repaint = 0;
    };
    void smoothSome();

    QHash<QString, Pending> pending_;
    quint64 repaint_ = 0;
    QTimer idle_;
};

} // namespace kf
