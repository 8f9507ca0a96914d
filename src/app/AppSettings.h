#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace kf {

// $XDG_CONFIG_HOME/kestrel-frames/settings.ini, or ~/.config/kestrel-frames/settings.ini when
// the variable is unset or not an absolute path.
QString settingsFilePath();

// Whether `path` can hold the settings: nothing there yet, or a plain file this process may
// read. A folder, a pipe or a device is never opened: reading a pipe would hold up the start
// until something wrote to it.
bool isUsableSettingsFile(const QString& path);

// The one settings store of the program (INI format). Every QSettings opened on the same file
// shares one in-process cache, so short-lived instances stay consistent with each other. When
// the file is not usable, a store that keeps values for this session only.
std::unique_ptr<QSettings> openSettings();

// Sets one key of the settings file through the safe save (saveSettingsChanges), so that a full
// disk or a crash never leaves the file cut short, and brings the shared cache up to date. A
// save that fails is logged with its reason; when the file is not usable, the value is kept for
// this session only.
void saveSetting(const QString& key, const QVariant& value);

} // namespace kf
