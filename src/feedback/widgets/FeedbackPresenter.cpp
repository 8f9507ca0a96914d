/*
 * Opens and closes the feedback window. present hands window_ a function that builds a
 * FeedbackWindow from the stored config. window() and view() read whatever window_ currently
 * holds, and are null when it holds none.
 */
#include "feedback/widgets/FeedbackPresenter.h"

#include "feedback/widgets/FeedbackWindow.h"

namespace kf {

FeedbackPresenter::~FeedbackPresenter() = default;

FeedbackPresenter::FeedbackPresenter(FeedbackConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

QDialog* FeedbackPresenter::window() const {
    return window_.window();
}

FeedbackView* FeedbackPresenter::view() const {
    FeedbackWindow* window = window_.window();
    return window ? &window->view() : nullptr;
}

void FeedbackPresenter::present(QWidget* window) {
    window_.present([this, window] {
        auto* form = new FeedbackWindow(config_, window);
        // The form is window-modal only when it has a parent window; without one it opens as an
        // ordinary top-level window.
        if (window)
            form->setWindowModality(Qt::WindowModal);
        return form;
    });
}

void FeedbackPresenter::close() {
    // Closing goes through reject, as if the person had cancelled the form.
    if (FeedbackWindow* window = window_.window())
        window->reject();
}

} // namespace kf
