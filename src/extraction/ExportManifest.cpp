/*
 * Keeps an append-only manifest of exported stills in an export folder, one JSON object per line.
 * Source videos are identified by size, modification time in nanoseconds, and a SHA-256 digest of
 * their first and last megabyte. open() shares one writable instance per normalized folder within
 * the process through a weak-pointer registry, while read() gives a private read-only instance
 * that has no file when the manifest is absent. recordsOf() first indexes newly completed lines by
 * source path, then rereads and parses only that path's lines; append() adds each record with a
 * single write. Each instance's mutex serializes indexing, reading and appending.
 */
#include "ExportManifest.h"

#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

namespace {

namespace fs = std::filesystem;

// The number of bytes hashed at each end of a video.
constexpr qint64 kEdgeBytes = 1 << 20;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when the scope ends, unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Repeats pread until `length` bytes have arrived, retrying on EINTR. It returns false on an error
// or when the file ends first, which is pread returning 0.
bool readAt(int fd, char* into, qint64 length, qint64 offset) {
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, static_cast<size_t>(length), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        length -= got;
        offset += got;
    }
    return true;
}

// An absent value is written as JSON null, so a range with no in point records "in": null.
QJsonValue optionalNumber(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject pointsObject(const InOutPoints& points) {
    return {{QStringLiteral("in"), optionalNumber(points.inPoint)},
            {QStringLiteral("out"), optionalNumber(points.outPoint)}};
}

// Stores the rational time as value and timescale rather than seconds, so it compares exactly when
// read back.
QJsonObject timeObject(MediaTime time) {
    return {{QStringLiteral("value"), qint64(time.value())},
            {QStringLiteral("timescale"), time.timescale()}};
}

// Each ExtractionMode alternative writes its own keys; anything not matched above is read as
// Scenes.
QJsonObject modeObject(const ExtractionMode& mode) {
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return {{QStringLiteral("everySeconds"), interval->seconds},
                {QStringLiteral("points"), pointsObject(interval->points)}};
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return {{QStringLiteral("everyFrames"), qint64(frames->count)},
                {QStringLiteral("points"), pointsObject(frames->points)}};
    if (const auto* timestamps = std::get_if<Timestamps>(&mode)) {
        QJsonArray times;
        for (MediaTime time : timestamps->times)
            times.append(timeObject(time));
        return {{QStringLiteral("times"), times}};
    }
    const auto& scenes = std::get<Scenes>(mode);
    return {{QStringLiteral("scenes"), scenes.cuts.sensitivity},
            {QStringLiteral("minimumShot"), scenes.cuts.minimumShotSeconds}};
}

// A missing timescale reads as 0 through toInt and is rejected like any non-positive one.
std::optional<MediaTime> timeOf(const QJsonObject& object) {
    const int timescale = object.value(QStringLiteral("timescale")).toInt();
    if (timescale <= 0)
        return std::nullopt;
    return MediaTime(object.value(QStringLiteral("value")).toInteger(), timescale);
}

QJsonObject identityObject(const SourceIdentity& source) {
    return {{QStringLiteral("path"), source.path},
            {QStringLiteral("size"), source.size},
            {QStringLiteral("modified"), source.modified},
            {QStringLiteral("digest"), source.digest}};
}

// The form a settings object takes after a trip through a line, so that a fresh one compares
// equal to one read back.
QJsonObject roundTrip(const QJsonObject& object) {
    // Serializes compactly and parses back, the same path a manifest line takes.
    return QJsonDocument::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact)).object();
}

// The path of the video a line records; empty for a line that is not a record. A line as this
// program writes it (keys in order, the source's path the last "path" of the line, without
// escapes) is read without parsing it whole, which is most of the cost of reading a large
// manifest; any other line is parsed. A line taken for the wrong video costs nothing: the
// records of a video are parsed whole and checked before they are used.
QString sourcePathOf(QByteArrayView line) {
    // QJsonObject keeps its keys sorted, so in a written line "source" comes after "naming" and
    // "settings". Its "path" is therefore the last one, directly followed by its "size". Example:
    // …"path":"/v/a.mp4","size":… yields /v/a.mp4. An empty path, one with escapes, or one not
    // followed by "size" falls through to a full parse.
    static constexpr QByteArrayView key = "\"path\":\"";
    if (const qsizetype at = line.lastIndexOf(key); at >= 0) {
        const QByteArrayView rest = line.sliced(at + key.size());
        const qsizetype end = rest.indexOf('"');
        if (end > 0 && !rest.first(end).contains('\\') &&
            rest.sliced(end).startsWith("\",\"size\":"))
            return QString::fromUtf8(rest.first(end));
    }
    // Malformed JSON, or a line without a source path, gives an empty string, so that line is
    // never indexed.
    return QJsonDocument::fromJson(line.toByteArray())
        .object()
        .value(QStringLiteral("source"))
        .toObject()
        .value(QStringLiteral("path"))
        .toString();
}

