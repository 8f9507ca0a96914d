#include "app/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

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
    return !info.exists() || (info.isFile() && info.isReadable());
}

std::unique_ptr<QSettings> openSettings() {
    const QString path = settingsFilePath();
    // Without a file name QSettings keeps values in memory and never writes.
    return std::make_unique<QSettings>(isUsableSettingsFile(path) ? path : QString(),
                                       QSettings::IniFormat);
}

} // namespace kf
