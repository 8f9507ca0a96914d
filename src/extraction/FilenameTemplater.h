#pragma once

#include "ExportDefaults.h"
#include "media/MediaTime.h"

#include <QString>
#include <cstdint>

namespace kf {

// Renders the stem of an exported file from a pattern of tokens:
// {name} {counter} {index} {timecode} {frame} {seconds} {date} {time}.
struct FilenameTemplater {
    QString pattern = exportDefaults::pattern();
    std::int64_t startIndex = exportDefaults::startIndex;
    std::int64_t zeroPadding = exportDefaults::zeroPadding;

    // index is the zero-based count of files already written in the run.
    QString render(const QString& name, std::int64_t index, MediaTime time,
                   float nominalFrameRate) const;

    friend bool operator==(const FilenameTemplater&, const FilenameTemplater&) = default;
};

struct NumberingSettings {
    bool enabled = exportDefaults::numberingEnabled;
    FilenameTemplater templater;

    friend bool operator==(const NumberingSettings&, const NumberingSettings&) = default;
};

} // namespace kf
