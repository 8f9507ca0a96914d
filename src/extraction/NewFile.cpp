#include "NewFile.h"
#include "ImageExportError.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0666; // narrowed by the umask, as for any new file

fs::path folderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

fs::path hiddenName(const fs::path& folder, const char* prefix) {
    return folder / (prefix + std::to_string(QRandomGenerator::global()->generate64()) + ".tmp");
}

// Errors of a call that the file system does not offer, as opposed to one that failed.
bool unsupported(int error) {
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// Writes everything or throws failedToWriteImage with the reason; a file-size limit shows up
// as a short write followed by EFBIG.
void writeAll(int file, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw ImageExportError::failedToWriteImage(errno);
        if (written == 0)
            throw ImageExportError::failedToWriteImage(ENOSPC);
        data += written;
        left -= written;
    }
}

// The data reaches the disk before any name points at it. A file system that offers no
// flushing (EINVAL) has nothing more to give.
void flush(int file) {
    while (::fdatasync(file) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL)
            return;
        throw ImageExportError::failedToWriteImage(errno);
    }
}

void writeDurably(int file, const QByteArray& bytes) {
    writeAll(file, bytes);
    flush(file);
}

// Closing reports the last write error on network file systems, so it is checked there.
void closeChecked(int file) {
    if (::close(file) != 0 && errno != EINTR)
        throw ImageExportError::failedToWriteImage(errno);
}

// The whole content of a file written by writeDurably.
QByteArray readBack(int file) {
    const off_t size = ::lseek(file, 0, SEEK_END);
    if (size < 0)
        throw ImageExportError::failedToWriteImage(errno);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(file, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw ImageExportError::failedToWriteImage(got < 0 ? errno : EIO);
        done += got;
    }
    return bytes;
}

// Closes `file` whether or not the write succeeds.
void writeDurablyAndClose(int file, const QByteArray& bytes) {
    try {
        writeDurably(file, bytes);
    } catch (...) {
        ::close(file);
        throw;
    }
    closeChecked(file);
}

} // namespace

StagedFile::StagedFile(const fs::path& folder, QByteArray bytes, WriteRoute route)
    : folder_(folder.empty() ? fs::path(".") : folder), hold_(folder_), bytes_(std::move(bytes)),
      route_(route) {
    stage();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : folder_(std::move(other.folder_)), hold_(std::move(other.hold_)),
      bytes_(std::move(other.bytes_)), route_(other.route_), file_(std::exchange(other.file_, -1)),
      temporary_(std::exchange(other.temporary_, {})) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        discard();
        folder_ = std::move(other.folder_);
        hold_ = std::move(other.hold_);
        bytes_ = std::move(other.bytes_);
        route_ = other.route_;
        file_ = std::exchange(other.file_, -1);
        temporary_ = std::exchange(other.temporary_, {});
    }
    return *this;
}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::discard() {
    if (file_ >= 0)
        ::close(std::exchange(file_, -1));
    if (!temporary_.empty())
        ::unlink(std::exchange(temporary_, {}).c_str());
}

void StagedFile::stage() {
    switch (route_) {
    case WriteRoute::unnamedFile: {
        // An unnamed file never shows up in the folder, not even after a crash.
        const int file = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kFileMode);
        if (file < 0) {
            if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
                return fallBack();
            throw ImageExportError::failedToCreateDestination(errno);
        }
        file_ = file;
        try {
            writeDurably(file_, bytes_);
        } catch (...) {
            discard();
            throw;
        }
        // On the disk now, and read back from there should another route be needed: files staged
        // long before they are named hold no memory.
        bytes_ = QByteArray();
        return;
    }
    case WriteRoute::linkedTemporary:
    case WriteRoute::renamedTemporary:
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path temporary = hiddenName(folder_, ".kf-");
            const int file =
                ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kFileMode);
            if (file < 0) {
                if (errno == EEXIST)
                    continue;
                throw ImageExportError::failedToCreateDestination(errno);
            }
            temporary_ = temporary;
            try {
                writeDurablyAndClose(file, bytes_);
            } catch (...) {
                discard();
                throw;
            }
            return;
        }
        throw ImageExportError::failedToCreateDestination(EEXIST);
    case WriteRoute::exclusiveName:
        // Nothing can be written before the name is known.
        return;
    }
}

