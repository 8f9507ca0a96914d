#pragma once

#include "ExtractionRequest.h"
#include "media/Error.h"
#include "media/MediaTime.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
    MediaTime frameTime;
    std::int64_t frameNumber = 0;
    QString file; // the name inside the folder
    qint64 size = 0;
    QString digest; // SHA-256 of the file's bytes, hex

    friend bool operator==(const ManifestRecord&, const ManifestRecord&) = default;
};

QByteArray manifestLine(const ManifestRecord& record);
// Absent for a line that is not a whole record (the torn last line of a killed run).
std::optional<ManifestRecord> parseManifestLine(const QByteArray& line);

// The record of every file exported into one folder, one JSON line per file, in the folder
// itself so that it travels with the files. Each line is added with one write to a file opened
// for appending, so runs of several processes into one folder never interleave their lines,
// and a run killed at any point leaves whole lines but perhaps the last.
class ExportManifest {
public:
    static constexpr const char* fileName = ".kestrel-frames-manifest.jsonl";

    // The manifest of `folder`, read once and shared by every run into that folder while one
    // of them holds it. Throws ManifestError when it cannot be read or opened for adding.
    static std::shared_ptr<ExportManifest> open(const std::filesystem::path& folder);

    ExportManifest(const ExportManifest&) = delete;
    ExportManifest& operator=(const ExportManifest&) = delete;
    ~ExportManifest();

    // The records of files written from the video at `sourcePath` with `naming`, oldest first.
    std::vector<ManifestRecord> recordsOf(const QString& sourcePath,
                                          const QJsonObject& naming) const;

    // Adds a line and hands it to the system before returning. Throws ManifestError with the
    // system's reason.
    void append(const ManifestRecord& record);

    const std::filesystem::path& folder() const { return folder_; }

private:
    ExportManifest(std::filesystem::path folder, int file, std::vector<ManifestRecord> records);

    std::filesystem::path folder_;
    int file_ = -1;
    mutable std::mutex mutex_;
    std::vector<ManifestRecord> records_;
};

} // namespace kf
