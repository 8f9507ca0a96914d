#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

namespace kf {

// Makes a rendered stem safe to use as a file name inside the output folder: path separators
// and NUL become "_", "." and ".." alone become "_", and a stem too long for the file system
// (with room for a "_N" suffix and the extension) is shortened on a character boundary.
QString safeFileStem(const QString& stem, const QString& extension);

// Writes `bytes` to a new file in `folder` named stem.ext, or stem_1.ext, stem_2.ext, ... when
// the name is taken. `stem` comes from safeFileStem; it is shortened further where the folder's
// file system allows shorter names. The file appears under its final name only
// complete, nothing is ever replaced, and a name created by someone else in the meantime is
// skipped. Returns the final path. Throws ImageExportError when the folder cannot take the file.
std::filesystem::path commitNewFile(const std::filesystem::path& folder, const QString& stem,
                                    const QString& extension, const QByteArray& bytes);

} // namespace kf
