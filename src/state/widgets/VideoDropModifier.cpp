#include "state/widgets/VideoDropModifier.h"

#include "ui/AppPalette.h"

#include <QApplication>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QWidget>

namespace kf {

namespace {

// The local files a drag carries; links to anything else give no file.
QList<QUrl> fileUrls(const QMimeData* data) {
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

} // namespace

// The drop highlight: a rounded accent rectangle over the window's content. It lies on top of
// the panes, which paint opaque backgrounds, so it is only a faint tint that leaves everything
// readable, and it lets every mouse event through.
class DropHighlight : public QWidget {
public:
    static constexpr qreal cornerRadius = 12;
    static constexpr qreal fillOpacity = 0.04;

    explicit DropHighlight(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("dropHighlight"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void showOver(QWidget& window) {
        const auto* main = qobject_cast<QMainWindow*>(&window);
        setGeometry(main && main->centralWidget() ? main->centralWidget()->geometry()
                                                  : window.rect());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor accent = AppPalette::matching(palette()).appAccent;
        QColor fill = accent;
        fill.setAlphaF(float(fillOpacity));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 1-pixel border lies inside the edge: its centre line is half a pixel in.
        const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(edge, cornerRadius, cornerRadius);
        painter.fillPath(shape, fill);
        painter.setPen(QPen(accent, 1));
        painter.drawPath(shape);
    }
};

VideoDropModifier::VideoDropModifier(QWidget& window, DropCollector::FolderCallback onFolder,
                                     DropCollector::VideosCallback onVideos,
                                     DropCollector::NotVideoCallback onNotVideo)
    : QObject(&window), window_(window), onFolder_(std::move(onFolder)),
      onVideos_(std::move(onVideos)), onNotVideo_(std::move(onNotVideo)),
      highlight_(new DropHighlight(window)) {
    window.setAcceptDrops(true);
    // Drag events go to the widget under the cursor; only the application sees them all first.
    qApp->installEventFilter(this);
}

VideoDropModifier::~VideoDropModifier() {
    qApp->removeEventFilter(this);
}

bool VideoDropModifier::isInWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == &window_ || window_.isAncestorOf(widget));
}

bool VideoDropModifier::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (!isInWindow(watched))
            return false;
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (fileUrls(drag->mimeData()).isEmpty())
            return false; // not ours: a widget may still take it, else it is refused
        drag->acceptProposedAction();
        setTargeted(true);
        return true;
    }
    case QEvent::DragLeave:
        if (isInWindow(watched))
            setTargeted(false);
        return false;
    case QEvent::Drop: {
        if (!isInWindow(watched))
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        setTargeted(false);
        if (fileUrls(drop->mimeData()).isEmpty())
            return false;
        drop->acceptProposedAction();
        collect(*drop);
        return true;
    }
    default:
        return false;
    }
}

void VideoDropModifier::setTargeted(bool targeted) {
    if (isTargeted_ == targeted)
        return;
    isTargeted_ = targeted;
    if (targeted)
        highlight_->showOver(window_);
    else
        highlight_->hide();
}

void VideoDropModifier::collect(const QDropEvent& drop) {
    const QList<QUrl> files = fileUrls(drop.mimeData());
    // The file URLs of a Qt drop are all there at once; the collector still takes them one by
    // one, as it would answers that arrive later.
    DropCollector collector(int(files.size()), onFolder_, onVideos_, onNotVideo_);
    for (const QUrl& url : files)
        collector.receive(url.toLocalFile());
}

} // namespace kf
