#include "strip/widgets/CellPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Alternate black and white pixels: a nearest-pixel scale keeps them pure, a smooth one
// averages them to grey.
QImage checkerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// A 4:3 picture whose top and bottom eighths are red: a 16:9 cell crops exactly those away.
QImage letterboxMarked() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 400; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
            image.setPixel(x, 299 - y, qRgb(255, 0, 0));
        }
    return image;
}

QImage drawn(CellPictures& pictures, const QImage& image, QSize cell) {
    QImage target(cell, QImage::Format_RGB32);
    target.fill(Qt::green);
    QPainter painter(&target);
    pictures.draw(painter, image, QRectF(QPointF(0, 0), QSizeF(cell)), 1.0);
    return target;
}

bool isGrey(QRgb pixel) {
    return qAbs(qRed(pixel) - 128) < 40 && qRed(pixel) == qGreen(pixel);
}

} // namespace

class TestCellPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstDrawIsQuickThenSmooth() {
        CellPictures pictures;
        const QImage image = checkerboard({480, 270});
        const QSize cell(240, 135);
        QSignalSpy smoothed(&pictures, &CellPictures::smoothed);

        pictures.beginRepaint();
        const QImage coarse = drawn(pictures, image, cell);
        QVERIFY(!isGrey(coarse.pixel(100, 60)));
        QVERIFY(pictures.hasPending());

        QVERIFY(smoothed.wait());
        pictures.beginRepaint();
        const QImage smooth = drawn(pictures, image, cell);
        QVERIFY(isGrey(smooth.pixel(100, 60)));
        QVERIFY(isGrey(smooth.pixel(239, 134)));
        QVERIFY(!pictures.hasPending());
    }

    void picturesNoLongerOnScreenAreNotSmoothed() {
        CellPictures pictures;
        const QImage gone = checkerboard({480, 270});
        const QImage shown = checkerboard({480, 270});
        QSignalSpy smoothed(&pictures, &CellPictures::smoothed);

        pictures.beginRepaint();
        drawn(pictures, gone, {240, 135});
        pictures.beginRepaint();
        drawn(pictures, shown, {240, 135});
        QVERIFY(smoothed.wait());
        QVERIFY(!pictures.hasPending());

        pictures.beginRepaint();
        QVERIFY(isGrey(drawn(pictures, shown, {240, 135}).pixel(50, 50)));
        QVERIFY(!isGrey(drawn(pictures, gone, {240, 135}).pixel(50, 50)));
    }

    void cropsToTheCellsShape() {
        CellPictures pictures;
        const QImage image = letterboxMarked();
        const QSize cell(320, 180);
        QSignalSpy smoothed(&pictures, &CellPictures::smoothed);
        const auto noRedRows = [&](const QImage& shot) {
            for (int y : {0, 1, 178, 179})
                for (int x : {0, 160, 319})
                    if (qRed(shot.pixel(x, y)) > 40 || qBlue(shot.pixel(x, y)) < 200)
                        return false;
            return true;
        };
        pictures.beginRepaint();
        QVERIFY(noRedRows(drawn(pictures, image, cell)));
        QVERIFY(smoothed.wait());
        pictures.beginRepaint();
        QVERIFY(noRedRows(drawn(pictures, image, cell)));
        QVERIFY(!pictures.hasPending());
    }
};

QTEST_MAIN(TestCellPictures)
#include "tst_cellpictures.moc"
