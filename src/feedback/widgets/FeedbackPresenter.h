#pragma once

#include "feedback/FeedbackConfig.h"
#include "ui/SingleWindow.h"

#include <QObject>

class QDialog;
class QWidget;

namespace kf {

class FeedbackView;
class FeedbackWindow;

// Keeps at most one feedback form. On a window it is a window-modal sheet; without one it is a
// window of its own, brought to the front when asked for again. Closing it ends the draft: the
// next form starts empty.
class FeedbackPresenter : public QObject {
    Q_OBJECT
public:
    explicit FeedbackPresenter(FeedbackConfig config, QObject* parent = nullptr);
    ~FeedbackPresenter() override;

    // Opens the form on `window` (none: on its own), or, when one is open, brings a free-standing
    // form to the front; an open sheet already is in front of its window.
    void present(QWidget* window);
    // As Cancel: words not yet sent are thrown away only once the person agrees.
    void close();

    QDialog* window() const;
    FeedbackView* view() const;

private:
    FeedbackConfig config_;
    SingleWindow<FeedbackWindow> window_;
};

} // namespace kf
