#include "help/widgets/HelpWindowController.h"

#include "help/HelpViewModel.h"
#include "help/widgets/HelpWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace kf {

HelpWindowController::~HelpWindowController() {
    delete window_.data();
}

HelpWindow* HelpWindowController::window() const {
    return window_;
}

HelpViewModel* HelpWindowController::viewModel() const {
    return window_ ? &window_->model() : nullptr;
}

void HelpWindowController::show(const HelpContent& content, const std::optional<QString>& topicID) {
    if (!window_) {
        window_ = new HelpWindow(content);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // Help alone does not keep the program running once the main window is closed.
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        // Forgotten at once: a window closed but not yet deleted is never raised again.
        connect(window_, &HelpWindow::closed, this, [this] { window_ = nullptr; });
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window_->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->show();
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
    if (topicID && window_->model().content().topic(*topicID))
        window_->model().setSelection(*topicID);
}

} // namespace kf
