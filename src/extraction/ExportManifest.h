#pragma once

#include "ExtractionRequest.h"
#include "media/Error.h"
#include "media/MediaTime.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kf {

// What tells a video file apart from another, and from itself after a change, without reading
// all of it: a video of gigabytes is known by its size, its modification time and a digest of
// its first and last mebibyte.
struct SourceIdentity {
    QString path; // absolute
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    QString digest;      // SHA-256, hex

    friend bool operator==(const SourceIdentity&, const SourceIdentity&) = default;
};

// The manifest cannot be read or added to; the text says why.
class ManifestError : public Error {
public:
    using Error::Error;
};

// Throws ManifestError when the video cannot be read.
SourceIdentity identifySource(const std::filesystem::path& video);

// Everything of a request that shapes which frames are taken and how their pictures look, but
// not their names: a run with the same settings takes the same frames into the same bytes.
QJsonObject manifestSettings(const ExtractionRequest& request);

// Everything that shapes the names; empty when files are named by their time alone. A new
// naming makes a new set of files beside the old.
QJsonObject manifestNaming(const ExtractionRequest& request);

// One file an export wrote: where it came from, how, and what it holds.
struct ManifestRecord {
    SourceIdentity source;
    QJsonObject settings;
    QJsonObject naming;
    // The time the plan asked for, by which a resumed run finds the still before decoding it.
    MediaTime requestedTime;
    MediaTime frameTime;
    std::int64_t frameNumber = 0;
    QString file; // the name inside the folder
    qint64 size = 0;
    QString digest; // SHA-256 of the file's bytes, hex
    // The perceptual hash of the picture, kept where near-duplicates are skipped: a resumed run
    // compares the next still with it without decoding this one again.
    std::optional<std::uint64_t> pictureHash{};

    friend bool operator==(const ManifestRecord&, const ManifestRecord&) = default;
};

QByteArray manifestLine(const ManifestRecord& record);
// Absent for a line that is not a whole record (the torn last line of a killed run).
std::optional<ManifestRecord> parseManifestLine(const QByteArray& line);

// The record of every file exported into one folder, one JSON line per file, in the folder
// itself so that it travels with the files. Each line is added with one write to a file opened
// for appending, so runs of several processes into one folder never interleave their lines,
// and a run killed at any point leaves whole lines but perhaps the last.
//
// A folder may hold a million records: the manifest is read as a stream, and only where each
// video's lines lie is kept, so that a run reads the lines of its own video alone.
class ExportManifest {
public:
    static constexpr const char* fileName = ".kestrel-frames-manifest.jsonl";

    // The manifest of `folder`, for adding to, created when missing, and shared by every run
    // into that folder while one of them holds it. Throws ManifestError when it cannot be
    // opened for adding.
    static std::shared_ptr<ExportManifest> open(const std::filesystem::path& folder);

    // The manifest of `folder` for reading alone: nothing is created or changed, and a folder
    // without one has no records. Throws ManifestError when it is there but cannot be read.
    static std::unique_ptr<const ExportManifest> read(const std::filesystem::path& folder);

    ExportManifest(const ExportManifest&) = delete;
    ExportManifest& operator=(const ExportManifest&) = delete;
    ~ExportManifest();

    // The records of files written from the video at `sourcePath` with `naming`, oldest first,
    // also those added since the last call, by this process or another. Throws ManifestError
    // when the manifest cannot be read.
    std::vector<ManifestRecord> recordsOf(const QString& sourcePath,
                                          const QJsonObject& naming) const;

    // Adds a line and hands it to the system before returning. Throws ManifestError with the
    // system's reason.
    void append(const ManifestRecord& record);

    const std::filesystem::path& folder() const { return folder_; }

private:
    // Where one line lies in the file.
    struct LineSpan {
        qint64 offset = 0;
        qint64 length = 0;
    };

    ExportManifest(std::filesystem::path folder, int file, bool shared);
    // Takes in the lines added since the index last grew. Called with the mutex held.
    void indexNewLines() const;

    std::filesystem::path folder_;
    int file_ = -1;
    // Registered among the open manifests, which its destructor then leaves.
    bool shared_ = false;
    mutable std::mutex mutex_;
    // Each video's lines by its path, and how far the file has been read for that.
    mutable std::unordered_map<QString, std::vector<LineSpan>> lines_;
    mutable qint64 indexed_ = 0;
};

} // namespace kf
