#pragma once

#include "FolderHold.h"

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <optional>

namespace kf {

// How a new file reaches its final name, best first. No route ever replaces a file; they
// differ in what a crash can leave behind and in what the file system must support.
enum class WriteRoute {
    // An unnamed file (O_TMPFILE) linked to its name: a crash leaves nothing at all.
    unnamedFile,
    // A hidden temporary created exclusively, then hard-linked to its name (network shares):
    // a crash can leave the hidden temporary.
    linkedTemporary,
    // A hidden temporary renamed without replacing (renameat2 RENAME_NOREPLACE; FAT has no hard
    // links): a crash can leave the hidden temporary.
    renamedTemporary,
    // The final name created exclusively and written in place, where the file system offers
    // nothing better: a crash can leave a partial file under the final name.
    exclusiveName,
};

// The names to try, in order: the candidate for each attempt, or an empty path when there are
// no more. All of them lie in one folder.
using FileNameCandidates = std::function<std::filesystem::path(long attempt)>;

// Bytes written to a file in a folder that has no final name yet, and flushed to the disk, so
// that a name given later never shows a torn or empty file after a power cut. A route the file
// system turns out not to support falls back to the next one. What never gets a name is removed
// when the object goes.
//
// Errors are ImageExportError with the system's reason: failedToCreateDestination when the
// folder cannot take the file, failedToWriteImage when the bytes cannot be written (a full disk).
class StagedFile {
public:
    StagedFile(const std::filesystem::path& folder, QByteArray bytes,
               WriteRoute route = WriteRoute::unnamedFile);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Gives the file the first free name among `names`, never replacing anything, and returns
    // it; an empty path when every candidate was taken (the file stays unnamed).
    std::filesystem::path commit(const FileNameCandidates& names);

    // The route taken so far: the one asked for, or a later one the file system needed.
    WriteRoute route() const { return route_; }

private:
    void stage();
    void fallBack();
    void discard();
    std::optional<bool> tryName(const std::filesystem::path& name);

    std::filesystem::path folder_;
    // Kept until the object goes, so that no cleanup takes our temporary for a crashed one.
    FolderHold hold_;
    // Empty once they are in the unnamed file.
    QByteArray bytes_;
    WriteRoute route_;
    int file_ = -1;                   // the unnamed file, until it is named
    std::filesystem::path temporary_; // the hidden temporary, until it is named
};

// Creates the file `path` holding `bytes`, or nothing at all; never a partial file under
// `path`. Returns false, writing nothing, when `path` already exists: the caller picks another
// name. Throws ImageExportError as StagedFile does.
bool writeNewFile(const std::filesystem::path& path, const QByteArray& bytes,
                  WriteRoute route = WriteRoute::unnamedFile);

// Like writeNewFile, but the bytes are written once and given the first free name among the
// candidates. Returns that name, or an empty path when every candidate was taken.
std::filesystem::path writeNewFile(const FileNameCandidates& names, const QByteArray& bytes,
                                   WriteRoute route = WriteRoute::unnamedFile);

// The best route the file system of `folder` supports, found by creating and naming a hidden
// file there (removed at once). Absent when not even exclusive creation is honoured there, so
// that no route could promise to leave other files alone. Throws ImageExportError with the
// system's reason when no file can be created in the folder.
std::optional<WriteRoute> safeWriteRoute(const std::filesystem::path& folder);

// Flushes the folder's entries, so that the names given so far survive a power cut. Returns
// false (with errno set) when the system reports a failure.
bool syncFolder(const std::filesystem::path& folder);

} // namespace kf
