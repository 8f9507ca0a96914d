/*
 * Qt Test suite that checks the shared chip buttons, the segmented control and the drawn symbols
 * by building real widgets and reading their rendered pixels. initTestCase fixes the Fusion style
 * and the light palette before any slot runs, so the colour expectations hold on any host. The
 * helpers in the anonymous namespace grab a widget to an image and then sample one pixel, count
 * white pixels or collect each segment's on flag. Each data-driven slot reads the rows of its
 * _data table through QFETCH.
 */
#include "ui/AppPalette.h"
#include "ui/ProButtonStyle.h"
#include "ui/ProSegmented.h"
#include "ui/SymbolIcon.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// The colour at the left end of a chip, where only its fill shows.
QColor fillOf(QWidget& button) {
    // Samples four pixels in from the left at mid-height. grab renders without the widget being
    // shown, which chipLook relies on.
    const QImage image = button.grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

// Counts near-white pixels (lightness above 245 of 255); a nonzero count is taken to mean a white
// label is drawn.
int whitePixels(QWidget& button) {
    const QImage image = button.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).lightness() > 245;
    return count;
}

// A per-channel tolerance of 3 absorbs blending and rounding; alpha is not compared.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
           qAbs(a.blue() - b.blue()) <= 3;
}

// One entry per item, so a comparison against an expected list also checks the segment count.
QList<bool> onStates(const ProSegmented& control) {
    QList<bool> states;
    for (int i = 0; i < control.items().size(); ++i)
        states << ProButtonStyle::isOn(*control.segment(i));
    return states;
}

} // namespace

class TestSharedControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QApplication::setStyle("Fusion");
        QApplication::setPalette(
            AppPalette::forScheme(ColorScheme::light).toQPalette(ColorScheme::light));
    }

    void chipPadding() {
        QPushButton button("Change…");
        ProButtonStyle::apply(button, false);
        const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, "Change…");
        // The hint is the mnemonic-aware text size plus 20 pixels of width and 8 of height.
        QCOMPARE(button.sizeHint(), text + QSize(20, 8));
    }

    void chipLook() {
        QPushButton button("Export");
        ProButtonStyle::apply(button, true);
        // Sizing to the hint keeps the pixel sampled at x = 4 inside the chip.
        button.resize(button.sizeHint());
        const QColor accent = QApplication::palette().color(QPalette::Highlight);
        QVERIFY(near(fillOf(button), accent));
        QVERIFY(whitePixels(button) > 0); // the label

        ProButtonStyle::setOn(button, false);
        // 25 % grey over the light panel, and a dark label.
        const QColor panel = QApplication::palette().color(QPalette::Window);
        // Mixes the panel's red channel with mid grey 128 at 25 %. For example, a red of 240 gives
        // round(180 + 32) = 212, which is compared on all three channels. Only red is read, so
        // this assumes a neutral grey panel.
        const int expected = qRound(panel.red() * 0.75 + 128 * 0.25);
        QVERIFY2(near(fillOf(button), QColor(expected, expected, expected)),
                 qPrintable(fillOf(button).name()));
        QCOMPARE(whitePixels(button), 0);
    }

    void chipFadesWhilePressed() {
        QPushButton button("Capture");
        ProButtonStyle::apply(button, true);
        button.resize(button.sizeHint());
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QColor resting = fillOf(button);
        QTest::mousePress(&button, Qt::LeftButton);
        // QTRY_VERIFY keeps re-checking until its timeout, which gives a timed fade room to run.
        QTRY_VERIFY(!near(fillOf(button), resting));
        const QColor pressed = fillOf(button);
        QVERIFY(pressed.lightness() > resting.lightness()); // more of the light panel shows
        QTest::mouseRelease(&button, Qt::LeftButton);
        QTRY_VERIFY(near(fillOf(button), resting));
    }

    // The control holds the values 1, 2 and 3. A value that matches no item, or a null variant,
    // leaves every segment off.
    void segmentedSelection_data() {
        QTest::addColumn<QVariant>("selection");
        QTest::addColumn<QList<bool>>("on");
        QTest::newRow("first") << QVariant(1) << QList<bool>{true, false, false};
        QTest::newRow("last") << QVariant(3) << QList<bool>{false, false, true};
        QTest::newRow("matches none") << QVariant(7) << QList<bool>{false, false, false};
        QTest::newRow("nothing") << QVariant() << QList<bool>{false, false, false};
    }
    void segmentedSelection() {
        QFETCH(QVariant, selection);
        QFETCH(QList<bool>, on);
        ProSegmented control({{"PNG", 1}, {"JPEG", 2}, {"HEIC", 3}});
        QSignalSpy changes(&control, &ProSegmented::selectionChanged);
        control.setSelection(selection);
        QCOMPARE(onStates(control), on);
        // setSelection emits no selectionChanged in any row.
        QCOMPARE(changes.size(), 0);
    }

    void pressingASegmentSelectsIt() {
        ProSegmented control({{"Interval", QString("interval")}, {"Manual", QString("manual")}});
        // No item holds this value, so nothing starts selected.
        control.setSelection(QString("nowhere"));
        QSignalSpy changes(&control, &ProSegmented::selectionChanged);
        QTest::mouseClick(control.segment(1), Qt::LeftButton);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first(), QVariant(QString("manual")));
        QCOMPARE(control.selection(), QVariant(QString("manual")));
        QCOMPARE(onStates(control), (QList<bool>{false, true}));

        // Clicking the segment that is already current emits nothing more.
        QTest::mouseClick(control.segment(1), Qt::LeftButton); // already selected
        QCOMPARE(changes.size(), 1);

        // A disabled control ignores clicks and keeps its current selection.
        control.setEnabled(false);
        QTest::mouseClick(control.segment(0), Qt::LeftButton);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(onStates(control), (QList<bool>{false, true}));
    }

    // A drawn symbol is rendered for the screen's pixels at any scale, 150 % included: never a
    // picture of another size shrunk or enlarged to fit.
    void symbolsHaveTheScreensPixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("points");
        QTest::newRow("100 %, 15") << 1.0 << 15;
        QTest::newRow("150 %, 15") << 1.5 << 15;
        QTest::newRow("150 %, 11") << 1.5 << 11;
        QTest::newRow("200 %, 10") << 2.0 << 10;
    }
    void symbolsHaveTheScreensPixels() {
        QFETCH(qreal, ratio);
        QFETCH(int, points);
        // "ruler" has no icon-theme name: it is always the bundled drawing.
        const QIcon symbol = symbolIcon(QStringLiteral("ruler"), Qt::black);
        QVERIFY(!symbol.isNull());
        const QPixmap pixmap = symbol.pixmap(QSize(points, points), ratio);
        // std::lround rounds halves away from zero. So 15 points at 1.5 is 22.5, giving 23 pixels,
        // and 11 points gives 17.
        const int pixels = int(std::lround(points * ratio));
        QCOMPARE(pixmap.size(), QSize(pixels, pixels));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // Drawn, not blank.
        const QImage image = pixmap.toImage();
        bool inked = false;
        // Stops at the first pixel whose alpha is above 128.
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 128;
        QVERIFY(inked);
    }

    void segmentsTouch() {
        ProSegmented control({{"Top left", 0}, {"Top right", 1}, {"Bottom left", 2}});
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        // QRect::right() is left + width − 1, so this requires each segment to start exactly one
        // pixel after the previous one ends, with no gap and no overlap.
        for (int i = 1; i < 3; ++i)
            QCOMPARE(control.segment(i)->geometry().left(),
                     control.segment(i - 1)->geometry().right() + 1);
    }
};

// Creates the QApplication that widgets need, then runs every private slot in order.
QTEST_MAIN(TestSharedControls)
#include "tst_sharedcontrols.moc"
