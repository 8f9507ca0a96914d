#include "state/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kf {

namespace {

// Without a file manager to select it, a folder is opened itself and a file's folder is opened.
QUrl folderOf(const QString& path) {
    const QFileInfo info(path);
    return QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

} // namespace

DesktopFileRevealer::DesktopFileRevealer()
    : DesktopFileRevealer(QDBusConnection::sessionBus(),
                          [](const QUrl& folder) { return QDesktopServices::openUrl(folder); }) {}

DesktopFileRevealer::DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder)
    : bus_(std::move(bus)), openFolder_(std::move(openFolder)) {}

void DesktopFileRevealer::reveal(const QStringList& paths, Unshown unshown) {
    if (paths.isEmpty())
        return;
    const FolderOpener openFolder = openFolder_;
    const auto openFolderOf = [openFolder, unshown](const QString& path) {
        const QUrl folder = folderOf(path);
        if (!openFolder(folder) && unshown)
            unshown(folder.toLocalFile());
    };
    if (!bus_.isConnected()) {
        openFolderOf(paths.first());
        return;
    }
    QStringList uris;
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Asynchronous: starting a file manager through D-Bus activation can take a while, and the
    // window must not freeze meanwhile. The answer may come after this revealer is gone, so the
    // handler keeps what it needs.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    const QString first = paths.first();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [first, openFolderOf](QDBusPendingCallWatcher* finished) {
                         if (QDBusPendingReply<>(*finished).isError())
                             openFolderOf(first);
                         finished->deleteLater();
                     });
}

} // namespace kf
