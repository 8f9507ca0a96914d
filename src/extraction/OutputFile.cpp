#include "OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace kf {

namespace {

namespace fs = std::filesystem;

// Room kept in a name for "_" + a collision counter.
constexpr int kSuffixReserve = 8;

int maxNameBytes(const fs::path& folder) {
    const long max = pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<int>(max) : 255;
}

QString shortenToBytes(const QString& text, int maxBytes) {
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        // Keep surrogate pairs together so the cut never splits a character.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        const int pieceBytes = static_cast<int>(piece.toUtf8().size());
        if (bytes + pieceBytes > maxBytes)
            break;
        out += piece;
        bytes += pieceBytes;
        i += length;
    }
    return out;
}

fs::path pathFor(const fs::path& folder, const QString& name) {
    return folder / fs::path(name.toStdString());
}

[[noreturn]] void throwErrno(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// An anonymous-looking temporary in the output folder; removed on every path out.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& folder) {
        std::string pattern = (folder / ".kestrel-XXXXXX.part").string();
        fd_ = mkstemps(pattern.data(), 5);
        if (fd_ < 0)
            throwErrno("cannot create file", folder);
        path_ = pattern;
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throwErrno("cannot write file", path_);
            data += n;
            left -= n;
        }
        if (::close(std::exchange(fd_, -1)) != 0)
            throwErrno("cannot write file", path_);
    }
    const fs::path& path() const { return path_; }

private:
    int fd_ = -1;
    fs::path path_;
};

} // namespace

QString safeFileStem(const QString& stem, const QString& extension) {
    QString safe = stem;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QChar(0), QLatin1Char('_'));
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_");
    const int budget = 255 - kSuffixReserve - 1 - static_cast<int>(extension.toUtf8().size());
    return shortenToBytes(safe, budget);
}

fs::path commitNewFile(const fs::path& folder, const QString& stem, const QString& extension,
                       const QByteArray& bytes) {
    const QString base = shortenToBytes(safeFileStem(stem, extension),
                                        maxNameBytes(folder) - kSuffixReserve - 1 -
                                            static_cast<int>(extension.toUtf8().size()));
    TemporaryFile temp(folder);
    temp.write(bytes);
    for (long k = 0;; ++k) {
        const QString name = (k == 0 ? base : base + QLatin1Char('_') + QString::number(k)) +
                             QLatin1Char('.') + extension;
        const fs::path candidate = pathFor(folder, name);
        // link() fails with EEXIST for any existing entry, dangling links included, so nothing
        // is ever replaced, even by a name that appeared after an earlier check.
        if (::link(temp.path().c_str(), candidate.c_str()) == 0)
            return candidate;
        // File systems without hard links still offer an exclusive rename.
        if ((errno == EPERM || errno == EOPNOTSUPP) &&
            ::renameat2(AT_FDCWD, temp.path().c_str(), AT_FDCWD, candidate.c_str(),
                        RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno != EEXIST)
            throwErrno("cannot create file", candidate);
    }
}

} // namespace kf