void StagedFile::fallBack() {
    switch (route_) {
    case WriteRoute::unnamedFile:
        if (file_ >= 0)
            bytes_ = readBack(file_);
        discard();
        route_ = WriteRoute::linkedTemporary;
        return stage();
    case WriteRoute::linkedTemporary:
        // The hidden temporary stays; only the way to its name changes.
        route_ = WriteRoute::renamedTemporary;
        return;
    case WriteRoute::renamedTemporary:
        discard();
        route_ = WriteRoute::exclusiveName;
        return;
    case WriteRoute::exclusiveName:
        return;
    }
}

// True once the file has the name, false when the name is taken, nothing when the file system
// does not offer this route's way of naming.
std::optional<bool> StagedFile::tryName(const fs::path& name) {
    switch (route_) {
    case WriteRoute::unnamedFile: {
        const std::string self = "/proc/self/fd/" + std::to_string(file_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Its data was flushed before the link; a late error of close could only
            // contradict a name that already stands.
            ::close(std::exchange(file_, -1));
            return true;
        }
        break;
    }
    case WriteRoute::linkedTemporary:
        if (::link(temporary_.c_str(), name.c_str()) == 0) {
            ::unlink(std::exchange(temporary_, {}).c_str());
            return true;
        }
        break;
    case WriteRoute::renamedTemporary:
        if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) ==
            0) {
            temporary_.clear();
            return true;
        }
        break;
    case WriteRoute::exclusiveName: {
        const int file = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kFileMode);
        if (file < 0)
            break;
        try {
            writeDurablyAndClose(file, bytes_);
        } catch (...) {
            // Created exclusively a moment ago: the partial file is ours to remove.
            ::unlink(name.c_str());
            throw;
        }
        return true;
    }
    }
    const int error = errno;
    if (error == EEXIST)
        return false;
    // An unnamed file is linked through /proc; without it (some containers) it cannot be.
    if (route_ == WriteRoute::unnamedFile && error == ENOENT &&
        ::access("/proc/self/fd", F_OK) != 0)
        return std::nullopt;
    // Hard links are refused with EPERM where the file system has none (FAT, exFAT).
    const bool linking = route_ == WriteRoute::unnamedFile || route_ == WriteRoute::linkedTemporary;
    if (unsupported(error) || (linking && (error == EPERM || error == EMLINK)))
        return std::nullopt;
    throw ImageExportError::failedToCreateDestination(error);
}

fs::path StagedFile::commit(const FileNameCandidates& names) {
    for (long attempt = 0;; ++attempt) {
        const fs::path candidate = names(attempt);
        if (candidate.empty())
            return {};
        for (;;) {
            const std::optional<bool> named = tryName(candidate);
            if (named) {
                if (*named)
                    return candidate;
                break;
            }
            if (route_ == WriteRoute::exclusiveName)
                throw ImageExportError::failedToCreateDestination(EOPNOTSUPP);
            fallBack();
        }
    }
}

fs::path writeNewFile(const FileNameCandidates& names, const QByteArray& bytes, WriteRoute route) {
    StagedFile file(folderOf(names(0)), bytes, route);
    return file.commit(names);
}

bool writeNewFile(const fs::path& path, const QByteArray& bytes, WriteRoute route) {
    return !writeNewFile([&](long attempt) { return attempt == 0 ? path : fs::path(); }, bytes,
                         route)
                .empty();
}

std::optional<WriteRoute> safeWriteRoute(const fs::path& folder) {
    StagedFile probe(folder, QByteArray());
    const fs::path name = probe.commit([&](long attempt) {
        return attempt < 100 ? hiddenName(folder, ".kf-check-") : fs::path();
    });
    if (name.empty())
        throw ImageExportError::failedToCreateDestination(EEXIST);
    bool honoured = true;
    if (probe.route() == WriteRoute::exclusiveName) {
        // The last route relies on exclusive creation alone: a file system that lets a second
        // exclusive creation through would let a write replace someone's file.
        const int again = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kFileMode);
        if (again >= 0) {
            ::close(again);
            honoured = false;
        }
    }
    ::unlink(name.c_str());
    if (!honoured)
        return std::nullopt;
    return probe.route();
}

bool syncFolder(const fs::path& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    int result = 0;
    while ((result = ::fsync(handle)) != 0 && errno == EINTR) {
    }
    // Some file systems flush a folder with its files and refuse to be asked (EINVAL).
    const bool flushed = result == 0 || errno == EINVAL;
    const int error = errno;
    ::close(handle);
    errno = error;
    return flushed;
}

} // namespace kf
