#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kf::test {

// Runs `act` on the next modal dialog of type Dialog once it is up. Call it before the code
// that opens the dialog, which blocks until `act` closes it.
template <typename Dialog> void whenModalOpens(std::function<void(Dialog&)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // The modal stack can lag behind the dialog being shown: look at the windows too.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!dialog && window->isVisible())
                dialog = qobject_cast<Dialog*>(window);
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

} // namespace kf::test
