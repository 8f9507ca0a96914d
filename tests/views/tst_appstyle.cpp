/*
 * Checks that AppStyle and AppPalette draw controls legibly in both schemes. Rendered pixels must
 * reach a contrast ratio of at least 3 against the window background, using the sRGB
 * relative-luminance formula. It also checks that slider clicks jump straight to the clicked
 * position and that ReadableToolTips wraps long tooltips. Host grabs a control drawn on a window
 * painted with a scheme's palette, strongestContrast scans a region of that image, and over
 * composites translucent colours before measuring.
 */
#include "settings/widgets/QualityRow.h"
#include "support/ViewModelHarness.h"
#include "ui/AppPalette.h"
#include "ui/AppStyle.h"
#include "ui/ReadableToolTips.h"
#include "ui/SmallButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kf;

namespace {

// Each channel is linearised, then weighted by how strongly the eye sees it: white gives 1 and
// black gives 0.
double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // For example, white on black gives (1 + 0.05) / (0 + 0.05) = 21, and any colour on itself
    // gives 1. The order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `colour` as it shows over `background`.
QColor over(const QColor& colour, const QColor& background) {
    // The background is treated as opaque and the result has full alpha. For example, white at
    // 0.65 over grey 26 gives 0.65·255 + 0.35·26 ≈ 175 per channel.
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(colour.redF() * a + background.redF() * (1 - a)),
                            float(colour.greenF() * a + background.greenF() * (1 - a)),
                            float(colour.blueF() * a + background.blueF() * (1 - a)));
}

// The strongest contrast against `background` among the pixels of `area` in `image`.
double strongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    // Starting at 1 means an area that lies wholly outside the image returns 1, which fails every
    // check of at least 3.
    double best = 1;
    // Clipping keeps pixelColor within the image.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
    }
    return best;
}

// A window-coloured host for one control, drawn with the palette of `scheme`.
struct Host {
    QWidget window;
    // The layout reparents the control to window, so controls created with new in the tests are
    // deleted along with Host.
    explicit Host(ColorScheme scheme, QWidget* control) {
        // Auto-fill paints the window with the scheme's Window colour, so the grab shows the same
        // background that background() reports.
        window.setPalette(AppPalette::forScheme(scheme).toQPalette(scheme));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(10, 10, 10, 10);
        column->addWidget(control);
        window.resize(240, 60);
        window.show();
    }
    QColor background() const { return window.palette().color(QPalette::Window); }
    QImage image() { return window.grab().toImage(); }
};

} // namespace

// This lets the _data tables and QFETCH carry ColorScheme values.
Q_DECLARE_METATYPE(kf::ColorScheme)

class TestAppStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The style is set once for the whole test case, and QApplication takes ownership of it.
    void initTestCase() { QApplication::setStyle(new AppStyle); }

    // Every _data function below reuses these two rows.
    void scheme_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::newRow("light") << ColorScheme::light;
        QTest::newRow("dark") << ColorScheme::dark;
    }

    // The box of an unchecked check box and the ring of a radio button stand out from the pane.
    void indicatorsStandOut_data() { scheme_data(); }
    void indicatorsStandOut() {
        QFETCH(ColorScheme, scheme);
        auto* box = new QCheckBox(QStringLiteral("Burn timestamp into image"));
        auto* radio = new QRadioButton(QStringLiteral("Choice"));
        auto* both = new QWidget;
        auto* column = new QVBoxLayout(both);
        column->addWidget(box);
        column->addWidget(radio);
        Host host(scheme, both);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const QImage image = host.image();

        // The indicator rectangles are in each widget's own coordinates, so they are shifted by
        // the widget's offset in the window before indexing the grabbed image.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect boxIndicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        option.initFrom(radio);
        const QRect radioIndicator =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const double boxContrast = strongestContrast(
            image, boxIndicator.translated(box->mapTo(&host.window, QPoint())), host.background());
        const double radioContrast = strongestContrast(
            image, radioIndicator.translated(radio->mapTo(&host.window, QPoint())),
            host.background());
        QVERIFY2(boxContrast >= 3, qPrintable(QString::number(boxContrast)));
        QVERIFY2(radioContrast >= 3, qPrintable(QString::number(radioContrast)));
    }

    // The groove beyond the handle (not the accent part before it) stands out as well.
    void sliderGrooveStandsOut_data() { scheme_data(); }
    void sliderGrooveStandsOut() {
        QFETCH(ColorScheme, scheme);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(0);
        Host host(scheme, slider);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const QRect geometry = slider->geometry();
        // The region covers 75 % to 95 % of the slider's width. With the value at 0 the handle
        // sits at the left, so only the groove beyond it is sampled; for a slider 220 px wide that
        // is x + 165 to x + 209.
        const QRect farEnd(geometry.left() + geometry.width() * 3 / 4, geometry.top(),
                           geometry.width() / 5, geometry.height());
        const double groove = strongestContrast(host.image(), farEnd, host.background());
        QVERIFY2(groove >= 3, qPrintable(QString::number(groove)));
    }

    // The chosen format chip is filled like the chosen segment of a choice.
    void chosenChipStandsOut_data() { scheme_data(); }
    void chosenChipStandsOut() {
        QFETCH(ColorScheme, scheme);
        auto* chip = new SmallButton(QStringLiteral("PNG"));
        Host host(scheme, chip);
        chip->setTint(SmallButton::Tint::accent);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // A point 4 px from the chip's left edge, at half its height, samples the face rather than
        // the label.
        const QPoint face = chip->mapTo(&host.window, QPoint(4, chip->height() / 2));
        const QColor faceColour = host.image().pixelColor(face);
        QVERIFY2(contrast(faceColour, host.background()) >= 3,
                 qPrintable(faceColour.name() + " on " + host.background().name()));
        // The label must also read against the filled face.
        QVERIFY(contrast(chip->palette().color(QPalette::ButtonText), faceColour) >= 3);
    }

    // Dimmed text is still read on the panels and on the raised bars.
    void disabledTextReads_data() { scheme_data(); }
    // Disabled colours may be translucent, so each one is composited over the panel before being
    // measured against it.
    void disabledTextReads() {
        QFETCH(ColorScheme, scheme);
        const AppPalette colours = AppPalette::forScheme(scheme);
        const QPalette palette = colours.toQPalette(scheme);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
            const QColor dimmed = palette.color(QPalette::Disabled, role);
            for (const QColor& background : {colours.panelBackground, colours.panelRaised}) {
                const double ratio = contrast(over(dimmed, background), background);
                QVERIFY2(ratio >= 3, qPrintable(QString::number(ratio)));
            }
        }
    }

    // A click on a slider puts the handle there, rather than paging toward it.
    void sliderClickJumps() {
        // A click at x = 300 of 400 maps to 750 of 1000. The tolerance of 40 allows for the
        // handle's width, while paging by the step of 100 would stop near 100, far outside it.
        QSlider slider(Qt::Horizontal);
        slider.setRange(0, 1000);
        slider.setPageStep(100);
        slider.resize(400, 24);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(300, 12));
        QVERIFY2(std::abs(slider.value() - 750) < 40, qPrintable(QString::number(slider.value())));

        // The quality slider stores where it was clicked.
        test::ModelUnderTest m;
        // Quality starts at 0.1 so that a click near the right end must visibly change it to 1.0.
        m.vm->settings().setExportFormat(ExportFormat::jpeg);
        m.vm->settings().setExportQuality(0.1);
        QualityRow row(m.vm->settings());
        row.resize(360, 30);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSlider& quality = row.slider();
        QTest::mouseClick(&quality, Qt::LeftButton, {},
                          QPoint(quality.width() - 4, quality.height() / 2));
        QCOMPARE(m.vm->settings().exportQuality(), 1.0);
    }

    // A long tooltip wraps at a readable width; short ones stay as they are.
    void longToolTipsWrap() {
        // This text is long enough to need wrapping, unlike "Dismiss", which must come back
        // unchanged.
        const QString lossless = QStringLiteral(
            "Lossless WebP — visually identical to the source (within ~2%), typically ~55% "
            "smaller than PNG. The Quality slider becomes encoding effort: higher = smaller "
            "file, slower encode.");
        QCOMPARE(ReadableToolTips::readable(QStringLiteral("Dismiss")), QStringLiteral("Dismiss"));
        QVERIFY(Qt::mightBeRichText(ReadableToolTips::readable(lossless)));
        // Broken at whole words, line breaks of its own kept, text escaped.
        QCOMPARE(ReadableToolTips::readable(QStringLiteral("1 < 2 & 3\n") +
                                            QStringLiteral("word ").repeated(20).trimmed()),
                 QStringLiteral("<p style=\"white-space:pre\">1 &lt; 2 &amp; 3<br>") +
                     QStringLiteral("word ").repeated(14).trimmed() + QStringLiteral("<br>") +
                     QStringLiteral("word ").repeated(6).trimmed() + QStringLiteral("</p>"));

        // The tooltip is shown while a ReadableToolTips instance exists; the checks below expect
        // the shown tip to be narrower than 640 px and taller than two lines.
        ReadableToolTips tips;
        QWidget widget;
        widget.setToolTip(lossless);
        widget.resize(100, 30);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // A synthetic ToolTip help event makes the widget show its tooltip without real hovering.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&widget, &event);
        QLabel* tip = nullptr;
        // The tip appears asynchronously, so QTRY_VERIFY retries until a visible top-level widget
        // of Qt's QTipLabel class shows up.
        QTRY_VERIFY((tip = [] {
                        for (QWidget* top : QApplication::topLevelWidgets()) {
                            if (top->inherits("QTipLabel") && top->isVisible())
                                return qobject_cast<QLabel*>(top);
                        }
                        return static_cast<QLabel*>(nullptr);
                    }()) != nullptr);
        const int lineHeight = tip->fontMetrics().height();
        QVERIFY2(tip->width() < 640, qPrintable(QString::number(tip->width())));
        // A height of more than two line heights means the text wrapped onto at least three lines.
        QVERIFY(tip->height() > 2 * lineHeight);
    }
};

QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"
