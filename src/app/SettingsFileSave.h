#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <optional>

namespace kf {

// Keys to change in a settings file: the new value, or absent to remove the key.
using SettingsChanges = std::map<QString, std::optional<QVariant>>;

// Applies `changes` over what the INI file at `path` holds at this moment, under the lock Qt's
// own writers take, so keys that other processes changed meanwhile stay theirs. The new file is
// complete and on disk before it replaces the old one, which is left as it was on any failure
// (a full disk, a folder that cannot be written, a crash half way). Returns why the save
// failed, or absent when it succeeded.
//
// Qt's own save cannot be trusted here: a write cut short (a full disk, a file size limit)
// is committed as if it were whole, leaving a truncated file.
std::optional<QString> saveSettingsChanges(const QString& path, const SettingsChanges& changes);

} // namespace kf
