#include "ui/SingleWindow.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace kf {

void bringForward(QWidget& window) {
    if (window.windowModality() == Qt::WindowModal)
        return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

namespace detail {

void showNewSingleWindow(QWidget& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    if (!window.parentWidget()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // A window sized by its layout knows its size only once the layout has run.
            if (QLayout* layout = window.layout())
                layout->activate();
            QRect frame = window.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window.move(frame.topLeft());
        }
    }
    window.show();
    bringForward(window);
}

} // namespace detail

} // namespace kf
