/*
 * Checks renderOverlay, paintOverlayLabel and overlayTextSize, which burn a time label into a copy
 * of an image. Most cases start from a plain kBackground image, use changedPixels to find the box
 * the drawing touched, and compare it with a line box placed from overlayTextSize and a margin of
 * 0.4 × font size, widened for outline and antialiasing. Other cases require the output to be
 * RGBA8888 in sRGB, the result to be the same on worker threads as on the main thread, the preview
 * painter to match the burned label, and the source to come back unchanged when nothing can be
 * drawn.
 */
#include "extraction/Overlay.h"

#include <QColorSpace>
#include <QtTest>
#include <limits>
#include <thread>
#include <vector>

using namespace kf;

// Registers both enums so they can be QTest data columns.
Q_DECLARE_METATYPE(kf::OverlayPosition)
Q_DECLARE_METATYPE(kf::OverlayStyle)

namespace {

// Mid blue, far from the near-white and near-black pixels that hasPixel looks for.
const QColor kBackground(64, 128, 192);

QImage plain(int width, int height, QImage::Format format = QImage::Format_RGBA8888) {
    QImage image(width, height, format);
    image.fill(kBackground);
    // Tagged sRGB so that converting to the sRGB output leaves these pixels as they are.
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

// The rectangle holding every pixel that differs between two images of one size.
QRect changedPixels(const QImage& before, const QImage& after) {
    // A null QRect united with a 1×1 rect becomes that rect, so the box grows from nothing; with
    // no differences it stays null, which isEmpty reports.
    QRect box;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool hasPixel(const QImage& image, const std::function<bool(QColor)>& test) {
    // Returns as soon as one pixel passes, scanning row by row.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

class OverlayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First, so that loading the font happens on the workers, all at once.
    void drawsTheSameOnWorkerThreads() {
        const QImage source = plain(320, 120);
        // Four slots, one per worker; the source is only read, and each thread writes only its own
        // slot.
        std::vector<QImage> results(4);
        std::vector<std::thread> workers;
        for (QImage& result : results)
            workers.emplace_back([&result, &source] {
                result = renderOverlay(source, QStringLiteral("01:23.500"),
                                       OverlayPosition::bottomLeft, 24);
            });
        for (std::thread& worker : workers)
            worker.join();

        const QImage onMainThread =
            renderOverlay(source, QStringLiteral("01:23.500"), OverlayPosition::bottomLeft, 24);
        // The main-thread render must actually change pixels, or the equality below would prove
        // nothing.
        QVERIFY(!changedPixels(source, onMainThread).isEmpty());
        for (const QImage& result : results)
            QCOMPARE(result, onMainThread);
        // The font is read from the Qt resource system; this fails if the resource is not compiled
        // in.
        QVERIFY(QFile::exists(QStringLiteral(":/fonts/overlay.ttf")));
    }

    void staysInItsCorner_data() {
        QTest::addColumn<OverlayPosition>("position");
        // One row for each value of allOverlayPositions, named by rawValue.
        for (OverlayPosition position : allOverlayPositions)
            QTest::newRow(qPrintable(rawValue(position))) << position;
    }

    void staysInItsCorner() {
        QFETCH(OverlayPosition, position);
        const QString text = QStringLiteral("01:23.500");
        const double fontSize = 48;
        const QImage source = plain(640, 360);

        const QImage out = renderOverlay(source, text, position, fontSize);

        const QSizeF size = overlayTextSize(text, fontSize);
        // With font size 48 the margin is 19.2 px from each chosen edge.
        const double margin = 0.4 * fontSize;
        const bool left =
            position == OverlayPosition::bottomLeft || position == OverlayPosition::topLeft;
        const bool top =
            position == OverlayPosition::topLeft || position == OverlayPosition::topRight;
        // For bottomRight on 640×360 the box starts at x = 640 − width − 19.2 and y = 360 − height
        // − 19.2.
        const QRectF lineBox(left ? margin : source.width() - size.width() - margin,
                             top ? margin : source.height() - size.height() - margin, size.width(),
                             size.height());
        // Half the outline spills past the glyph edges, and antialiasing one pixel more.
        const double spill = 0.015 * fontSize + 1;
        // At font size 48 the spill is 0.72 + 1 = 1.72 px on each side.
        const QRectF allowed = lineBox.adjusted(-spill, -spill, spill, spill);

        const QRect changed = changedPixels(source, out);
        // Every changed pixel must lie inside the allowed box, otherwise the message gives the box
        // and the corner.
        QVERIFY2(allowed.contains(QRectF(changed)),
                 qPrintable(QStringLiteral("changed %1,%2 %3x%4 outside the %5 corner")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())
                                .arg(rawValue(position))));
        // The digits fill the line box across, so the text is really there, not a speck.
        QVERIFY(changed.width() > 0.9 * size.width());
        // A near-white fill and a near-black outline must both appear.
        QVERIFY(hasPixel(
            out, [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }));
        QVERIFY(hasPixel(out,
                         [](QColor c) { return c.red() < 16 && c.green() < 16 && c.blue() < 16; }));
    }

    // On a white picture, where white text alone would vanish: the outline rings the glyphs and
    // leaves the rest alone; the backdrop darkens a box around the text, within its reach.
    void readableOnAWhitePicture_data() {
        QTest::addColumn<OverlayStyle>("style");
        for (OverlayStyle style : allOverlayStyles)
            QTest::newRow(qPrintable(rawValue(style))) << style;
    }
    void readableOnAWhitePicture() {
        QFETCH(OverlayStyle, style);
        const QString text = QStringLiteral("01:23.500");
        const double fontSize = 40;
        QImage source(480, 200, QImage::Format_RGBA8888);
        source.fill(Qt::white);
        source.setColorSpace(QColorSpace::SRgb);
        const QImage out = renderOverlay(source, text, OverlayPosition::topLeft, fontSize, style);

        const double margin = 0.4 * fontSize;
        const QSizeF size = overlayTextSize(text, fontSize);
        const QRectF lineBox(margin, margin, size.width(), size.height());
        // The backdrop pads 0.2 × 40 + 1 = 9 px beyond the line box; the outline reaches only 0.6
        // + 1 = 1.6 px.
        const double reach =
            style == OverlayStyle::backdrop ? 0.2 * fontSize + 1 : 0.015 * fontSize + 1;
        QVERIFY(lineBox.adjusted(-reach, -reach, reach, reach)
                    .contains(QRectF(changedPixels(source, out))));
        // Just left of the first glyph, inside the box's padding.
        const QColor beside =
            out.pixelColor(int(margin - 0.1 * fontSize), int(lineBox.center().y()));
        // The backdrop must darken this spot below lightness 120; with the outline alone it stays
        // pure white.
        if (style == OverlayStyle::backdrop)
            QVERIFY2(beside.lightness() < 120, qPrintable(QString::number(beside.lightness())));
        else
            QCOMPARE(beside, QColor(Qt::white));
        // Both dark and very light pixels must appear, so the text and its contrast are both
        // there.
        QVERIFY(hasPixel(out, [](QColor c) { return c.lightness() < 120; }));
        QVERIFY(hasPixel(out, [](QColor c) { return c.lightness() > 245; }));
    }

    // The player's preview draws with paintOverlayLabel: it must be the very label exported.
    void paintingTheLabelIsBurningIt_data() { readableOnAWhitePicture_data(); }
    void paintingTheLabelIsBurningIt() {
        QFETCH(OverlayStyle, style);
        const QString text = QStringLiteral("00:07.250");
        const double fontSize = 30;
        const QImage source = plain(400, 160);
        const QImage burned =
            renderOverlay(source, text, OverlayPosition::topLeft, fontSize, style);
        QImage painted = source;
        QPainter painter(&painted);
        // Anchored at the topLeft margin, 0.4 × 30 = 12 px, where renderOverlay puts the label.
        paintOverlayLabel(painter, text, QPointF(0.4 * fontSize, 0.4 * fontSize), fontSize, style);
        painter.end();
        // Equal pixel for pixel, so the preview and the export cannot drift apart.
        QCOMPARE(painted, burned);
    }

    void digitsHaveOneWidth() {
        // Labels with different digits have the same size, so the box does not change width as the
        // time changes.
        QCOMPARE(overlayTextSize(QStringLiteral("11:11.111"), 30),
                 overlayTextSize(QStringLiteral("00:48.800"), 30));
    }

    void clipsTextWiderThanTheImage_data() {
        QTest::addColumn<OverlayPosition>("position");
        QTest::newRow("bottomRight") << OverlayPosition::bottomRight;
        QTest::newRow("topRight") << OverlayPosition::topRight;
    }

    void clipsTextWiderThanTheImage() {
        QFETCH(OverlayPosition, position);
        const QString text = QStringLiteral("01:02:03.250");
        const double fontSize = 40;
        const QImage source = plain(160, 80);
        // Precondition: the twelve-character label at 40 px is wider than the 160 px image.
        QVERIFY(overlayTextSize(text, fontSize).width() > source.width());

        const QImage out = renderOverlay(source, text, position, fontSize);

        const QRect changed = changedPixels(source, out);
        // Anchored on the right, the text runs off the left edge, so the change starts at column
        // 0.
        QCOMPARE(changed.left(), 0);
        // The right end still keeps its margin: the text was not pushed back inside.
        QVERIFY(changed.right() < source.width() - 0.4 * fontSize + 0.015 * fontSize + 1);
    }

    void outputIsRgbaInSrgb_data() {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<bool>("recoloured");

        QImage untagged = plain(200, 100, QImage::Format_ARGB32);
        // Untagged ARGB32 is expected to be treated as sRGB, so its pixels are not recoloured.
        untagged.setColorSpace(QColorSpace());
        QTest::newRow("untagged ARGB32") << untagged << false;
        QTest::newRow("sRGB RGB888") << plain(200, 100, QImage::Format_RGB888) << false;
        QImage p3 = plain(200, 100);
        p3.setColorSpace(QColorSpace::DisplayP3);
        // Display P3 input must be converted, so even the corner far from the text changes value.
        QTest::newRow("Display P3") << p3 << true;
    }

    void outputIsRgbaInSrgb() {
        QFETCH(QImage, source);
        QFETCH(bool, recoloured);

        const QImage out =
            renderOverlay(source, QStringLiteral("00:01.000"), OverlayPosition::bottomLeft, 20);

        QCOMPARE(out.format(), QImage::Format_RGBA8888);
        QCOMPARE(out.colorSpace(), QColorSpace(QColorSpace::SRgb));
        QCOMPARE(out.size(), source.size());
        // The top-right corner is far from the text: only a colour conversion changes it.
        const QColor corner = out.pixelColor(out.width() - 1, 0);
        // The corner differs from the background exactly when a conversion was expected.
        QCOMPARE(corner != kBackground, recoloured);
    }

    void givesBackWhatItCannotDraw_data() {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<double>("fontSize");

        // A null image, and font sizes that are zero, negative, NaN or infinite: none of these can
        // be drawn.
        QTest::newRow("null image") << QImage() << 20.0;
        QTest::newRow("zero font size") << plain(100, 50, QImage::Format_RGB32) << 0.0;
        QTest::newRow("negative font size") << plain(100, 50, QImage::Format_RGB32) << -10.0;
        QTest::newRow("NaN font size") << plain(100, 50, QImage::Format_RGB32) << qQNaN();
        QTest::newRow("infinite font size") << plain(100, 50, QImage::Format_RGB32) << qInf();
    }

    void givesBackWhatItCannotDraw() {
        QFETCH(QImage, source);
        QFETCH(double, fontSize);

        const QImage out =
            renderOverlay(source, QStringLiteral("00:01.000"), OverlayPosition::topLeft, fontSize);

        QCOMPARE(out.isNull(), source.isNull());
        QCOMPARE(out.format(), source.format());
        // Same format and same pixels: the source comes back as it was, not converted to RGBA8888.
        QCOMPARE(out, source);
    }

    // A size whose margin alone lies beyond the image leaves nothing to draw.
    void fontFarLargerThanTheImageDrawsNothing_data() {
        QTest::addColumn<double>("fontSize");
        QTest::newRow("1e12") << 1e12;
        // At both sizes the margin 0.4 × size alone lies far beyond a 100×50 image.
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
    }

    void fontFarLargerThanTheImageDrawsNothing() {
        QFETCH(double, fontSize);
        const QImage source = plain(100, 50);
        const QImage out = renderOverlay(source, QStringLiteral("00:01.000"),
                                         OverlayPosition::bottomRight, fontSize);
        QCOMPARE(out, source);
    }
};

// Creates a GUI application object, which font loading and text drawing rely on.
QTEST_MAIN(OverlayTest)
#include "tst_overlay.moc"
