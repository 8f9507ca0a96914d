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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing reports the last write error on network file systems, so it is checked there.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Removes a named temporary file unless it was handed on.
class TemporaryName {
public:
    explicit TemporaryName(std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryName() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

constexpr mode_t kFileMode = 0666; // narrowed by the umask, as for any new file

void writeAll(const FileDescriptor& file, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file.get(), data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw ImageExportError::failedToWriteImage();
        data += written;
        left -= written;
    }
}

// Links a file to its final name without replacing anything. File systems without hard links
// (FAT, exFAT) still refuse to replace when renaming with RENAME_NOREPLACE.
bool linkInPlace(const char* from, int linkFlags, const std::filesystem::path& to,
                 bool renameFallback) {
    if (::linkat(AT_FDCWD, from, AT_FDCWD, to.c_str(), linkFlags) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (renameFallback && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            return false;
    }
    throw ImageExportError::failedToCreateDestination();
}

// Links `from` to the first free candidate name; an empty path when all are taken.
std::filesystem::path linkToFreeName(const char* from, int linkFlags,
                                     const FileNameCandidates& names, bool renameFallback) {
    for (long attempt = 0;; ++attempt) {
        std::filesystem::path candidate = names(attempt);
        if (candidate.empty() || linkInPlace(from, linkFlags, candidate, renameFallback))
            return candidate;
    }
}

FileNameCandidates only(const std::filesystem::path& path) {
    return [path](long attempt) { return attempt == 0 ? path : std::filesystem::path(); };
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

std::filesystem::path writeNewFileThroughTemporaryName(const FileNameCandidates& names,
                                                       const QByteArray& bytes) {
    const std::filesystem::path folder = folderOf(names(0));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temporary =
            folder / (".kf-" + std::to_string(QRandomGenerator::global()->generate64()) + ".tmp");
        FileDescriptor file(
            ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kFileMode));
        if (!file.valid()) {
            if (errno == EEXIST)
                continue;
            throw ImageExportError::failedToCreateDestination();
        }
        TemporaryName name(temporary);
        writeAll(file, bytes);
        if (!file.close())
            throw ImageExportError::failedToWriteImage();
        return linkToFreeName(name.path().c_str(), 0, names, true);
    }
    throw ImageExportError::failedToCreateDestination();
}

bool writeNewFileThroughTemporaryName(const std::filesystem::path& path, const QByteArray& bytes) {
    return !writeNewFileThroughTemporaryName(only(path), bytes).empty();
}

std::filesystem::path writeNewFile(const FileNameCandidates& names, const QByteArray& bytes) {
    // An unnamed file never shows up in the folder, not even after a crash.
    FileDescriptor unnamed(
        ::open(folderOf(names(0)).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode));
    if (unnamed.valid()) {
        writeAll(unnamed, bytes);
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
        return linkToFreeName(self.c_str(), AT_SYMLINK_FOLLOW, names, false);
    }
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
        return writeNewFileThroughTemporaryName(names, bytes);
    throw ImageExportError::failedToCreateDestination();
}

bool writeNewFile(const std::filesystem::path& path, const QByteArray& bytes) {
    return !writeNewFile(only(path), bytes).empty();
}

} // namespace kf
