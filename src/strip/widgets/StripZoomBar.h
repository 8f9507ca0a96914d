#pragma once

#include <QWidget>

class QSlider;
class QToolButton;

namespace kf {

class StripModel;

// The bar below the strip: zoom out, a slider over the whole zoom range, zoom in and reset.
// Every change goes through the model's setZoom.
class StripZoomBar : public QWidget {
    Q_OBJECT
public:
    explicit StripZoomBar(StripModel& model, QWidget* parent = nullptr);

    QToolButton& zoomOutButton() const { return *zoomOut_; }
    QToolButton& zoomInButton() const { return *zoomIn_; }
    QToolButton& resetButton() const { return *reset_; }
    QSlider& slider() const { return *slider_; }

    // Slider positions per zoom step of 1: the slider moves continuously.
    static constexpr int sliderScale = 100;

Q_SIGNALS:
    // A zoom button was clicked: the strip takes the keyboard focus.
    void buttonClicked();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showZoom(double level);
    void applyPalette();

    StripModel& model_;
    QToolButton* zoomOut_;
    QSlider* slider_;
    QToolButton* zoomIn_;
    QToolButton* reset_;
};

} // namespace kf
