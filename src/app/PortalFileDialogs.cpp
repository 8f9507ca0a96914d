/*
 * Decides, before the QApplication exists, whether Qt should load the desktop portal's platform
 * theme. It looks for the portal's D-Bus service file in the folders the session bus starts
 * services from, and sets QT_QPA_PLATFORMTHEME, which Qt reads only when the platform theme loads.
 * Once the application exists, keepFileDialogsWithoutPortal asks the portal without blocking
 * whether its FileChooser interface answers, and switches Qt to its own dialogs if it does not.
 */
#include "app/PortalFileDialogs.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kf {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");

// The folders a session bus starts services from, as the XDG base directories give them.
QStringList sessionServiceFolders() {
    QStringList data;
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        data << runtime;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME means ~/.local/share.
    data << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // For example, "/opt/share::/usr/share" gives two folders, because the empty part is skipped:
    // /opt/share/dbus-1/services and /usr/share/dbus-1/services.
    data << (dirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : dirs)
                .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList folders;
    for (const QString& folder : std::as_const(data))
        folders << folder + QStringLiteral("/dbus-1/services");
    return folders;
}

// Whether the session bus can start the desktop portal: its service file lies in one of those
// folders.
bool portalServiceInstalled() {
    const QString file = portalService + QStringLiteral(".service");
    for (const QString& folder : sessionServiceFolders())
        if (QFileInfo(folder + QLatin1Char('/') + file).isFile())
            return true;
    return false;
}

} // namespace

bool preferPortalFileDialogs() {
    // A theme already named in the environment is left as it is, even when a portal is installed.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") || !portalServiceInstalled())
        return false;
    qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
    return true;
}

void keepFileDialogsWithoutPortal(QDBusConnection bus) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        portalService, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.freedesktop.portal.FileChooser") << QStringLiteral("version");
    // Parented to the application so the watcher outlives this call; the lambda deletes it once
    // the reply arrives.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [](QDBusPendingCallWatcher* answered) {
                         const QDBusPendingReply<QDBusVariant> reply = *answered;
                         // Any error turns native dialogs off for the whole process, whether the
                         // interface is missing, no portal runs, or the call times out.
                         if (reply.isError())
                             QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
                         answered->deleteLater();
                     });
}

} // namespace kf
