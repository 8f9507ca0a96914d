#pragma once

#include "media/FrameRequest.h"
#include "media/MediaAsset.h"
#include "media/ffmpeg/FFmpegResources.h"
#include "media/ffmpeg/FrameConverter.h"
#include "media/ffmpeg/LumaScaler.h"
#include "media/ffmpeg/VideoDecoder.h"

#include <memory>
#include <optional>
#include <vector>

namespace kf {

// What the caller asks for after a request, when it knows: the next time, or nothing at the end
// of a batch. Lets the decoder stop reading early when the next request seeks anyway.
struct UpcomingRequest {
    bool known = false;
    std::optional<MediaTime> time;
};

// The decoding engine behind FrameGenerator: finds the frame for each requested time with as
// little decoding as possible, keeping its place between requests.
class FrameSource {
public:
    explicit FrameSource(std::shared_ptr<const MediaAsset> asset);

    // The frame for `time`, with its own time. Throws MediaError or CancelledError.
    FrameResult fetch(const MediaTime& time, const FrameRequest& request, std::stop_token stop,
                      const UpcomingRequest& upcoming = {});

    // The frame of `span` that `score` rates highest; on equal scores the nearer to the span's
    // time, then the earlier. Only frames presented after `after` (when given) take part, so
    // that spans that meet never give one frame twice. A span that holds no such frame gives
    // the frame for its time, as fetch does. Throws MediaError or CancelledError.
    FrameResult fetchBest(const FrameSpan& span, const FrameRequest& request,
                          const FrameScore& score, std::optional<MediaTime> after,
                          std::stop_token stop, const UpcomingRequest& upcoming = {});

    // The threads the decoder uses inside it (0: one per core); a decoder already open takes the
    // new number at its next repositioning.
    void setDecoderThreads(int threads);
    // What the decoder's frames are for (VideoDecoder::Purpose); pictures by default.
    void setDecoderPurpose(VideoDecoder::Purpose purpose);

    // The presentation times of the keyframes the container's index lists, in increasing order;
    // empty when the container keeps no complete index (they are then found only by reading).
    // Throws MediaError or CancelledError.
    std::vector<MediaTime> indexedKeyframes(std::stop_token stop);

    // The keyframe at or before `time` as far as the container's index tells, decoded on its
    // own: a cheap stand-in picture, not the frame nearest to the time. Throws MediaError
    // (decodeFailed when the seek lands on no keyframe) or CancelledError.
    FrameResult fetchKeyframe(const MediaTime& time, int maximumWidth, std::stop_token stop);

private:
    // A decoded frame and its presentation timestamp.
    struct Decoded {
        ffmpeg::FramePtr frame;
        std::int64_t pts = 0;
    };
    // The acceptable timestamps for one request, in stream ticks: any frame in [first, last];
    // otherwise the nearest to the requested time (target, the latest tick at or before it;
    // twiceTarget, ceil of twice the requested time, decides ties in favour of the earlier).
    struct Window {
        std::int64_t first, last, target, twiceTarget;
        bool tolerant;
    };

    // The video track, with the decoder open on it and watching `stop`. Throws MediaError when
    // the file has no video or the time is not one the request can take.
    const VideoTrackInfo& prepareDecoder(bool timeIsAPoint, std::stop_token stop);
    // The index's keyframes as presentation timestamps, read once; the decoder must be open.
    const std::vector<std::int64_t>& keyframeTimestamps();
    // The keyframe nearest to `time` within the request's keyframe reach, decoded on its own;
    // nullopt when none lies that near.
    std::optional<FrameResult> nearestKeyframe(const MediaTime& time, const FrameRequest& request,
                                               const VideoTrackInfo& track);
    // Where the frame nearest to the time is the keyframe just after it and the decoder has to
    // seek anyway, that keyframe decoded on its own; nullopt otherwise.
    std::optional<FrameResult> keyframeJustAfter(const MediaTime& time, const Window& window,
                                                 const FrameRequest& request,
                                                 const VideoTrackInfo& track);
    Window windowFor(const MediaTime& time, const FrameRequest& request) const;
    void planFinish(const Window& window, const FrameRequest& request,
                    const UpcomingRequest& upcoming);
    const Decoded& locate(const Window& window);
    const Decoded* settled(const Window& window) const;
    bool needsRepositioning(const Window& window) const;
    void reposition(const Window& window);
    void pull();
    void forgetFrames();
    [[noreturn]] void throwPastEnd(const MediaTime& time) const;

    std::shared_ptr<const MediaAsset> asset_;
    std::unique_ptr<VideoDecoder> decoder_;
    FrameConverter converter_;
    LumaScaler lumaScaler_;
    int decoderThreads_ = 0;
    VideoDecoder::Purpose decoderPurpose_ = VideoDecoder::Purpose::pictures;
    std::optional<std::vector<std::int64_t>> keyframes_;
    // The frames around the decoder's place: `current` is the latest frame taken at or before
    // the last target, `ahead` the first one after it.
    std::optional<Decoded> current_;
    std::optional<Decoded> ahead_;
};

} // namespace kf
