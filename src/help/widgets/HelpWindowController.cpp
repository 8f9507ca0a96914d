/*
 * Wraps SingleWindow<HelpWindow>, so show() builds a window only when present() finds none and
 * otherwise reuses the one it holds. The accessors return null while no window exists.
 */
#include "help/widgets/HelpWindowController.h"

#include "help/HelpViewModel.h"
#include "help/widgets/HelpWindow.h"

namespace kf {

HelpWindowController::HelpWindowController(QObject* parent) : QObject(parent) {}

HelpWindowController::~HelpWindowController() = default;

HelpWindow* HelpWindowController::window() const {
    return window_.window();
}

HelpViewModel* HelpWindowController::viewModel() const {
    HelpWindow* window = window_.window();
    return window ? &window->model() : nullptr;
}

void HelpWindowController::show(const HelpContent& content, const std::optional<QString>& topicID) {
    HelpWindow& window = window_.present([&content] { return new HelpWindow(content); });
    // An ID that the window's content does not know is ignored, and the current selection stays.
    if (topicID && window.model().content().topic(*topicID))
        window.model().setSelection(*topicID);
}

} // namespace kf
