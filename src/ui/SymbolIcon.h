#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace kf {

// The icon for a system symbol name such as "folder" or "xmark.circle.fill": the desktop icon
// theme's icon of the matching freedesktop name when the theme has one, else the bundled
// single-colour drawing painted in `tint`. Unknown names give a null icon.
QIcon symbolIcon(const QString& symbol, const QColor& tint);

} // namespace kf
