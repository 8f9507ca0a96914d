/*
 * Gathers the app and system versions that every report names, and formats them. current() fills
 * the four fields from build information and QSysInfo; the two description methods only join them.
 */
#include "feedback/FeedbackEnvironment.h"

#include "buildinfo/BuildInfo.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace kf {

namespace {

// An empty build value becomes "?", so the descriptions still show a placeholder.
QString orUnknown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("?") : text;
}

} // namespace

FeedbackEnvironment FeedbackEnvironment::current() {
    FeedbackEnvironment environment;
    environment.appVersion = orUnknown(build::version());
    environment.build = orUnknown(build::commit());

    const QString version = QSysInfo::productVersion();
    // QSysInfo reports "unknown" when it cannot tell the product version; the kernel version is
    // used in its place.
    environment.osVersion =
        version == QLatin1String("unknown") ? QSysInfo::kernelVersion() : version;
    // "Debian GNU/Linux 12 (bookworm)" → "Debian GNU/Linux": the release name and the version
    // are said once, by osVersion.
    QString name = QSysInfo::prettyProductName();
    name.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)$")));
    // The version is said by osVersion, so it is dropped from the name if the name repeats it:
    // "Fedora Linux 40" with osVersion "40" gives "Fedora Linux".
    if (name.endsWith(QLatin1Char(' ') + environment.osVersion))
        name.chop(environment.osVersion.size() + 1);
    // If nothing is left of the name, the kernel type names the system instead.
    environment.osName = name.trimmed().isEmpty() ? QSysInfo::kernelType() : name.trimmed();
    return environment;
}

QString FeedbackEnvironment::versionDescription() const {
    return appVersion + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString FeedbackEnvironment::systemDescription() const {
    return (osName + QLatin1Char(' ') + osVersion).trimmed();
}

} // namespace kf
