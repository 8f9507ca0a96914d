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

// A blue picture with a red frame a tenth of its size wide: cropping it loses the frame.
QImage framedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    const int border = std::max(size.width(), size.height()) / 10;
    for (int y = border; y < size.height() - border; ++y)
        for (int x = border; x < size.width() - border; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isUntouched(QRgb pixel) {
    return pixel == qRgb(0, 255, 0);
}

QImage drawn(CellPictures& pictures, const QImage& image, QSize cell) {
    QImage target(cell, QImage::Format_RGB32);
    target.fill(Qt::green);
    QPainter painter(&target);
    pictures.draw(painter, image, QRectF(QPointF(0, 0), QSizeF(cell)), 1.0);
    return target;
}

// Vertical stripes two pixels wide: sharp at the device pixels of a high-density cell,
// washed out when drawn at the cell's points and enlarged.
QImage stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

double meanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            sum += std::abs(qGray(left.pixel(x, y)) - qGray(right.pixel(x, y)));
    return sum / (double(left.width()) * left.height());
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

    // On a high-density screen the smooth picture has the cell's device pixels: it is the
    // picture scaled once to them, not a picture of the cell's points enlarged.
    void smoothPictureHasTheDevicePixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }
    void smoothPictureHasTheDevicePixels() {
        QFETCH(qreal, ratio);
        CellPictures pictures;
        const QImage image = stripes({240, 144});
        const QSizeF cell(80, 48);
        const QSize pixels = (cell * ratio).toSize();
        const auto draw = [&] {
            QImage target(pixels, QImage::Format_RGB32);
            target.setDevicePixelRatio(ratio);
            target.fill(Qt::green);
            QPainter painter(&target);
            pictures.beginRepaint();
            pictures.draw(painter, image, QRectF(QPointF(0, 0), cell), ratio);
            return target;
        };
        QSignalSpy smoothed(&pictures, &CellPictures::smoothed);
        draw();
        QVERIFY(smoothed.wait());
        const QImage shown = draw();

        const QImage sharp = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage enlarged =
            image.scaled(cell.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The fixture tells the two apart, and the cell shows the sharp one.
        QVERIFY(meanDifference(sharp, enlarged) > 20);
        QVERIFY2(meanDifference(shown, sharp) < 2,
                 qPrintable(QString::number(meanDifference(shown, sharp))));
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

    // The whole picture shows, as large as the cell allows, with bars where the shapes differ;
    // the same before and after smoothing.
    void wholePictureFitsTheCell_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("expected"); // where it lies in a 320 × 180 cell
        QTest::newRow("16:9 fills") << QSize(480, 270) << QRect(0, 0, 320, 180);
        QTest::newRow("4:3 between bars") << QSize(400, 300) << QRect(40, 0, 240, 180);
        QTest::newRow("portrait between bars") << QSize(135, 240) << QRect(109, 0, 101, 180);
        QTest::newRow("wide above and below") << QSize(640, 160) << QRect(0, 50, 320, 80);
    }

    void wholePictureFitsTheCell() {
        QFETCH(QSize, picture);
        QFETCH(QRect, expected);
        const QSize cell(320, 180);
        const QRectF place = CellPictures::fitted(picture, QRectF(QPointF(0, 0), QSizeF(cell)));
        QVERIFY2(std::abs(place.x() - expected.x()) <= 1 &&
                     std::abs(place.width() - expected.width()) <= 1 &&
                     std::abs(place.y() - expected.y()) <= 1 &&
                     std::abs(place.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())));

        CellPictures pictures;
        const QImage image = framedPicture(picture);
        const auto check = [&](const QImage& shot) {
            // The picture's frame shows on all four sides, just inside its place.
            const QRect in = expected.adjusted(2, 2, -3, -3);
            const QPoint middle = in.center();
            QVERIFY(isRed(shot.pixel(in.left(), middle.y())));
            QVERIFY(isRed(shot.pixel(in.right(), middle.y())));
            QVERIFY(isRed(shot.pixel(middle.x(), in.top())));
            QVERIFY(isRed(shot.pixel(middle.x(), in.bottom())));
            // Outside it nothing is drawn.
            if (expected.left() > 2)
                QVERIFY(isUntouched(shot.pixel(expected.left() - 2, middle.y())));
            if (expected.top() > 2)
                QVERIFY(isUntouched(shot.pixel(middle.x(), expected.top() - 2)));
        };
        QSignalSpy smoothed(&pictures, &CellPictures::smoothed);
        pictures.beginRepaint();
        check(drawn(pictures, image, cell));
        QVERIFY(smoothed.wait());
        pictures.beginRepaint();
        check(drawn(pictures, image, cell));
        QVERIFY(!pictures.hasPending());
    }
};

QTEST_MAIN(TestCellPictures)
#include "tst_cellpictures.moc"
