/*
 * Turns an image reference from a rendered help topic into a picture. It tries a local file first,
 * then the reference's last path name inside the help folder, then an icon named after that name's
 * stem. Web addresses give an empty image, so the help pane never fetches anything.
 */
#include "help/HelpImageProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace kf {

namespace {

// Named icons are drawn at this size; they stand for a symbol in running text.
constexpr int namedIconSize = 32;

QImage namedIcon(const QString& name) {
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull()) {
        // When the desktop theme lacks the icon, the program's own SVG symbol in the Qt resources
        // is used, if one exists under that name.
        const QString bundled = QStringLiteral(":/symbols/%1.svg").arg(name);
        if (QFileInfo::exists(bundled))
            icon = QIcon(bundled);
    }
    if (icon.isNull())
        return {};
    return icon.pixmap(namedIconSize).toImage();
}

} // namespace

QImage HelpImageProvider::loadImage(const QUrl& url) const {
    if (url.isEmpty())
        return {};
    if (url.isLocalFile()) {
        QImage image(url.toLocalFile());
        if (!image.isNull())
            return image;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return {};
    // Only the last path segment counts, so "images/window.png" becomes "window.png". A reference
    // ending in "/" has no last name.
    const QString lastName = url.fileName();
    if (lastName.isEmpty())
        return {};
    if (baseFolder_) {
        QImage image(QDir(*baseFolder_).filePath(lastName));
        if (!image.isNull())
            return image;
    }
    // completeBaseName drops only the final extension, so "arrow.up.svg" looks up the icon
    // "arrow.up".
    const QString stem = QFileInfo(lastName).completeBaseName();
    if (!stem.isEmpty())
        return namedIcon(stem);
    return {};
}

} // namespace kf