ManifestError readFailure(const fs::path& manifest, int error) {
    return ManifestError(
        QCoreApplication::translate("kf::extraction", "Cannot read the export manifest “%1”: %2")
            .arg(fromFilesystemPath(manifest), systemReason(error)));
}

// Every open manifest by folder, so that the runs of one process into one folder share one
// reading of it.
std::mutex openManifestsMutex;
// Holds weak pointers, so the registry never keeps a manifest alive; the destructor removes
// expired entries.
std::map<fs::path, std::weak_ptr<ExportManifest>>& openManifests() {
    static std::map<fs::path, std::weak_ptr<ExportManifest>> manifests;
    return manifests;
}

} // namespace

// Throws ManifestError when the video cannot be opened, stat'ed or read.
SourceIdentity identifySource(const fs::path& video) {
    const FileDescriptor file(::open(video.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        throw ManifestError(QCoreApplication::translate("kf::extraction", "Cannot read “%1”: %2")
                                .arg(fromFilesystemPath(video.filename()), systemReason(errno)));
    const qint64 size = status.st_size;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The same buffer serves both ends. A video smaller than one megabyte is read from offset 0
    // twice and hashed twice; an empty one hashes nothing and still succeeds, because readAt with
    // length 0 returns true.
    QByteArray edge(static_cast<qsizetype>(std::min(size, kEdgeBytes)), Qt::Uninitialized);
    // The comma expression adds the first block to the hash before the buffer is overwritten with
    // the last block.
    const bool read = readAt(file.get(), edge.data(), edge.size(), 0) &&
                      (hash.addData(edge), true) &&
                      readAt(file.get(), edge.data(), edge.size(), size - edge.size());
    if (!read)
        throw ManifestError(QCoreApplication::translate("kf::extraction", "Cannot read “%1”: %2")
                                .arg(fromFilesystemPath(video.filename()), systemReason(errno)));
    hash.addData(edge);
    return SourceIdentity{
        .path = fromFilesystemPath(fs::absolute(video).lexically_normal()),
        .size = size,
        .modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
        .digest = QString::fromLatin1(hash.result().toHex()),
    };
}

// With the overlay disabled, its position, size and style are left out as an empty object, so
// changing them does not block a resume. The result goes through roundTrip so it compares equal to
// settings read from a line.
QJsonObject manifestSettings(const ExtractionRequest& request) {
    QJsonObject overlay;
    if (request.overlay.enabled)
        overlay = {{QStringLiteral("position"), rawValue(request.overlay.position)},
                   {QStringLiteral("fontPercent"), request.overlay.fontPercent},
                   {QStringLiteral("style"), rawValue(request.overlay.style)}};
    return roundTrip({
        {QStringLiteral("mode"), modeObject(request.mode)},
        {QStringLiteral("format"), rawValue(request.format)},
        {QStringLiteral("lossless"), request.lossless},
        {QStringLiteral("encoderSetting"), encoderSetting(request)},
        {QStringLiteral("bitDepth"), request.bitDepth},
        {QStringLiteral("tolerance"), timeObject(request.tolerance)},
        {QStringLiteral("sharpestNearby"), optionalNumber(request.sharpestNearby)},
        {QStringLiteral("skipSimilar"),
         request.skipSimilar ? QJsonValue(*request.skipSimilar) : QJsonValue()},
        {QStringLiteral("overlay"), overlay},
    });
}

QJsonObject manifestNaming(const ExtractionRequest& request) {
    // Numbering off gives an empty naming, which compares unequal to any numbered naming in
    // recordsOf.
    if (!request.numbering.enabled)
        return {};
    const FilenameTemplater& templater = request.numbering.templater;
    return roundTrip({{QStringLiteral("pattern"), templater.pattern},
                      {QStringLiteral("startIndex"), qint64(templater.startIndex)},
                      {QStringLiteral("zeroPadding"), qint64(templater.zeroPadding)}});
}

// The "time" field in seconds is written for readers of the file; parseManifestLine does not read
// it.
QByteArray manifestLine(const ManifestRecord& record) {
    QJsonObject object{
        {QStringLiteral("source"), identityObject(record.source)},
        {QStringLiteral("settings"), record.settings},
        {QStringLiteral("naming"), record.naming},
        {QStringLiteral("time"), record.frameTime.seconds()},
        {QStringLiteral("requestedTime"), timeObject(record.requestedTime)},
        {QStringLiteral("frameTime"), timeObject(record.frameTime)},
        {QStringLiteral("frame"), qint64(record.frameNumber)},
        {QStringLiteral("file"), record.file},
        {QStringLiteral("size"), record.size},
        {QStringLiteral("digest"), record.digest},
    };
    // In hex: a JSON number keeps 53 bits at most.
    if (record.pictureHash)
        object.insert(QStringLiteral("pictureHash"),
                      QString::number(qulonglong(*record.pictureHash), 16));
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Rejects non-objects, an empty file name, a file name containing '/', an invalid frameTime, and
// an empty source path. Missing numbers read as 0 through toInteger. A pictureHash that is not
// valid hex is dropped rather than rejecting the line.
std::optional<ManifestRecord> parseManifestLine(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonObject source = object.value(QStringLiteral("source")).toObject();
    const std::optional<MediaTime> frameTime =
        timeOf(object.value(QStringLiteral("frameTime")).toObject());
    const QString file = object.value(QStringLiteral("file")).toString();
    // A name that leaves the folder cannot be ours.
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || !frameTime ||
        source.value(QStringLiteral("path")).toString().isEmpty())
        return std::nullopt;
    std::optional<std::uint64_t> pictureHash;
    if (const QJsonValue hash = object.value(QStringLiteral("pictureHash")); hash.isString()) {
        bool ok = false;
        pictureHash = hash.toString().toULongLong(&ok, 16);
        if (!ok)
            pictureHash.reset();
    }
    return ManifestRecord{
        .source =
            {
                .path = source.value(QStringLiteral("path")).toString(),
                .size = source.value(QStringLiteral("size")).toInteger(),
                .modified = source.value(QStringLiteral("modified")).toInteger(),
                .digest = source.value(QStringLiteral("digest")).toString(),
            },
        .settings = object.value(QStringLiteral("settings")).toObject(),
        .naming = object.value(QStringLiteral("naming")).toObject(),
        // Lines of the first manifests had the frame's time alone.
        .requestedTime =
            timeOf(object.value(QStringLiteral("requestedTime")).toObject()).value_or(*frameTime),
        .frameTime = *frameTime,
        .frameNumber = object.value(QStringLiteral("frame")).toInteger(),
        .file = file,
        .size = object.value(QStringLiteral("size")).toInteger(),
        .digest = object.value(QStringLiteral("digest")).toString(),
        .pictureHash = pictureHash,
    };
}

// The absolute, lexically normal path is the key, so "out" and "./out/" share one instance. The
// registry lock is held through the open, so two runs in this process cannot both create an
// instance for the same folder. operator[] inserts an empty entry when the folder is new.
std::shared_ptr<ExportManifest> ExportManifest::open(const fs::path& folder) {
    const fs::path key = fs::absolute(folder).lexically_normal();
    const std::lock_guard lock(openManifestsMutex);
    if (std::shared_ptr<ExportManifest> manifest = openManifests()[key].lock())
        return manifest;

    const fs::path path = key / fileName;
    const auto failure = [&](int error) {
        return ManifestError(QCoreApplication::translate("kf::extraction",
                                                         "Cannot open the export manifest “%1”: %2")
                                 .arg(fromFilesystemPath(path), systemReason(error)));
    };
    // O_APPEND makes every write land at the current end, even after other processes have
    // appended.
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        throw failure(errno);
    // A line left torn by a killed run is ended, so that the next record starts a line of its
    // own; the torn one then fails to parse, as every line that is not a whole record does.
    char last = '\n';
    // An empty file has no last byte; `last` keeps '\n', so nothing is written.
    if (status.st_size > 0 && !readAt(file.get(), &last, 1, status.st_size - 1))
        throw failure(errno);
    if (last != '\n' && ::write(file.get(), "\n", 1) != 1)
        throw failure(errno);

    // shared is true so the destructor cleans this folder's registry entry.
    std::shared_ptr<ExportManifest> manifest(new ExportManifest(key, file.release(), true));
    openManifests()[key] = manifest;
    return manifest;
}

std::unique_ptr<const ExportManifest> ExportManifest::read(const fs::path& folder) {
    const fs::path key = fs::absolute(folder).lexically_normal();
    // A missing file or folder (ENOENT, ENOTDIR) is not an error: the descriptor stays -1, and
    // recordsOf then finds nothing, because indexNewLines returns at once.
    FileDescriptor file(::open((key / fileName).c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 && errno != ENOENT && errno != ENOTDIR)
        throw readFailure(key / fileName, errno);
    return std::unique_ptr<const ExportManifest>(new ExportManifest(key, file.release(), false));
}

ExportManifest::ExportManifest(fs::path folder, int file, bool shared)
    : folder_(std::move(folder)), file_(file), shared_(shared) {}

// The entry is erased only when expired: after this instance's last owner let go, another open()
// may already have registered a live manifest for the same folder.
ExportManifest::~ExportManifest() {
    if (file_ >= 0)
        ::close(file_);
    if (!shared_)
        return;
    const std::lock_guard lock(openManifestsMutex);
    const auto found = openManifests().find(folder_);
    if (found != openManifests().end() && found->second.expired())
        openManifests().erase(found);
}

// Offsets are absolute: indexed_ advances only past complete lines, and pending holds the tail
// after the last newline. Example: a 65536-byte chunk whose last newline is at 65500 indexes up to
// there, sets indexed_ to 65501 and keeps 35 bytes pending, so the next pread starts at 65536.
void ExportManifest::indexNewLines() const {
    if (file_ < 0)
        return;
    // A line is taken once its end is there: a line being added by another run is read whole
    // the next time, and a torn last line never.
    QByteArray pending; // the bytes from indexed_ on that are read but not taken yet
    for (char buffer[1 << 16];;) {
        const ssize_t got = ::pread(file_, buffer, sizeof buffer, indexed_ + pending.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw readFailure(folder_ / fileName, errno);
        if (got == 0)
            break;
        pending.append(buffer, got);
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0;
             start = end + 1, end = pending.indexOf('\n', start)) {
            const QString source = sourcePathOf(QByteArrayView(pending).sliced(start, end - start));
            if (!source.isEmpty())
                lines_[source].push_back({.offset = indexed_ + start, .length = end - start});
        }
        pending.remove(0, start);
        indexed_ += start;
    }
}

// Lines the fast path took for this path are reread and parsed here. Only exact path and naming
// matches are kept, so a misattributed or torn line is dropped. A short read throws.
std::vector<ManifestRecord> ExportManifest::recordsOf(const QString& sourcePath,
                                                      const QJsonObject& naming) const {
    const std::lock_guard lock(mutex_);
    indexNewLines();
    std::vector<ManifestRecord> found;
    const auto lines = lines_.find(sourcePath);
    if (lines == lines_.end())
        return found;
    QByteArray line;
    for (const LineSpan& span : lines->second) {
        line.resize(static_cast<qsizetype>(span.length));
        if (!readAt(file_, line.data(), span.length, span.offset))
            throw readFailure(folder_ / fileName, errno);
        std::optional<ManifestRecord> record = parseManifestLine(line);
        if (record && record->source.path == sourcePath && record->naming == naming)
            found.push_back(std::move(*record));
    }
    return found;
}

void ExportManifest::append(const ManifestRecord& record) {
    // The line is built before taking the lock. The lock orders this process's threads, and
    // O_APPEND with one write keeps each line whole.
    const QByteArray line = manifestLine(record);
    const std::lock_guard lock(mutex_);
    // One write, so that a line never interleaves with another process's.
    ssize_t written = -1;
    do
        written = ::write(file_, line.constData(), static_cast<size_t>(line.size()));
    while (written < 0 && errno == EINTR);
    if (written != line.size()) {
        // A short write sets no errno, so it is reported as ENOSPC.
        const int error = written < 0 ? errno : ENOSPC;
        // A part of a line is ended where the disk allows, so that it spoils only itself.
        if (written > 0) {
            [[maybe_unused]] const bool ended = ::write(file_, "\n", 1) == 1;
        }
        throw ManifestError(QCoreApplication::translate(
                                "kf::extraction", "Cannot add to the export manifest “%1”: %2")
                                .arg(fromFilesystemPath(folder_ / fileName), systemReason(error)));
    }
}

} // namespace kf
