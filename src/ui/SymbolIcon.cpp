#include "ui/SymbolIcon.h"

#include <QPainter>
#include <QPixmap>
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

// The drawing in one colour, at the sizes buttons ask for and at the size of a large symbol
// (64, and twice that for high-density screens).
QIcon tintedDrawing(const QString& file, const QColor& tint) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : {12, 14, 16, 20, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon symbolIcon(const QString& symbol, const QColor& tint) {
    [[maybe_unused]] static const bool registered = (registerSymbolResources(), true);
    for (const Symbol& known : symbols) {
        if (symbol != QLatin1String(known.name))
            continue;
        const QString themeName = QString::fromLatin1(known.themeName);
        if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
            return QIcon::fromTheme(themeName);
        return tintedDrawing(QStringLiteral(":/symbols/") + symbol + QStringLiteral(".svg"), tint);
    }
    return {};
}

} // namespace kf
