/*
 * Finds help files on disk: HelpBundle resolves names inside one folder, and helpResourceFolder
 * picks which folder that is.
 */
#include "help/HelpBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kf {

// A bundle without a folder finds nothing. An empty extension makes the stem the whole name. Only
// a regular file counts, so a directory of that name gives nothing.
std::optional<QString> HelpBundle::resourcePath(const QString& stem,
                                                const QString& extension) const {
    if (folder_.isEmpty())
        return std::nullopt;
    const QString name = extension.isEmpty() ? stem : stem + u'.' + extension;
    const QFileInfo file(QDir(folder_), name);
    if (!file.isFile())
        return std::nullopt;
    return file.absoluteFilePath();
}

std::optional<QString> HelpBundle::resourceFolder() const {
    if (folder_.isEmpty())
        return std::nullopt;
    return QDir(folder_).absolutePath();
}

// A candidate counts only if it holds help-manifest.json, and the installed one is tried first.
// The path beside the executable needs an application object. canonicalPath resolves the "..", so
// bin/../share/kestrel-frames/help becomes share/kestrel-frames/help under the same prefix.
QString helpResourceFolder() {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() +
                          QStringLiteral("/../share/kestrel-frames/help");
#ifdef KF_HELP_SOURCE_DIR
    candidates << QStringLiteral(KF_HELP_SOURCE_DIR);
#endif
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate + QStringLiteral("/help-manifest.json")).isFile())
            return QDir(candidate).canonicalPath();
    }
    return {};
}

} // namespace kf
