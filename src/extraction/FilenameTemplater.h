#pragma once

#include "media/MediaTime.h"

#include <QString>
#include <cstdint>

namespace kf {

// Renders the stem of an exported file from a pattern of tokens:
// {name} {counter} {index} {timecode} {frame} {seconds} {date} {time}.
struct FilenameTemplater {
    QString pattern = QStringLiteral("{name}_{timecode}");
    std::int64_t startIndex = 1;
    std::int64_t zeroPadding = 4;

    // index is the zero-based count of files already written in the run.
    QString render(const QString& name, std::int64_t index, MediaTime time,
                   float nominalFrameRate) const;

    friend bool operator==(const FilenameTemplater&, const FilenameTemplater&) = default;
};

struct NumberingSettings {
    bool enabled = true;
    FilenameTemplater templater;

    friend bool operator==(const NumberingSettings&, const NumberingSettings&) = default;
};

} // namespace kf
