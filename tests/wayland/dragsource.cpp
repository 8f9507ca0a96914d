// A stand-in for a file manager, for the window's test under a compositor: a small window of one
// flat colour, which the test finds on the screen, that drags the files named on its command line
// as local file URLs when the mouse is pressed on it. It says on standard output when a drag
// starts and how it ended, so that the test can follow it.

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QUrl>

#include <cstdio>

namespace {

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

class DragSource : public QRasterWindow {
public:
    explicit DragSource(QList<QUrl> files) : files_(std::move(files)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(0, 0), size()), QColor(255, 0, 255));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls(files_);
        // Qt deletes the drag once it is over.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        say("drag started");
        say(drag->exec(Qt::CopyAction) == Qt::CopyAction ? "drag ended: dropped"
                                                         : "drag ended: refused");
    }

private:
    QList<QUrl> files_;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QList<QUrl> files;
    for (const QString& path : app.arguments().mid(1))
        files.append(QUrl::fromLocalFile(path));
    DragSource window(files);
    window.resize(120, 120);
    window.show();
    return app.exec();
}
