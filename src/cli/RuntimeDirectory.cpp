/*
 * Sets XDG_RUNTIME_DIR to "<temp>/runtime-<user>" when it is unset or empty, creating that folder
 * with mode 0700 when it is missing, and leaves the environment alone on any failure.
 */
#include "cli/RuntimeDirectory.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kf::cli {

void provideRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = geteuid();
    const passwd* user = getpwuid(uid);
    if (!user || !user->pw_name)
        return;
    // The folder Qt itself would fall back to.
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray(user->pw_name);
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info {};
    // lstat rather than stat, so a symbolic link in that place is refused; the folder must belong
    // to the effective user and have exactly 0700.
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & 0777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

} // namespace kf::cli
