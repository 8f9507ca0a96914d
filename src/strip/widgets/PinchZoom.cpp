#include "strip/widgets/PinchZoom.h"

#include "strip/StripModel.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QWidget>

namespace kf {

PinchZoom::PinchZoom(QWidget& area, QObject* parent) : QObject(parent), area_(area) {
    // Gestures go to the widget under the fingers, which may be any child of the area.
    qApp->installEventFilter(this);
}

PinchZoom::~PinchZoom() {
    qApp->removeEventFilter(this);
}

void PinchZoom::setModel(StripModel* model) {
    if (model_ && model_->isMagnifying())
        model_->endMagnify();
    model_ = model;
    liveScale_ = 1;
}

bool PinchZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::NativeGesture)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || (target != &area_ && !area_.isAncestorOf(target)))
        return false;
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::ZoomNativeGesture:
        if (!model_)
            return false;
        if (!model_->isMagnifying()) {
            liveScale_ = 1;
            model_->beginMagnify();
        }
        // Each event carries the change of scale since the one before.
        liveScale_ += gesture->value();
        model_->magnify(liveScale_);
        // Taken here: not accepted, Qt would offer it to every parent in turn.
        gesture->accept();
        return true;
    case Qt::EndNativeGesture:
        end();
        return false;
    default:
        return false;
    }
}

void PinchZoom::end() {
    if (model_ && model_->isMagnifying())
        model_->endMagnify();
    liveScale_ = 1;
}

} // namespace kf
