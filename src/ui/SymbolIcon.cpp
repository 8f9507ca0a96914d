#include "ui/SymbolIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

// The drawings are compiled into this static library; a static library's resources are only
// registered when asked for, and the macro must be used outside any namespace.
static void registerSymbolResources() {
    Q_INIT_RESOURCE(symbols);
}

namespace kf {

namespace {

struct Symbol {
    const char* name;
    const char* themeName;
};

constexpr Symbol symbols[] = {
    {"backward.frame.fill", "media-skip-backward"},
    {"forward.frame.fill", "media-skip-forward"},
    {"pause.fill", "media-playback-pause"},
    {"play.fill", "media-playback-start"},
    {"speaker.wave.2.fill", "audio-volume-high"},
    {"speaker.slash.fill", "audio-volume-muted"},
    {"camera", "camera-photo"},
    {"doc.on.doc", "edit-copy"},
    {"film.stack", "video-x-generic"},
    {"folder", "folder"},
    {"xmark.circle.fill", "window-close"},
    {"ruler", ""},
    {"minus.magnifyingglass", "zoom-out"},
    {"plus.magnifyingglass", "zoom-in"},
    {"arrow.counterclockwise", ""},
    // Drawn always: the icon themes have no common names for these.
    {"ant", ""},
    {"lightbulb", ""},
    {"questionmark.circle", ""},
};

// The drawing in one colour, rendered from its vector form at whatever size and pixel density
// it is asked for, so that it is as sharp at 150 % and 200 % as at 100 %.
class TintedDrawing : public QIconEngine {
public:
    TintedDrawing(QString file, QColor tint) : file_(std::move(file)), tint_(std::move(tint)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The toolkit asks in device pixels and gives the pixmap its pixel ratio itself.
        const QString key = QStringLiteral("kf-symbol-%1-%2-%3x%4-%5")
                                .arg(file_, tint_.name(QColor::HexArgb))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode));
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        pixmap = QPixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer(file_).render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint_);
        painter.end();
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }
    QIconEngine* clone() const override { return new TintedDrawing(file_, tint_); }
    QString key() const override { return QStringLiteral("kf-tinted-drawing"); }

private:
    QString file_;
    QColor tint_;
};

} // namespace

QIcon symbolIcon(const QString& symbol, const QColor& tint) {
    [[maybe_unused]] static const bool registered = (registerSymbolResources(), true);
    for (const Symbol& known : symbols) {
        if (symbol != QLatin1String(known.name))
            continue;
        const QString themeName = QString::fromLatin1(known.themeName);
        if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
            return QIcon::fromTheme(themeName);
        const QString file = QStringLiteral(":/symbols/") + symbol + QStringLiteral(".svg");
        if (!QSvgRenderer(file).isValid())
            return {};
        return QIcon(new TintedDrawing(file, tint));
    }
    return {};
}

} // namespace kf
