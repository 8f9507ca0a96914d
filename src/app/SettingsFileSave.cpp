#include "app/SettingsFileSave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

namespace {

constexpr int kLockWaitMs = 5000;

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QCoreApplication::translate("kf::SettingsFileSave", "\u201C%1\u201D is not a folder")
            .arg(info.fileName());
    return {};
}

// Reads the whole file; an absent file is empty.
std::optional<QByteArray> currentContents(const QString& path, QString* why) {
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

// Creates `path` with `bytes`, all of them or none: a short write is an error here.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = systemReason();
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
    const bool whole = done == bytes.size();
    if (!whole)
        *why = systemReason();
    ::close(fd);
    if (!whole)
        ::unlink(name.constData());
    return whole;
}

// A file that Qt's writer cut short ends inside a line, or lacks the lines of the last keys.
bool isComplete(const QByteArray& text, qsizetype keyCount) {
    if (keyCount == 0)
        return true;
    if (!text.endsWith('\n') || text.contains('\0'))
        return false;
    qsizetype keyLines = 0;
    for (const QByteArray& line : text.split('\n'))
        if (!line.startsWith('[') && line.contains('='))
            ++keyLines;
    return keyLines >= keyCount;
}

bool syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

qint64 modifiedMs(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

// Qt's readers take a file of the same size and modification time (to the millisecond) as
// unchanged; a save right after another must not look like no save at all.
void keepModificationTimeDistinct(const QString& path, qint64 before) {
    if (before < 0 || modifiedMs(path) > before)
        return;
    const qint64 after = before + 1;
    const timespec times[2] = {{0, UTIME_OMIT}, {after / 1000, (after % 1000) * 1'000'000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Applies the changes to `staging` through Qt, so that values are written as Qt reads them.
std::optional<QString> applyThroughQt(const QString& staging, const SettingsChanges& changes) {
    QSettings settings(staging, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    for (const auto& [key, value] : changes) {
        if (value)
            settings.setValue(key, *value);
        else
            settings.remove(key);
    }
    settings.sync();
    // A format error only says that Qt skipped what it could not parse of the old file.
    if (settings.status() == QSettings::AccessError)
        return QCoreApplication::translate("kf::SettingsFileSave",
                                           "the new file could not be written");
    QString why;
    const std::optional<QByteArray> written = currentContents(staging, &why);
    if (!written || !isComplete(*written, settings.allKeys().size()))
        return QCoreApplication::translate("kf::SettingsFileSave",
                                           "the new file could not be written whole");
    return std::nullopt;
}

} // namespace

std::optional<QString> saveSettingsChanges(const QString& path, const SettingsChanges& changes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        const QString problem = folderProblem(folder);
        return problem.isEmpty() ? QCoreApplication::translate("kf::SettingsFileSave",
                                                               "its folder cannot be made")
                                 : problem;
    }

    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            return QCoreApplication::translate("kf::SettingsFileSave",
                                               "another program holds the file");
        case QLockFile::PermissionError:
            return QCoreApplication::translate("kf::SettingsFileSave",
                                               "its folder cannot be written");
        default:
            return QCoreApplication::translate("kf::SettingsFileSave",
                                               "its lock file cannot be made");
        }
    }

    QString why;
    const qint64 modifiedBefore = modifiedMs(path);
    const std::optional<QByteArray> current = currentContents(path, &why);
    if (!current)
        return why;

    // A name of this process and this save alone: Qt keeps what it read of every file by name.
    static std::atomic<quint64> saves{0};
    const QString staging =
        path + QStringLiteral(".saving-%1-%2").arg(QCoreApplication::applicationPid()).arg(++saves);
    if (!writeWhole(staging, *current, &why))
        return why;
    if (const std::optional<QString> failed = applyThroughQt(staging, changes)) {
        QFile::remove(staging);
        return failed;
    }
    if (!syncToDisk(staging) || ::rename(QFile::encodeName(staging).constData(),
                                         QFile::encodeName(path).constData()) != 0) {
        why = systemReason();
        QFile::remove(staging);
        return why;
    }
    // The new name itself survives a power cut only once the folder is on disk too.
    syncToDisk(folder);
    keepModificationTimeDistinct(path, modifiedBefore);
    return std::nullopt;
}

} // namespace kf
