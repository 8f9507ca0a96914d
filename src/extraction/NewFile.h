#pragma once

#include <QByteArray>
#include <filesystem>
#include <functional>

namespace kf {

// Creates the file `path` holding `bytes`, or nothing at all. The bytes go to an unnamed (or
// hidden temporary) file in the same folder first, which is then linked to `path` without
// replacing anything, so a failed, cancelled or crashed write never leaves a partial file
// under the final name.
//
// Returns false, writing nothing, when `path` already exists: the caller picks another name.
// Throws ImageExportError::failedToCreateDestination when the folder cannot take the file and
// ImageExportError::failedToWriteImage when writing the bytes fails (a full disk, for example).
bool writeNewFile(const std::filesystem::path& path, const QByteArray& bytes);

// The names to try, in order: the candidate for each attempt, or an empty path when there are
// no more. All of them lie in one folder.
using FileNameCandidates = std::function<std::filesystem::path(long attempt)>;

// Like writeNewFile, but the bytes are written once and linked to the first free name among
// the candidates. Returns that name, or an empty path when every candidate was taken.
std::filesystem::path writeNewFile(const FileNameCandidates& names, const QByteArray& bytes);

// The route writeNewFile takes on file systems without unnamed files (FAT, network shares):
// a hidden temporary name beside the final one, removed on failure.
bool writeNewFileThroughTemporaryName(const std::filesystem::path& path, const QByteArray& bytes);
std::filesystem::path writeNewFileThroughTemporaryName(const FileNameCandidates& names,
                                                       const QByteArray& bytes);

} // namespace kf
