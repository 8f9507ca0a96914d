#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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

// Chooses `file` in a file dialog drawn with Qt's own widgets and accepts it, as typing its path
// and pressing Open would. QFileDialog::selectFile() fills the name field only while the field
// is without focus, and it takes the focus when the dialog is activated: a choice made before
// that worked, one made after left the field empty, and accepting an empty field keeps the
// dialog open for good. Typing into the field does not depend on when the activation comes.
inline void chooseFileIn(QFileDialog& dialog, const QString& file) {
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(file);
    else
        dialog.selectFile(file);
    static_cast<QDialog&>(dialog).accept(); // protected in QFileDialog
}

} // namespace kf::test
