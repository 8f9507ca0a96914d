#pragma once

#include "FilenameTemplater.h"
#include "NewFile.h"
#include "media/MediaTime.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

namespace kf {

// Makes a rendered stem safe to use as a file name inside the output folder: path separators
// and NUL become "_", "." and ".." alone become "_", and a stem too long for the file system
// (with room for a "_N" suffix and the extension) is shortened on a character boundary.
QString safeFileStem(const QString& stem, const QString& extension);

// The stem of the file for a frame at `time`: from the pattern when numbering is on (`index` is
// the number of files the run has written before it), else from the time alone ("01-23.500").
// Not yet made safe: pass it through safeFileStem.
QString outputFileStem(const NumberingSettings& numbering, const QString& baseName,
                       std::int64_t index, MediaTime time, float nominalFrameRate);

// The name tried at `attempt` (0, 1, 2, ...) for a safe stem in `folder`: stem.ext, then
// stem_1.ext, stem_2.ext, ... with the stem shortened where the folder's file system needs it.
std::filesystem::path candidateFileName(const std::filesystem::path& folder, const QString& stem,
                                        const QString& extension, long attempt);

// Writes `bytes` to a new file in `folder` named stem.ext, or stem_1.ext, stem_2.ext, ... when
// the name is taken. `stem` comes from safeFileStem; it is shortened further where the folder's
// file system allows shorter names. The file appears under its final name only
// complete, nothing is ever replaced, and a name created by someone else in the meantime is
// skipped. Returns the final path. Throws ImageExportError when the folder cannot take the file.
std::filesystem::path commitNewFile(const std::filesystem::path& folder, const QString& stem,
                                    const QString& extension, const QByteArray& bytes,
                                    WriteRoute route = WriteRoute::unnamedFile);

// Names a file staged in `folder` as commitNewFile does.
std::filesystem::path commitNewFile(StagedFile& file, const std::filesystem::path& folder,
                                    const QString& stem, const QString& extension);

} // namespace kf
