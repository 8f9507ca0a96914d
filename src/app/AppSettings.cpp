/*
 * Finds the settings file and opens it as an INI QSettings. When the path holds something other
 * than a readable plain file, it falls back to an unnamed store. saveSetting writes one key
 * through saveSettingsChanges, then syncs a QSettings on the same file.
 */
#include "app/AppSettings.h"

#include "app/SettingsFileSave.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>

namespace kf {

QString settingsFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir(base).filePath(QStringLiteral("kestrel-frames/settings.ini"));
}

bool isUsableSettingsFile(const QString& path) {
    const QFileInfo info(path);
    // A missing file counts as usable, so the first save can create it.
    return !info.exists() || (info.isFile() && info.isReadable());
}

std::unique_ptr<QSettings> openSettings() {
    const QString path = settingsFilePath();
    // Without a file name QSettings keeps values in memory and never writes.
    return std::make_unique<QSettings>(isUsableSettingsFile(path) ? path : QString(),
                                       QSettings::IniFormat);
}

void saveSetting(const QString& key, const QVariant& value) {
    const QString path = settingsFilePath();
    const std::unique_ptr<QSettings> settings = openSettings();
    if (!isUsableSettingsFile(path)) {
        settings->setValue(key, value);
        return;
    }
    // saveSettingsChanges returns a reason on failure and none on success. On failure nothing is
    // synced, and only the log line reports it.
    if (const std::optional<QString> why = saveSettingsChanges(path, {{key, value}})) {
        std::fprintf(stderr, "kestrel-frames: %s\n",
                     qPrintable(QStringLiteral("\u201C%1\u201D cannot be saved to \u201C%2\u201D "
                                               "(%3).")
                                    .arg(key, path, *why)));
        return;
    }
    // sync rereads the file, so the shared QSettings cache picks up the value written outside it.
    settings->sync();
}

} // namespace kf
