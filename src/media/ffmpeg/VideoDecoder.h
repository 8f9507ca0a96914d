#pragma once

#include "media/ffmpeg/FFmpegResources.h"
#include "media/ffmpeg/MediaInput.h"
#include "media/ffmpeg/StreamClock.h"

#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace kf {

// What a packet read after the first frame presented after a time, while the frames before that
// one are still being looked for, tells about the packets held back so far (see
// VideoDecoder::finishAfter).
enum class HeldPackets {
    // A frame presented before `successor` may still follow: hold this one too and read on.
    readOn,
    // This packet is presented before `successor`, or its times are unknown, or too many are
    // held: decode them all, in order, as if none had been held.
    decode,
    // This packet and every later one are presented after `successor`: none of them is needed.
    drop,
};

// For a packet of presentation time `pts` and decode time `dts` (AV_NOPTS_VALUE where unknown)
// read while `held` packets are held back after the frame presented at `successor`, in a stream
// whose decode times never decrease nor pass presentation times.
HeldPackets judgeHeldPacket(std::int64_t successor, std::int64_t pts, std::int64_t dts,
                            std::size_t held);

// Demuxes and decodes one video stream of a file, frame by frame in presentation order, and
// repositions on request. Timestamps are the stream's own (see clock()).
class VideoDecoder {
public:
    // What the frames are for: pictures to show and export, thumbnails (the same frames, shown
    // small), or measures of every frame, where speed matters more than the last detail (see
    // openCodec).
    enum class Purpose { pictures, thumbnails, measures };

    // `threads` is the number of threads inside the decoder, 0 for one per core. Throws
    // MediaError (openFailed, decodeFailed) or CancelledError.
    VideoDecoder(MediaSource source, int streamIndex, std::stop_token stop,
                 Purpose purpose = Purpose::pictures, int threads = 0);

    // Opens the codec again with another number of threads; the decoder must then be
    // repositioned.
    void setThreadCount(int threads);

    // The token that stops reading and decoding from now on.
    void watch(std::stop_token stop);

    const StreamClock& clock() const { return clock_; }
    // A frame's display length in stream ticks: its own, else one period of the stream's rate,
    // else 0.
    std::int64_t frameDuration(const AVFrame& frame) const;
    // One period of the stream's rate in ticks, 0 when the stream declares none.
    std::int64_t framePeriod() const;
    // The widest distance between keyframes seen so far, in ticks; 0 before two were seen.
    std::int64_t keyframeSpacing() const { return keyframeSpacing_; }

    // The next frame in presentation order, or null once the stream is exhausted. Throws
    // MediaError (decodeFailed) or CancelledError. After a throw the decoder must be
    // repositioned.
    ffmpeg::FramePtr nextFrame();

    // Frames then continue from a keyframe at or before `timestamp` (as far as the container
    // can tell), or from the start.
    void seek(std::int64_t timestamp);
    void seekToStart();

    // Whether the decoder delivers frames from a known place; false after a lone keyframe.
    bool positioned() const { return positioned_; }
    // The next request repositions the decoder, wherever it stands.
    void forgetPosition() { positioned_ = false; }
    // Seeks to the indexed keyframe presented at `presentation` (see indexedKeyframes).
    void seekKeyframe(std::int64_t presentation);
    // Whether the frames since the last repositioning begin with the stream's first frame.
    bool atStart() const { return atStart_; }
    // The decode timestamp of the first packet read since the last seek, if any yet.
    std::int64_t landingTimestamp() const { return landing_; }
    // True once the demuxer ran out of packets (or failed to read on).
    bool exhausted() const { return exhausted_; }
    // The read error that ended the stream early, 0 at a clean end.
    int readError() const { return readError_; }

    // Whether a keyframe lies beyond the packets read so far but at or before `timestamp`, so
    // that seeking there skips decoding. Uses the container's index where it is complete and
    // the keyframe spacing seen so far where it is not.
    bool keyframeAhead(std::int64_t timestamp) const;

    // The keyframes of a complete index, as presentation timestamps in increasing order (the
    // index's decode times plus the reorder delay); empty without a complete index.
    std::vector<std::int64_t> indexedKeyframes() const;

    // From now on, a frame no other frame refers to is not decoded when a frame presented after
    // it, but at or before `timestamp`, has already been read: it cannot be the frame nearest
    // to any time from `timestamp` on. With B-frames this skips about a third of the decoding
    // on the way to a time. The lowest int64 value decodes every frame.
    void skipDisposableBefore(std::int64_t timestamp) { skipBefore_ = timestamp; }

    // From the start on, decodes only the frames other frames refer to, for measures that can
    // do without the rest, and records the presentation time of every packet read (see
    // takeReadTimes), so that the frames passed over are still known. Only where the container
    // gives every frame a packet and a time of its own (not in streams indexed while read, such
    // as MPEG-TS, whose packets may carry single fields); returns whether it applies.
    bool skipEveryDisposable();
    // While on, the frames no other frame refers to are not decoded either, where
    // skipEveryDisposable would apply, but without recording what was read.
    void skipNonReference(bool skip) { skipNonReference_ = skip && indexComplete_; }
    // The presentation times of the packets read since the last call, in the order read (decode
    // order); empty unless skipEveryDisposable applies.
    std::vector<std::int64_t> takeReadTimes() { return std::exchange(readTimes_, {}); }

