/*
 * Draws push buttons as flat rounded chips through one shared proxy over Fusion. apply() moves a
 * button onto the shared style once, starts its opacity property at 1.0 and attaches a PressFade
 * that animates that property on press and release. setOn and setSymbol store further dynamic
 * properties on the button. drawControl reads them back at each paint to choose fill, label
 * colour, icon tint and opacity. sizeFromContents and pixelMetric add the padding and remove
 * Fusion's shifts, margins and frame, so the label sits where drawControl puts it.
 */
#include "ui/ProButtonStyle.h"

#include "ui/SymbolIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QVariantAnimation>

namespace kf {

namespace {

// Dynamic properties kept on each button: the style holds no per-button state, so each paint reads
// them back from the widget.
const char* const onProperty = "kfProButtonOn";
const char* const opacityProperty = "kfProButtonOpacity";
const char* const symbolProperty = "kfProButtonSymbol";

constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 4;
constexpr qreal cornerRadius = 4;
constexpr qreal pressedOpacity = 0.6;
constexpr int fadeMs = 100;
// Qt draws a disabled control with its own palette colours only; the chip's fill needs the
// dimming that the platform gives disabled controls, light enough that the label still reads.
constexpr qreal disabledOpacity = 0.55;

// Fades the button while it is held down.
class PressFade : public QVariantAnimation {
public:
    // Parented to the button, so the fade is deleted with it.
    explicit PressFade(QPushButton& button) : QVariantAnimation(&button), button_(button) {
        setDuration(fadeMs);
        setEasingCurve(QEasingCurve::InOutQuad);
        connect(this, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            button_.setProperty(opacityProperty, value);
            button_.update();
        });
        connect(&button, &QPushButton::pressed, this, [this] { fadeTo(pressedOpacity); });
        connect(&button, &QPushButton::released, this, [this] { fadeTo(1.0); });
    }

private:
    // Starts from the current opacity, not the last end value, so a release halfway through the
    // press fade turns back from where it is (say 0.8 up to 1.0) without a jump.
    void fadeTo(qreal opacity) {
        stop();
        setStartValue(button_.property(opacityProperty).toReal());
        setEndValue(opacity);
        start();
    }

    QPushButton& button_;
};

// A null widget, or a button with no opacity property, draws fully opaque.
qreal opacityOf(const QWidget* widget) {
    const QVariant opacity = widget ? widget->property(opacityProperty) : QVariant();
    return opacity.isValid() ? opacity.toReal() : 1.0;
}

bool isOnWidget(const QWidget* widget) {
    return widget && widget->property(onProperty).toBool();
}

} // namespace

ProButtonStyle::ProButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    // Lives as long as the application; buttons only borrow it.
    setParent(qApp);
}

ProButtonStyle& ProButtonStyle::shared() {
    // Created on first use and owned by qApp through the parent set in the constructor.
    static ProButtonStyle* style = new ProButtonStyle;
    return *style;
}

void ProButtonStyle::apply(QPushButton& button, bool isOn) {
    // Only the first call for a button sets the style and attaches the fade; later calls only
    // change the on state, so repeated calls never stack PressFade objects.
    if (button.style() != &shared()) {
        button.setStyle(&shared());
        button.setProperty(opacityProperty, 1.0);
        new PressFade(button);
    }
    setOn(button, isOn);
}

void ProButtonStyle::setOn(QPushButton& button, bool isOn) {
    // The validity test makes the first call always store the property and repaint, even when
    // `isOn` is false and the property would read false anyway.
    if (button.property(onProperty).toBool() == isOn && button.property(onProperty).isValid())
        return;
    button.setProperty(onProperty, isOn);
    button.update();
}

bool ProButtonStyle::isOn(const QPushButton& button) {
    return button.property(onProperty).toBool();
}

void ProButtonStyle::setSymbol(QPushButton& button, const QString& symbol) {
    button.setProperty(symbolProperty, symbol);
    // The icon sizes the button; drawing tints it to the label's colour.
    button.setIcon(symbolIcon(symbol, button.palette().color(QPalette::ButtonText)));
}

void ProButtonStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* buttonOption = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !buttonOption) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool on = isOnWidget(widget);
    const bool enabled = option->state & State_Enabled;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Press fade and disabled dimming multiply: a disabled button held at 0.6 paints at 0.6 × 0.55
    // = 0.33.
    painter->setOpacity(opacityOf(widget) * (enabled ? 1.0 : disabledOpacity));

    // Inset by half a pixel so the one-pixel outline falls on whole pixels instead of blurring
    // across two.
    const QRectF chip = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(chip, cornerRadius, cornerRadius);
    QColor offFill(128, 128, 128);
    offFill.setAlphaF(0.25f);
    painter->fillPath(outline,
                      on ? option->palette.color(QPalette::Active, QPalette::Highlight) : offFill);
    QColor stroke(0, 0, 0);
    stroke.setAlphaF(0.25f);
    painter->setPen(QPen(stroke, 1));
    painter->drawPath(outline);

    // The ring shows only when focus arrived from the keyboard; it is white on the accent fill and
    // accent on the grey one, so it contrasts with either.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        QPainterPath ring;
        ring.addRoundedRect(chip.adjusted(1, 1, -1, -1), cornerRadius - 1, cornerRadius - 1);
        painter->setPen(QPen(on ? QColor(Qt::white)
                                : option->palette.color(QPalette::Active, QPalette::Highlight),
                             1.5));
        painter->drawPath(ring);
    }

    // A copy, so the label can be drawn with this chip's own colours and rectangle without
    // touching the caller's option.
    QStyleOptionButton label = *buttonOption;
    const QColor text =
        on ? QColor(Qt::white) : option->palette.color(QPalette::Active, QPalette::ButtonText);
    label.palette.setColor(QPalette::ButtonText, text);
    label.palette.setColor(QPalette::WindowText, text);
    // The icon is rebuilt from the stored symbol at each paint so it takes the label's current
    // colour, white while on.
    if (widget && !widget->property(symbolProperty).toString().isEmpty())
        label.icon = symbolIcon(widget->property(symbolProperty).toString(), text);
    // Keep the label where it is while pressed: the fade is the only pressed look.
    label.state &= ~(State_Sunken | State_On);
    // The same padding sizeFromContents adds, so the label keeps its measured space inside the
    // chip.
    label.rect = option->rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding,
                                       -verticalPadding);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
    painter->restore();
}

QSize ProButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& contents, const QWidget* widget) const {
    if (type != CT_PushButton)
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Contents plus the padding on both sides and nothing from Fusion: a 60×16 label makes an
    // 80×24 chip.
    return contents + QSize(2 * horizontalPadding, 2 * verticalPadding);
}

int ProButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    switch (metric) {
    // Zeroed so the label does not shift while pressed and Fusion adds no margin or frame beyond
    // the padding.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_ButtonMargin:
    case PM_DefaultFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace kf
