#pragma once

#include <QString>
#include <exception>

namespace kf {

// A video that could not be opened: its path, what that means to a person, and the library's
// own reason when there is one.
struct LoadFailure {
    QString path;
    QString text;   // "This file is not a video Kestrel Frames can read."
    QString detail; // "Invalid data found when processing input", or empty

    // The text with the detail in brackets, in one line.
    QString message() const;

    friend bool operator==(const LoadFailure&, const LoadFailure&) = default;
};

// What it means that loading `path` threw `error` (the probe's, or the player's).
LoadFailure loadFailureOf(const QString& path, const std::exception& error);

// A file that is not a video by its type, such as a dropped text file; the detail names the type.
LoadFailure notAVideo(const QString& path);

} // namespace kf
