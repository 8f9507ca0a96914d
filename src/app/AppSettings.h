#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace kf {

// $XDG_CONFIG_HOME/kestrel-frames/settings.ini, or ~/.config/kestrel-frames/settings.ini when
// the variable is unset or not an absolute path.
QString settingsFilePath();

// The one settings store of the program (INI format). Every QSettings opened on the same file
// shares one in-process cache, so short-lived instances stay consistent with each other.
std::unique_ptr<QSettings> openSettings();

} // namespace kf
