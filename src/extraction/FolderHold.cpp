/*
 * Coordinates our writers and the stale-temporary cleanup through flock on an open folder
 * descriptor. Each FolderHold keeps a shared lock for its whole lifetime, and
 * removeStaleTemporaries asks for an exclusive lock without waiting, deleting files only when it
 * gets one. A writer's shared request therefore blocks only while a cleanup holds the exclusive
 * lock. A cleanup that finds any holder removes nothing.
 */
#include "FolderHold.h"

#include <QRegularExpression>
#include <QString>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kf {

namespace {

int openFolder(const std::filesystem::path& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool lock(int folder, int operation) {
    // A call interrupted by a signal is retried; any other failure reports the folder as not
    // lockable.
    while (::flock(folder, operation) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// The names StagedFile and the write-route check give their temporaries.
bool isOurTemporaryName(const char* name) {
    // Built once, on the first call, and matched against each directory entry's name.
    static const QRegularExpression pattern(QStringLiteral("^\\.kf-(check-)?[0-9]+\\.tmp$"));
    return pattern.match(QString::fromLocal8Bit(name)).hasMatch();
}

} // namespace

FolderHold::FolderHold(const std::filesystem::path& folder) : folder_(openFolder(folder)) {
    // A folder that cannot be held (a file system without locks) is written all the same;
    // a cleanup there cannot take its exclusive hold either, so it removes nothing.
    if (folder_ >= 0 && !lock(folder_, LOCK_SH))
        ::close(std::exchange(folder_, -1));
}

// The source is left at -1, so its destructor closes nothing.
FolderHold::FolderHold(FolderHold&& other) noexcept : folder_(std::exchange(other.folder_, -1)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0)
            ::close(folder_);
        folder_ = std::exchange(other.folder_, -1);
    }
    return *this;
}

FolderHold::~FolderHold() {
    if (folder_ >= 0)
        ::close(folder_);
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    const int handle = openFolder(folder);
    if (handle < 0)
        return 0;
    int removed = 0;
    // LOCK_NB makes the request fail at once while any writer holds the folder shared, and then 0
    // is returned.
    if (lock(handle, LOCK_EX | LOCK_NB)) {
        // fdopendir takes over the descriptor it is given, so a duplicate goes in; closedir then
        // leaves `handle` open for fstatat, unlinkat and the final close.
        if (DIR* entries = ::fdopendir(::dup(handle))) {
            const uid_t user = ::geteuid();
            while (const dirent* entry = ::readdir(entries)) {
                struct stat status {};
                // AT_SYMLINK_NOFOLLOW judges a link by itself, not its target, so a link carrying
                // our name is never unlinked.
                if (isOurTemporaryName(entry->d_name) &&
                    ::fstatat(handle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(status.st_mode) && status.st_uid == user &&
                    ::unlinkat(handle, entry->d_name, 0) == 0)
                    ++removed;
            }
            ::closedir(entries);
        }
    }
    ::close(handle);
    return removed;
}

} // namespace kf
