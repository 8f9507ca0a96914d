#pragma once

#include "media/FrameRequest.h"
#include "media/MediaAsset.h"

#include <QImage>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

class FrameSource;
class ParallelFrames;
struct FramePlan;

// The results of FrameGenerator::images, one per requested time, in the order of the list.
// Frames are decoded lazily, on the thread that calls next(). Move-only; dropping it releases
// the decoder for the generator's next request.
class FrameSequence {
public:
    FrameSequence(FrameSequence&&) noexcept;
    FrameSequence& operator=(FrameSequence&&) noexcept;
    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;
    ~FrameSequence();

    // The next result, or nullopt after the last requested time. Once the stop token is
    // requested, the element in progress comes back with MediaError::Code::interrupted and the
    // sequence then ends, so a stopped batch never yields a flood of failures.
    std::optional<FrameResult> next();

    // How many decoders serve the sequence at once.
    std::size_t decoderCount() const;

private:
    friend class FrameGenerator;
    FrameSequence(std::shared_ptr<FrameSource> source, std::shared_ptr<const FramePlan> plan,
                  std::stop_token stop);
    FrameSequence(std::shared_ptr<const FramePlan> plan, std::unique_ptr<ParallelFrames> parallel);

    std::shared_ptr<FrameSource> source_;
    std::shared_ptr<const FramePlan> plan_;
    // Several decoders at once; without it the frames are decoded lazily, on the caller's thread.
    std::unique_ptr<ParallelFrames> parallel_;
    std::optional<MediaTime> lastDelivered_;
    std::size_t position_ = 0;
    std::stop_token stop_;
    bool ended_ = false;
};

// Decodes frames of the asset's first video track at requested times, as upright 8-bit sRGB
// images (Format_RGBX8888, or Format_RGBA8888 when the video carries alpha) at display size.
//
// Times are on the media timeline: 0 is the container's start, which players show as 0:00 (mpv
// rebases to it too). It is the video's first frame unless another stream starts earlier
// (VideoTrackInfo::startTime), so frame k of a constant-rate clip at r fps lies at k / r.
//
// With zero tolerances (the default) the frame is the one whose presentation time is nearest
// to the requested time, the earlier one on a tie. With tolerances, any frame within
// [t - before, t + after] will do, and a keyframe inside that window is preferred so that
// nothing else is decoded; when no frame lies in the window, the nearest one is delivered.
// A time before the first frame gives the first frame; a time past the end of the last frame's
// display span fails with MediaError::Code::timeOutOfRange.
//
// A generator is used by one thread at a time; a sequence borrows the generator's decoder, so
// finish or drop it before the next request. Requests served in increasing time order run in
// one forward pass; the decoder seeks only when the next time lies behind it or beyond the
// next keyframe. In a batch, where the next time is known, the decoder stops reading as soon as
// the frames around a time are in when the next time needs a seek anyway. With more than one
// decoder allowed (setMaximumDecoders), a batch whose times lie between different keyframes is
// split into runs that several decoders serve at once, each from its own keyframe, on threads
// of their own; the results still come in the order of the list and are the same frames.
class FrameGenerator {
public:
    explicit FrameGenerator(std::shared_ptr<const MediaAsset> asset);
    ~FrameGenerator();
    FrameGenerator(const FrameGenerator&) = delete;
    FrameGenerator& operator=(const FrameGenerator&) = delete;

    void setToleranceBefore(MediaTime tolerance);
    void setToleranceAfter(MediaTime tolerance);
    // Limits the width of delivered images (0 = full size); the aspect ratio is kept.
    void setMaximumWidth(int pixels);
    // 16 delivers Format_RGBX64/RGBA64 images from sources of more than 8 bits per sample; the
    // default, 8, always delivers 8-bit images.
    void setBitsPerSample(int bits);
    // Where positive, each time takes the keyframe nearest to it within `reach` either side,
    // decoded on its own, and the frame for the time where none lies that near (see
    // FrameRequest::keyframeReach). Spans (bestImages) ignore it.
    void setKeyframeReach(MediaTime reach);
    // How many decoders a batch may run at once, within the process's budget and the picture
    // memory a batch may hold (DecoderBudget); 1, the default, decodes lazily on the thread that
    // asks for the results.
    void setMaximumDecoders(int decoders);
    // For pictures only shown small: the decoder skips its loop filter. The frames are the same
    // (time and number), their pixels differ from a full decode's by a few levels at most, the
    // more the further a frame lies from its keyframe (bench/README.md states the tolerance).
    void setForThumbnails(bool thumbnails);
    // Where set, images() serves its (ascending) times stretch by stretch, a stretch being the
    // times between two keyframes, the stretches nearest to `time` first, and hands each result
    // over as soon as it is decoded: the results then come in no fixed order, each naming its
    // requested time. For pictures around the place a person looks at.
    void setPriorityTime(std::optional<MediaTime> time);

    // Throws MediaError, or CancelledError once `stop` is requested.
    QImage image(MediaTime time, std::stop_token stop = {});

    FrameSequence images(std::vector<MediaTime> times, std::stop_token stop = {});

    // One result per span, in the order of the list: the frame of the span that `score` rates
    // highest (on equal scores the nearer to the span's time), with its own time. Spans are
    // expected in increasing order; a frame already given for an earlier span is never given
    // again while its span holds another. A span without a frame of its own gives the frame
    // for its time, as images() does. Tolerances play no part.
    FrameSequence bestImages(std::vector<FrameSpan> spans, FrameScore score,
                             std::stop_token stop = {});

private:
    FrameSequence sequenceFor(std::shared_ptr<const FramePlan> plan, std::stop_token stop,
                              bool inPlanOrder);
    std::unique_ptr<ParallelFrames> startParallel(const std::shared_ptr<const FramePlan>& plan,
                                                  const std::stop_token& stop, bool inPlanOrder);
    std::vector<MediaTime> stretchesNearestFirst(const FramePlan& plan, MediaTime priority,
                                                 const std::stop_token& stop);

    std::shared_ptr<const MediaAsset> asset_;
    std::shared_ptr<FrameSource> source_;
    FrameRequest request_;
    int maximumDecoders_ = 1;
    std::optional<MediaTime> priorityTime_;
    bool forThumbnails_ = false;
};

} // namespace kf
