#pragma once

#include "media/FrameRequest.h"
#include "media/MediaAsset.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// One pass of a generator over a list of times: the next result, or nullopt at the end.
class FramePass {
public:
    virtual ~FramePass() = default;
    virtual std::optional<FrameResult> next() = 0;
};

// Opens a pass over `times` on a decoder of its own.
using FramePassOpener =
    std::function<std::unique_ptr<FramePass>(std::vector<MediaTime> times, std::stop_token stop)>;

// Passes over `asset` with a fresh FrameGenerator each, for thumbnails (decoded as pictures only
// shown small, FrameGenerator::setForThumbnails): frames within [t - before, t + after] of each
// time t, at most `maximumWidth` pixels wide, on up to
// `maximumDecoders` decoders at once (FrameGenerator::setMaximumDecoders), those nearest to
// `firstAround` first when it is given (FrameGenerator::setPriorityTime).
FramePassOpener thumbnailPassesOf(std::shared_ptr<const MediaAsset> asset, MediaTime before,
                                  MediaTime after, int maximumWidth, int maximumDecoders = 1,
                                  std::optional<MediaTime> firstAround = std::nullopt);

struct ThumbnailBatchHandlers {
    // A frame for one of the requested times, in the order the passes produce them.
    std::function<void(const FrameResult& result)> delivered;
    // A requested time that gave no frame in a pass (it may still come in the retry).
    std::function<void(const MediaTime& requestedTime, const MediaError& error)> failed;
};

enum class ThumbnailBatchEnd { completed, interrupted };

// Renders a batch of thumbnails: one pass over every time, then one more pass, on a new
// decoder, over the times that failed, unless the batch was interrupted or stopped. A stop
// ends the batch after the frame in progress. Returns how the batch ended; an empty list ends
// at once without opening a pass.
ThumbnailBatchEnd renderThumbnailBatch(std::vector<MediaTime> times, const FramePassOpener& open,
                                       std::stop_token stop,
                                       const ThumbnailBatchHandlers& handlers);

// Stand-in pictures from keyframes alone, for cells that have nothing better yet: for each time
// in ascending `times`, the keyframe at or before it, at most `maximumWidth` pixels wide. A
// time that the previous keyframe is likely to serve too (closer to it than the spacing of
// the keyframes seen so far) is skipped, so each keyframe is decoded about once. The times are
// shared out in stretches between as many decoders as `maximumDecoders` and the process's budget
// allow, each on its own thread: `delivered` may be called from several threads at once.
// Failures are skipped silently; a stop ends the run after the frames in progress.
void renderKeyframeThumbnails(const std::vector<MediaTime>& times,
                              std::shared_ptr<const MediaAsset> asset, int maximumWidth,
                              std::stop_token stop,
                              const std::function<void(const FrameResult& result)>& delivered,
                              int maximumDecoders = 1);

} // namespace kf
