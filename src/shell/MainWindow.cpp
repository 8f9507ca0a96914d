#include "shell/MainWindow.h"

#include "app/AppSettings.h"
#include "shell/ContentView.h"

#include <QFileInfo>

namespace kf {

namespace {

const QString programName = QStringLiteral("Kestrel Frames");
const QString geometryKey = QStringLiteral("windowGeometry");

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), content_(new ContentView) {
    setObjectName(QStringLiteral("MainWindow"));
    // The title is set in full: an empty one leaves the plain WM_NAME unset, and tools that read
    // only that show no title at all.
    showVideoName(QString());
    setCentralWidget(content_);
    resize(defaultSize);
    restoreGeometry(openSettings()->value(geometryKey).toByteArray());
}

void MainWindow::showVideoName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    setWindowTitle(name.isEmpty() ? programName : name + QStringLiteral(" \u2014 ") + programName);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveSetting(geometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

} // namespace kf
