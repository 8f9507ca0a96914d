#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace kf {

// The one place where the Qt layers' path strings meet the engine's paths, in the file
// system's own encoding.
inline std::filesystem::path toFilesystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QString fromFilesystemPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace kf
