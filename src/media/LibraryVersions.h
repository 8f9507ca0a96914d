#pragma once

#include <QString>
#include <vector>

namespace kf {

// A library the program runs with, and the version it reports at run time (or, where the
// library has no way to say, the version it was built against).
struct LibraryVersion {
    QString name;
    QString version;
};

// FFmpeg and its libraries.
std::vector<LibraryVersion> mediaLibraryVersions();

} // namespace kf
