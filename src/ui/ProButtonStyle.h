#pragma once

#include <QProxyStyle>

class QPushButton;

namespace kf {

// The flat chip look shared by the panes: padding 10×4, a rounded outline, an accent fill with
// a white label while "on", a faint grey fill otherwise, and a quick fade while pressed.
class ProButtonStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Gives `button` the look; the button keeps its own label, icon and action.
    static void apply(QPushButton& button, bool isOn);
    static void setOn(QPushButton& button, bool isOn);
    static bool isOn(const QPushButton& button);
    // Shows a system symbol before the label, drawn in the label's colour, on or off.
    static void setSymbol(QPushButton& button, const QString& symbol);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

private:
    ProButtonStyle();
    static ProButtonStyle& shared();
};

} // namespace kf
