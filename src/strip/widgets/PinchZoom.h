#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kf {

class StripModel;

// A touchpad pinch anywhere over `area` zooms the strip: the gesture's running scale (1 at its
// start) goes to the model's magnify, between beginMagnify and endMagnify.
class PinchZoom : public QObject {
    Q_OBJECT
public:
    explicit PinchZoom(QWidget& area, QObject* parent = nullptr);
    ~PinchZoom() override;

    void setModel(StripModel* model);
    double liveScale() const { return liveScale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    QWidget& area_;
    QPointer<StripModel> model_;
    double liveScale_ = 1;
};

} // namespace kf