    // Lets the decoder stop reading early. Frames are wanted up to the first one presented after
    // `timestamp`, and the caller asks for `next` after that (nullopt: for nothing). Once every
    // frame up to that one has been sent, and the next request has to seek anyway (it lies
    // before `timestamp`, or beyond a keyframe ahead), the decoder drains what it holds instead
    // of starting on frames that the seek would throw away; it must then be repositioned. Frames
    // presented after that first one are not decoded either, even where their packets come
    // before it is complete (a keyframe whose decode time is earlier than the frames it follows
    // in presentation): the packets are held until the stream shows that none presented earlier
    // can follow, and are decoded only where one does.
    // Needs decode times that never decrease nor pass presentation times (so that no frame
    // presented earlier can follow); without them it reads on.
    void finishAfter(std::int64_t timestamp, std::optional<std::int64_t> next);
    // Reads on, whatever follows.
    void readOn() { finishing_ = false; }
    // Whether the decoder stopped reading early (see finishAfter) since the last repositioning.
    bool endedEarly() const { return endedEarly_; }

    // The keyframe presented after `target` that is the frame nearest to a time, where one is:
    // `target` is the latest tick at or before the time, `twiceTime` the ceiling of twice the
    // time in ticks (a tie goes to the earlier frame). Found by reading the packets around the
    // time without decoding them; nullopt where the nearest frame is another, or where the
    // packets' times cannot tell (no complete index, decode times out of order, the end of the
    // stream). The decoder must then be repositioned either way.
    std::optional<std::int64_t> keyframeNearest(std::int64_t target, std::int64_t twiceTime);

    // When the next packet is a keyframe presented within [first, last], decodes it on its own
    // (nothing after it) and returns the frame; the decoder must then be repositioned. Returns
    // null, with nothing consumed, when the next packet is anything else.
    ffmpeg::FramePtr decodeLoneKeyframe(std::int64_t first, std::int64_t last);

private:
    void discardOtherStreams();
    // How far decoding runs ahead of presentation, in ticks: the reordering of B-frames.
    std::int64_t reorderDelay() const;
    void openCodec();
    bool readPacket(); // false at the end of the stream
    void sendPending();
    bool disposable(std::int64_t pts) const;
    void noteSent(std::int64_t pts);
    bool nextRequestSeeks() const;
    bool unwanted(const AVPacket& packet) const;
    bool presentedAfterSuccessor(const AVPacket& packet) const;
    bool passOver();
    void endEarly();
    void resetPosition(bool atStart, std::int64_t readPosition);
    [[noreturn]] void fail(const QString& what, int code) const;

    MediaSource source_;
    int streamIndex_;
    Purpose purpose_;
    int threads_;
    std::unique_ptr<MediaInput> input_;
    AVStream* stream_ = nullptr;
    StreamClock clock_{{1, 1}, 0};
    ffmpeg::CodecContextPtr codec_;
    ffmpeg::PacketPtr packet_;
    ffmpeg::FramePtr frame_;

    bool hasPending_ = false; // packet_ holds a packet read but not yet decoded
    bool draining_ = false;   // the end of the stream was sent to the decoder
    bool exhausted_ = false;
    int readError_ = 0;
    bool positioned_ = true;
    bool atStart_ = true;
    bool awaitingCleanFrame_ = false; // drop damaged frames right after a seek (open GOPs)
    bool skippingToKeyframe_ = false; // drop packets before the first keyframe after a seek
    bool keyframesFlagged_ = false;   // the demuxer marks keyframes (so skipping is safe)
    std::int64_t landing_ = AV_NOPTS_VALUE;
    std::int64_t readPosition_ = 0; // decode timestamp of the last packet read
    std::int64_t lastKeyframe_ = AV_NOPTS_VALUE;
    std::int64_t keyframeSpacing_ = 0; // widest distance between keyframes seen so far
    bool indexComplete_ = false;
    std::int64_t skipBefore_ = std::numeric_limits<std::int64_t>::min();
    bool skipEveryDisposable_ = false;
    bool skipNonReference_ = false;
    std::vector<std::int64_t> readTimes_;
    // Presentation times of the latest packets sent to the decoder since the last
    // repositioning; a frame is reordered behind no more than 16 others in H.264 and HEVC.
    std::array<std::int64_t, 16> recentlySent_{};
    std::size_t sentCount_ = 0;

    bool finishing_ = false;
    std::int64_t finishAfter_ = 0;
    std::optional<std::int64_t> finishNext_;
    std::int64_t successor_ = AV_NOPTS_VALUE; // earliest presentation time sent after finishAfter_
    std::int64_t lastDts_ = AV_NOPTS_VALUE;
    bool inDecodeOrder_ = true; // decode times so far never decreased nor passed presentation times
    bool endedEarly_ = false;
    // Packets held back by passOver and then found to be needed, decoded next in their order.
    std::deque<ffmpeg::PacketPtr> replay_;
    bool replayed_ = false; // packet_ came from replay_
};

} // namespace kf
