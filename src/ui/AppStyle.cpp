/*
 * Wraps Fusion in a proxy that changes three things: sliders set their value at a left click,
 * check box and radio indicators get an outline drawn over Fusion's own, and slider grooves are
 * painted here as a thin rounded track filled in the highlight colour up to the handle. After the
 * track is painted, the groove flag is cleared on a copy of the option, so Fusion draws only the
 * remaining sub-controls, such as the handle, on top.
 */
#include "ui/AppStyle.h"

#include "ui/AppPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace kf {

namespace {

constexpr qreal kGrooveThickness = 4;

} // namespace

// Fusion is the base that every hint and element not overridden here falls back to.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QColor AppStyle::controlOutline(const QPalette& palette) {
    return AppPalette::schemeOf(palette) == ColorScheme::dark ? QColor(128, 128, 128)
                                                              : QColor(120, 120, 120);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
    // Fusion paints the indicator first, so this outline lands on top of its own faint border.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(controlOutline(option->palette), 1));
    // Inset by half a pixel so that the 1-pixel pen falls on whole pixels inside the rect rather
    // than straddling its edge.
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
        painter->drawEllipse(box);
    else
        painter->drawRoundedRect(box, 1.5, 1.5);
    painter->restore();
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Anything other than a slider whose groove is being drawn goes straight to Fusion, so a
    // repaint of only the handle leaves the track alone.
    if (control != CC_Slider || !slider || !(slider->subControls & SC_SliderGroove)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    QRectF track = QRectF(groove);
    // The groove is narrowed to a 4-pixel band centred across its thickness: a horizontal groove
    // 20 pixels high with its top at 0 gives a track from y 8 to 12.
    if (horizontal)
        track = QRectF(track.left(), track.center().y() - kGrooveThickness / 2, track.width(),
                       kGrooveThickness);
    else
        track = QRectF(track.center().x() - kGrooveThickness / 2, track.top(), kGrooveThickness,
                       track.height());
    // The part behind the handle's value shows in the accent while the slider can be used.
    QRectF filled = track;
    // Horizontal sliders fill from the left end to the handle's centre, and vertical ones from the
    // handle's centre down to the bottom end.
    if (horizontal)
        filled.setRight(handle.center().x());
    else
        filled.setTop(handle.center().y());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(controlOutline(slider->palette));
    painter->drawRoundedRect(track, kGrooveThickness / 2, kGrooveThickness / 2);
    if (slider->state & State_Enabled) {
        // The Active highlight is used even in an inactive window, so the fill keeps its colour.
        painter->setBrush(slider->palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawRoundedRect(filled, kGrooveThickness / 2, kGrooveThickness / 2);
    }
    painter->restore();

    QStyleOptionSlider rest = *slider;
    rest.subControls &= ~SC_SliderGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace kf
