#pragma once

#include "media/MediaTime.h"

#include <QString>
#include <cstdint>
#include <filesystem>

namespace kf {

// Where a written still came from, embedded in the file itself so that it survives being
// copied, renamed or sent on. It names the source by its file name only: the folder would tell
// a stranger about the user's disks and accounts.
struct FrameProvenance {
    QString sourceFileName;
    // The frame's own presentation time on the video's timeline, not the time asked for.
    MediaTime time;
    std::int64_t frameNumber = 0;
    // The program's name and version.
    QString software;

    bool isEmpty() const { return sourceFileName.isEmpty() && software.isEmpty(); }

    friend bool operator==(const FrameProvenance&, const FrameProvenance&) = default;
};

// The record of the frame at `frameTime` of `source`; the frame number counts at
// `nominalFrameRate`, as the {frame} token of file names does.
FrameProvenance frameProvenance(const std::filesystem::path& source, MediaTime frameTime,
                                float nominalFrameRate);

// "Kestrel Frames 0.1.0".
QString softwareName();

// "Frame 60 at 00:02.000 of clip.mp4": for the description fields that viewers show.
QString provenanceDescription(const FrameProvenance& provenance);

// The presentation time in seconds as the shortest decimal that reads back exactly ("2.0").
QString provenanceSeconds(const FrameProvenance& provenance);

} // namespace kf
