#pragma once

#include "media/KeptFrame.h"
#include "media/LumaPicture.h"
#include "media/MediaAsset.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

namespace kf {

class VideoDecoder;
class LumaScaler;

// One frame of a scan: its own time on the media timeline and its small grey picture; in a scan
// that keeps its frames, the frame itself where it is exact.
struct ScannedFrame {
    MediaTime time;
    LumaPicture luma;
    std::optional<KeptFrame> kept{};
};

// Reads the asset's first video track once, from the first frame to the last, in presentation
// order, as small grey pictures for measuring. Decoding takes every shortcut that a picture this
// small cannot show (see VideoDecoder::Purpose::measures) and, where the container times every
// frame, passes over the frames no other frame refers to; their times are still known, and
// between() decodes them where a measure needs them. Used by one thread at a time; the frames
// are decoded and reduced on a thread of its own, a few frames ahead of the one next() gives, so
// that decoding goes on while the frames given are measured.
class LumaScan {
public:
    // What the scan gives besides the small pictures.
    enum class Frames {
        // Nothing: the decoder takes every shortcut a small picture cannot show.
        measuredOnly,
        // Each frame the scan decodes itself (not those of between()) as FrameGenerator decodes
        // it, except an interlaced one (whose picture FrameGenerator makes with its neighbours):
        // the decoder takes no shortcut that changes a pixel.
        kept,
    };

    // Pictures fit within `maximumWidth` × `maximumHeight`. Throws MediaError (noVideoStream,
    // openFailed, decodeFailed) or CancelledError once `stop` is requested.
    LumaScan(std::shared_ptr<const MediaAsset> asset, int maximumWidth, int maximumHeight,
             std::stop_token stop, Frames frames = Frames::measuredOnly);
    ~LumaScan();
    LumaScan(const LumaScan&) = delete;
    LumaScan& operator=(const LumaScan&) = delete;

    // The next frame decoded, or nullopt after the last. Throws MediaError or CancelledError.
    std::optional<ScannedFrame> next();

    // Whether a frame presented strictly between two frames that next() gave was passed over.
    // Known for frames a dozen behind the latest one given: a frame passed over is read before
    // the frames it is presented between are both out of the decoder.
    bool passedOver(const MediaTime& after, const MediaTime& before) const;

    // Every frame presented strictly between `after` and `before`, decoded on a second decoder
    // from the keyframe before them, or on from where the last call left it. Throws what
    // next() throws.
    std::vector<ScannedFrame> between(const MediaTime& after, const MediaTime& before);

    // The time of every frame, decoded or passed over, in presentation order; complete once
    // next() has returned nullopt.
    std::vector<MediaTime> frameTimes() const;
    // The times of the frames read so far that are presented within [from, to], in order.
    std::vector<MediaTime> frameTimes(const MediaTime& from, const MediaTime& to) const;

private:
    // What the reading thread hands over: a frame (none after the last) with the times of the
    // packets read up to it.
    struct Read {
        std::optional<ScannedFrame> frame{};
        std::vector<std::int64_t> readTimes{};
    };
    void readAhead(std::stop_token stop);

    std::shared_ptr<const MediaAsset> asset_;
    int maximumWidth_;
    int maximumHeight_;
    std::stop_token stop_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<LumaScaler> scaler_;    // the reading thread's
    std::unique_ptr<LumaScaler> gapScaler_; // between()'s
    // Where frames are kept: the track they belong to.
    std::shared_ptr<const VideoTrackInfo> keptTrack_;
    // Presentation timestamps of every frame read so far, decoded or not.
    std::set<std::int64_t> timestamps_;
    std::unique_ptr<VideoDecoder> gapDecoder_;
    std::optional<std::int64_t> gapPosition_; // the last frame the gap decoder gave

    std::mutex readMutex_;
    std::condition_variable_any readChanged_;
    std::deque<Read> read_;
    std::exception_ptr readError_;
    bool readEnded_ = false; // next() gave the end
    // Last: stopped and joined first, while everything it uses is still there.
    std::jthread reader_;
};

} // namespace kf
