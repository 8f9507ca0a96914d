#include "strip/widgets/CellPictures.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace kf {

namespace {

// The part of a bitmap that fills a cell of `target`'s shape: the whole height or width, the
// excess cropped equally on both sides.
QRectF croppedSource(const QSize& image, const QSizeF& target) {
    const double imageAspect = double(image.width()) / image.height();
    const double targetAspect = target.width() / target.height();
    if (imageAspect > targetAspect) {
        const double width = image.height() * targetAspect;
        return {(image.width() - width) / 2, 0, width, double(image.height())};
    }
    const double height = image.width() / targetAspect;
    return {0, (image.height() - height) / 2, double(image.width()), height};
}

QString cacheKey(const QImage& image, const QSize& pixels) {
    return QStringLiteral("kf-strip-%1-%2x%3")
        .arg(image.cacheKey())
        .arg(pixels.width())
        .arg(pixels.height());
}

} // namespace

CellPictures::CellPictures(QObject* parent) : QObject(parent) {
    // A strip of several screens' worth of thumbnails: keep their scaled pictures around.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &CellPictures::smoothSome);
}

void CellPictures::draw(QPainter& painter, const QImage& image, const QRectF& rect,
                        qreal pixelRatio) {
    const QSize pixels(int(std::lround(rect.width() * pixelRatio)),
                       int(std::lround(rect.height() * pixelRatio)));
    if (pixels.isEmpty() || image.isNull())
        return;
    const QString key = cacheKey(image, pixels);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        pixmap.setDevicePixelRatio(pixelRatio);
        painter.drawPixmap(rect.topLeft(), pixmap);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect, image, croppedSource(image.size(), QSizeF(pixels)));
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
        if (done && spent.elapsed() >= smoothingBudgetMs)
            break;
        const QRectF source = croppedSource(it->image.size(), QSizeF(it->pixels));
        QPixmapCache::insert(it.key(),
                             QPixmap::fromImage(it->image.copy(source.toAlignedRect())
                                                    .scaled(it->pixels, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation)));
        it = pending_.erase(it);
        done = true;
    }
    if (!pending_.isEmpty())
        idle_.start();
    if (done)
        Q_EMIT smoothed();
}

} // namespace kf
