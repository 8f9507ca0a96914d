#pragma once

#include <QDBusConnection>

namespace kf {

// Before the QApplication, where QT_QPA_PLATFORMTHEME chose no platform theme and the session
// has a desktop portal (the session bus finds its service file in the XDG data folders): has Qt
// take the portal's theme, as it does by itself only inside Flatpak or Snap. The file dialogs are
// then the desktop's own, shown by its portal (org.freedesktop.portal.FileChooser), on Wayland as
// on X11; everything else still comes from the theme Qt would have chosen, which the portal's theme
// wraps. Returns whether it chose; without a portal, or with Qt's portal theme not installed, the
// dialogs are as before.
bool preferPortalFileDialogs();

// After the QApplication, when preferPortalFileDialogs() chose: the portal's theme shows no file
// dialog at all where the portal offers none (a portal without a file chooser, one that does not
// answer), so then Qt's own dialogs are used. Asks the portal without waiting for it.
void keepFileDialogsWithoutPortal(QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace kf
