#include "shell/MainWindow.h"

#include "shell/ContentView.h"

namespace kf {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), content_(new ContentView) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString());
    setCentralWidget(content_);
    resize(defaultSize);
}

} // namespace kf
