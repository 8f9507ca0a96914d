#pragma once

#include "extraction/ExtractionMode.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/VideoMetadata.h"
#include "state/IntervalUnit.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kf {

// The texts of the settings pane that are worked out from the view model's values.

// "≈ every 0.40s at 30 fps" or "≈ every 50 frames at 25 fps": what the interval means in the
// loaded video. None without a video, a positive frame rate or a positive interval.
std::optional<QString> intervalHint(IntervalUnit unit, double intervalSeconds,
                                    std::int64_t intervalFrames,
                                    const std::optional<VideoMetadata>& metadata);

// Why an interval in seconds is refused for the loaded video: it is shorter than one frame.
// None when it is not, or without a video.
std::optional<QString> intervalRefusal(IntervalUnit unit, double intervalSeconds,
                                       const std::optional<VideoMetadata>& metadata);

// How many frames `mode` exports from the video, up to the end of its picture.
std::int64_t exportSummaryCount(const ExtractionMode& mode, const VideoMetadata& metadata);
// "1 frame will be exported", "12 frames will be exported".
QString exportSummary(std::int64_t frames);

// "Finding shots… 43 %": how far the shot analysis of the loaded video has got.
QString findingShotsLine(double done);
// "23 shots → 23 frames": what one still per shot exports.
QString shotsSummary(std::size_t shots);

// "3/12 — clip_00-00-01-00.png": frames done, frames planned and the last file written.
QString progressLine(const ExtractionPipeline::Progress& progress);

// "Exporting holiday.mp4 — 103/121": the progress of an export of a video other than the one
// loaded, named by its file name.
QString otherVideoProgressLine(const QString& videoPath,
                               const std::optional<ExtractionPipeline::Progress>& progress);

// 0.85 → "85%": the quality or effort shown beside its slider.
QString wholePercent(double fraction);

// 0.035 → "3.5% of height": the overlay's font size.
QString fontSizeText(double fontPercent);

// The file-name tokens offered as chips, in the order they are shown.
inline constexpr std::array<const char*, 8> filenameTokens{
    "{name}", "{counter}", "{index}", "{timecode}", "{frame}", "{seconds}", "{date}", "{time}"};

} // namespace kf
