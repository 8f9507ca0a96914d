/*
 * Draws strip pictures fitted and centred in their cells: a picture not yet in the pixmap cache is
 * drawn at once with a nearest-pixel scale and queued in pending_, and smoothSome, run from a
 * zero-interval single-shot timer, smooth-scales queued pictures into the cache and emits smoothed
 * so the owner repaints and draws them from the cache. Each queued entry carries the repaint
 * counter current when it was asked for, and smoothSome drops entries from older repaints, so
 * beginRepaint has to be called before each repaint's draws.
 */
#include "strip/widgets/CellPictures.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace kf {

namespace {

// The image's own cache key plus the target pixel size: the same image at two sizes is cached
// twice, and asking again for a queued one replaces its pending_ entry rather than adding another.
QString cacheKey(const QImage& image, const QSize& pixels) {
    return QStringLiteral("kf-strip-%1-%2x%3")
        .arg(image.cacheKey())
        .arg(pixels.width())
        .arg(pixels.height());
}

} // namespace

// Example: a 1920×1080 image in a cell at (0, 0, 160, 120) scales to 160×90 and is placed at (0,
// 15, 160, 90). An empty image or cell gives an empty rectangle at the cell's corner.
QRectF CellPictures::fitted(const QSize& image, const QRectF& cell) {
    if (image.isEmpty() || cell.isEmpty())
        return {cell.topLeft(), QSizeF()};
    const QSizeF size = QSizeF(image).scaled(cell.size(), Qt::KeepAspectRatio);
    return {cell.x() + (cell.width() - size.width()) / 2,
            cell.y() + (cell.height() - size.height()) / 2, size.width(), size.height()};
}

CellPictures::CellPictures(QObject* parent) : QObject(parent) {
    // A strip of several screens' worth of thumbnails: keep their scaled pictures around.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &CellPictures::smoothSome);
}

void CellPictures::draw(QPainter& painter, const QImage& image, const QRectF& rect,
                        qreal pixelRatio) {
    const QRectF place = fitted(image.size(), rect);
    const QSize pixels(int(std::lround(place.width() * pixelRatio)),
                       int(std::lround(place.height() * pixelRatio)));
    // A very thin placement can round to zero pixels; nothing is drawn or queued then.
    if (pixels.isEmpty() || image.isNull())
        return;
    const QString key = cacheKey(image, pixels);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        pixmap.setDevicePixelRatio(pixelRatio);
        painter.drawPixmap(place.topLeft(), pixmap);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // The coarse draw turns smoothing off for itself only and puts the painter's hint back.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(place, image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    pending_.insert(key, {image, pixels, repaint_});
    idle_.start();
}

void CellPictures::smoothSome() {
    QElapsedTimer spent;
    spent.start();
    bool done = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->repaint != repaint_) {
            it = pending_.erase(it);
            continue;
        }
        // The budget is checked only after one picture has been scaled, so each turn scales at
        // least one and the queue always shrinks; stale entries met before the break are dropped
        // without scaling.
        if (done && spent.elapsed() >= smoothingBudgetMs)
            break;
        QPixmapCache::insert(it.key(),
                             QPixmap::fromImage(it->image.scaled(it->pixels, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
        it = pending_.erase(it);
        done = true;
    }
    // Whatever is left waits for the next idle turn.
    if (!pending_.isEmpty())
        idle_.start();
    if (done)
        Q_EMIT smoothed();
}

} // namespace kf
