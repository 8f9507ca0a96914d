#pragma once

#include <QPointer>
#include <QWidget>

namespace kf {

namespace detail {
// Deleted once closed, kept from holding the program open, centred when free-standing, shown.
void showNewSingleWindow(QWidget& window);
} // namespace detail

// Brings an open window to the front: out of the minimised state, raised and active. A sheet
// (window-modal) already stands in front of its window and is left as it is.
void bringForward(QWidget& window);

// At most one window of a kind (About, feedback, help): asking for it while it is open brings
// it forward; once closed it is forgotten at once, even before it is deleted, so the next ask
// builds a fresh one. The window is deleted when closed, and never keeps the program running.
template <typename Window> class SingleWindow {
public:
    SingleWindow() = default;
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;
    ~SingleWindow() { delete window_.data(); }

    // The open window, if any.
    Window* window() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }

    // Brings the open window forward, or shows the one `make` builds: centred on the screen when
    // it has no parent, over its parent otherwise.
    template <typename Make> Window& present(Make&& make) {
        if (Window* open = window()) {
            bringForward(*open);
            return *open;
        }
        delete window_.data(); // closed, its deletion still pending
        Window* made = make();
        window_ = made;
        detail::showNewSingleWindow(*made);
        return *made;
    }

private:
    QPointer<Window> window_;
};

} // namespace kf
