#include "app/AppSettings.h"

#include <QDir>
#include <QtGlobal>

namespace kf {

QString settingsFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir(base).filePath(QStringLiteral("kestrel-frames/settings.ini"));
}

std::unique_ptr<QSettings> openSettings() {
    return std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
}

} // namespace kf
