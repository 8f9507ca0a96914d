#pragma once

#include <QColor>
#include <QProxyStyle>

namespace kf {

// The application's style: Fusion, with what Fusion leaves faint on our palette drawn clearly.
// Sliders jump to the clicked place instead of paging toward it; the outlines of check boxes
// and radio buttons and the groove of sliders are drawn in controlOutline(), which stands out
// from the panels at 3:1 or more in both schemes, as Fusion's own shade of the window colour does
// not in the dark one.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    // The outline and groove colour for a palette of either scheme.
    static QColor controlOutline(const QPalette& palette);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};

} // namespace kf
