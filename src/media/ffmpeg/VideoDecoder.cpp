#include "media/ffmpeg/VideoDecoder.h"

#include "media/MediaError.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace kf {

namespace {
constexpr std::int64_t kNoTimestamp = AV_NOPTS_VALUE;
// Without a complete index, a seek forward pays off only past this many seconds when no
// keyframe spacing has been seen yet.
constexpr double kUnindexedSeekGapSeconds = 3.0;
// H.264 and HEVC reorder a frame behind no more than 16 others, so a frame presented before the
// held ones shows up within that many packets, if at all.
constexpr std::size_t kMostHeldPackets = 16;
} // namespace

HeldPackets judgeHeldPacket(std::int64_t successor, std::int64_t pts, std::int64_t dts,
                            std::size_t held) {
    if (pts == kNoTimestamp || dts == kNoTimestamp || pts <= successor)
        return HeldPackets::decode;
    if (dts >= successor)
        return HeldPackets::drop;
    return held >= kMostHeldPackets ? HeldPackets::decode : HeldPackets::readOn;
}

VideoDecoder::VideoDecoder(MediaSource source, int streamIndex, std::stop_token stop,
                           Purpose purpose, int threads)
    : source_(std::move(source)), streamIndex_(streamIndex), purpose_(purpose), threads_(threads),
      input_(std::make_unique<MediaInput>(source_, std::move(stop))),
      packet_(ffmpeg::allocPacket()), frame_(ffmpeg::allocFrame()) {
    AVFormatContext* format = input_->context();
    if (streamIndex < 0 || static_cast<unsigned>(streamIndex) >= format->nb_streams)
        throw MediaError(MediaError::Code::noVideoStream,
                         QCoreApplication::translate("kf::media", "File has no video track"));
    stream_ = format->streams[streamIndex];
    clock_ = StreamClock::of(format, stream_);
    // Formats that index as they read (and transport streams) know no keyframes ahead.
    indexComplete_ = !(format->iformat->flags & (AVFMT_GENERIC_INDEX | AVFMT_TS_DISCONT));
    discardOtherStreams();
    openCodec();
    resetPosition(true, std::numeric_limits<std::int64_t>::min());
}

void VideoDecoder::setThreadCount(int threads) {
    if (threads == threads_)
        return;
    threads_ = threads;
    openCodec();
    resetPosition(false, readPosition_);
    positioned_ = false;
}

void VideoDecoder::discardOtherStreams() {
    AVFormatContext* format = input_->context();
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (static_cast<int>(i) != streamIndex_)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
}

void VideoDecoder::openCodec() {
    const AVCodecParameters* parameters = stream_->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video's format (%1) cannot be decoded.")
                .arg(QString::fromUtf8(avcodec_get_name(parameters->codec_id))));
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_)
        throw std::bad_alloc();
    int rc = avcodec_parameters_to_context(codec_.get(), parameters);
    if (rc < 0)
        fail(QCoreApplication::translate("kf::media", "The video decoder could not be set up: %1"),
             rc);
    codec_->pkt_timebase = stream_->time_base;
    codec_->thread_count = threads_;
    codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (purpose_ == Purpose::thumbnails) {
        // The deblocking filter smooths block edges that a picture scaled down barely shows;
        // skipping it lets the small drift it causes build up only until the next keyframe.
        // Which frame is delivered does not change.
        codec_->skip_loop_filter = AVDISCARD_ALL;
    } else if (purpose_ == Purpose::measures) {
        // Measures read a picture a few dozen pixels wide: the deblocking filter's work and the
        // exact rounding that H.264, HEVC and VP9 spend on full-size detail is lost in it, and
        // decoders that can scale down on their own (MPEG-1/2/4, JPEG) do so while the picture
        // stays at least 256 pixels wide.
        codec_->skip_loop_filter = AVDISCARD_ALL;
        codec_->flags2 |= AV_CODEC_FLAG2_FAST;
        int lowres = 0;
        while (lowres < codec->max_lowres && (parameters->width >> (lowres + 1)) >= 256)
            ++lowres;
        codec_->lowres = lowres;
    }
    rc = avcodec_open2(codec_.get(), codec, nullptr);
    if (rc < 0)
        fail(QCoreApplication::translate("kf::media", "The video decoder could not be opened: %1"),
             rc);
}

bool VideoDecoder::skipEveryDisposable() {
    skipEveryDisposable_ = indexComplete_;
    return skipEveryDisposable_;
}

void VideoDecoder::watch(std::stop_token stop) {
    input_->watch(std::move(stop));
}

void VideoDecoder::fail(const QString& what, int code) const {
    input_->throwIfStopped();
    throw MediaError(MediaError::Code::decodeFailed, what.arg(ffmpeg::errorText(code)));
}

std::int64_t VideoDecoder::frameDuration(const AVFrame& frame) const {
    return frame.pkt_duration > 0 ? frame.pkt_duration : framePeriod();
}

std::int64_t VideoDecoder::reorderDelay() const {
    return std::max(codec_->has_b_frames, 0) * framePeriod();
}

std::int64_t VideoDecoder::framePeriod() const {
    for (const AVRational rate : {stream_->avg_frame_rate, stream_->r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0)
            return std::max<std::int64_t>(av_rescale_q(1, av_inv_q(rate), stream_->time_base), 0);
    }
    return 0;
}

void VideoDecoder::resetPosition(bool atStart, std::int64_t readPosition) {
    av_packet_unref(packet_.get());
    hasPending_ = false;
    draining_ = false;
    exhausted_ = false;
    readError_ = 0;
    positioned_ = true;
    atStart_ = atStart;
    awaitingCleanFrame_ = !atStart;
    skippingToKeyframe_ = !atStart && keyframesFlagged_;
    landing_ = kNoTimestamp;
    readPosition_ = readPosition;
    lastKeyframe_ = kNoTimestamp;
    sentCount_ = 0;
    successor_ = kNoTimestamp;
    lastDts_ = kNoTimestamp;
    inDecodeOrder_ = true;
    endedEarly_ = false;
    replay_.clear();
    replayed_ = false;
}

bool VideoDecoder::readPacket() {
    replayed_ = !replay_.empty();
    if (replayed_) {
        av_packet_move_ref(packet_.get(), replay_.front().get());
        replay_.pop_front();
        hasPending_ = true;
        return true;
    }
    for (;;) {
        input_->throwIfStopped();
        const int rc = av_read_frame(input_->context(), packet_.get());
        if (rc == AVERROR(EAGAIN))
            continue;
        if (rc < 0) {
            input_->throwIfStopped();
            // A damaged or truncated file ends where it can no longer be read, as players do;
            // the error is kept so that a time beyond that point can say why it has no frame.
            if (rc != AVERROR_EOF)
                readError_ = rc;
            return false;
        }
        if (packet_->stream_index != streamIndex_) {
            av_packet_unref(packet_.get());
            continue;
        }
        const bool keyframe = packet_->flags & AV_PKT_FLAG_KEY;
        keyframesFlagged_ = keyframesFlagged_ || keyframe;
        // Some demuxers (MPEG-TS) land a seek on any packet; what precedes the next keyframe
        // cannot be decoded without its references.
        if (skippingToKeyframe_ && !keyframe) {
            av_packet_unref(packet_.get());
            continue;
        }
        skippingToKeyframe_ = false;
        // Packets an edit list cuts away give no frame.
        if (skipEveryDisposable_ && packet_->pts != kNoTimestamp &&
            !(packet_->flags & AV_PKT_FLAG_DISCARD))
            readTimes_.push_back(packet_->pts);
        if (packet_->dts == kNoTimestamp || packet_->pts == kNoTimestamp ||
            packet_->pts < packet_->dts || (lastDts_ != kNoTimestamp && packet_->dts < lastDts_))
            inDecodeOrder_ = false;
        lastDts_ = packet_->dts;
        const std::int64_t dts = packet_->dts != kNoTimestamp ? packet_->dts : packet_->pts;
        if (dts != kNoTimestamp) {
            if (landing_ == kNoTimestamp)
                landing_ = dts;
            readPosition_ = dts;
            if (keyframe) {
                if (lastKeyframe_ != kNoTimestamp && dts > lastKeyframe_)
                    keyframeSpacing_ = std::max(keyframeSpacing_, dts - lastKeyframe_);
                lastKeyframe_ = dts;
            }
        }
        hasPending_ = true;
        return true;
    }
}

bool VideoDecoder::disposable(std::int64_t pts) const {
    if (pts == kNoTimestamp || pts >= skipBefore_)
        return false;
    const std::size_t known = std::min(sentCount_, recentlySent_.size());
    for (std::size_t i = 0; i < known; ++i) {
        if (recentlySent_[i] > pts && recentlySent_[i] <= skipBefore_)
            return true;
    }
    return false;
}

void VideoDecoder::noteSent(std::int64_t pts) {
    if (finishing_ && pts > finishAfter_ && (successor_ == kNoTimestamp || pts < successor_))
        successor_ = pts;
}

void VideoDecoder::finishAfter(std::int64_t timestamp, std::optional<std::int64_t> next) {
    finishing_ = true;
    finishAfter_ = timestamp;
    finishNext_ = next;
    // The first frame after the time may have gone to the decoder for an earlier request.
    successor_ = kNoTimestamp;
    const std::size_t known = std::min(sentCount_, recentlySent_.size());
    for (std::size_t i = 0; i < known; ++i)
        noteSent(recentlySent_[i]);
}

bool VideoDecoder::nextRequestSeeks() const {
    return !finishNext_ || *finishNext_ < finishAfter_ || keyframeAhead(*finishNext_);
}

bool VideoDecoder::unwanted(const AVPacket& packet) const {
    // Decode times never decrease nor pass presentation times: once one reaches the first frame
    // after the time (already sent), this packet and every later one are presented after it.
    if (!finishing_ || !inDecodeOrder_ || successor_ == kNoTimestamp || packet.dts < successor_)
        return false;
    return nextRequestSeeks();
}

bool VideoDecoder::presentedAfterSuccessor(const AVPacket& packet) const {
    return finishing_ && !replayed_ && inDecodeOrder_ && successor_ != kNoTimestamp &&
           packet.pts != kNoTimestamp && packet.pts > successor_ && nextRequestSeeks();
}

bool VideoDecoder::passOver() {
    // Reordering puts a keyframe's packet before the frames presented just ahead of it, so the
    // first frame after the time is often followed by the next keyframe: decoding that costs as
    // much as several other frames, for nothing, since the next request seeks elsewhere.
    std::deque<ffmpeg::PacketPtr> held;
    for (;;) {
        ffmpeg::PacketPtr kept = ffmpeg::allocPacket();
        av_packet_move_ref(kept.get(), packet_.get());
        hasPending_ = false;
        held.push_back(std::move(kept));
        // At the end of the stream the packets are decoded after all: the frames then show
        // where the video ends.
        const HeldPackets verdict =
            !readPacket() || !inDecodeOrder_
                ? HeldPackets::decode
                : judgeHeldPacket(successor_, packet_->pts, packet_->dts, held.size());
        if (verdict == HeldPackets::readOn)
            continue;
        if (verdict == HeldPackets::drop) {
            endEarly();
            return true;
        }
        if (hasPending_) {
            kept = ffmpeg::allocPacket();
            av_packet_move_ref(kept.get(), packet_.get());
            hasPending_ = false;
            held.push_back(std::move(kept));
        }
        replay_ = std::move(held);
        readPacket();
        return false;
    }
}

void VideoDecoder::endEarly() {
    av_packet_unref(packet_.get());
    hasPending_ = false;
    const int drained = avcodec_send_packet(codec_.get(), nullptr);
    if (drained < 0 && drained != AVERROR_EOF)
        fail(QCoreApplication::translate("kf::media", "The video could not be decoded: %1"),
             drained);
    draining_ = true;
    endedEarly_ = true;
    positioned_ = false;
}

void VideoDecoder::sendPending() {
    const std::int64_t pts = packet_->pts;
    // Decoders that cannot tell which frames are references ignore the setting. With frame
    // threads it is taken over with each packet, so it applies to this packet alone.
    // A packet without a time is decoded: a frame passed over must leave its time behind.
    const bool skip =
        ((skipEveryDisposable_ || skipNonReference_) && pts != kNoTimestamp) || disposable(pts);
    codec_->skip_frame = skip ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    const int rc = avcodec_send_packet(codec_.get(), packet_.get());
    if (rc == AVERROR(EAGAIN))
        return; // the decoder wants its output taken first; the packet stays pending
    if (rc == 0 && pts != kNoTimestamp) {
        recentlySent_[sentCount_++ % recentlySent_.size()] = pts;
        noteSent(pts);
    }
    av_packet_unref(packet_.get());
    hasPending_ = false;
    // A damaged packet is skipped; the decoder conceals and goes on with the next one.
    if (rc < 0 && rc != AVERROR_INVALIDDATA)
        fail(QCoreApplication::translate("kf::media", "The video could not be decoded: %1"), rc);
}

ffmpeg::FramePtr VideoDecoder::nextFrame() {
    for (;;) {
        input_->throwIfStopped();
        const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
        if (rc == 0) {
            const bool damaged =
                (frame_->flags & AV_FRAME_FLAG_CORRUPT) || frame_->decode_error_flags != 0;
            if (frame_->best_effort_timestamp == kNoTimestamp || (awaitingCleanFrame_ && damaged)) {
                av_frame_unref(frame_.get());
                continue;
            }
            awaitingCleanFrame_ = false;
            ffmpeg::FramePtr out = std::exchange(frame_, ffmpeg::allocFrame());
            return out;
        }
        if (rc == AVERROR_EOF || (rc == AVERROR(EAGAIN) && draining_)) {
            exhausted_ = !endedEarly_;
            return nullptr;
        }
        if (rc != AVERROR(EAGAIN))
            fail(QCoreApplication::translate("kf::media", "The video could not be decoded: %1"),
                 rc);

        if (hasPending_ || readPacket()) {
            if (unwanted(*packet_))
                endEarly();
            else if (!presentedAfterSuccessor(*packet_) || !passOver())
                sendPending();
        } else {
            const int drained = avcodec_send_packet(codec_.get(), nullptr);
            if (drained < 0 && drained != AVERROR_EOF)
                fail(QCoreApplication::translate("kf::media", "The video could not be decoded: %1"),
                     drained);
            draining_ = true;
        }
    }
}

void VideoDecoder::seek(std::int64_t timestamp) {
    if (timestamp <= clock_.origin()) {
        seekToStart();
        return;
    }
    // Without a complete index the demuxer finds a packet near the time, not a keyframe before
    // it: aim one keyframe spacing (and the reorder delay) earlier, so that a keyframe presented
    // before the time follows.
    if (!indexComplete_) {
        const auto earlier =
            static_cast<long double>(timestamp) - keyframeSpacing_ - reorderDelay();
        if (earlier <= static_cast<long double>(clock_.origin())) {
            seekToStart();
            return;
        }
        timestamp = static_cast<std::int64_t>(earlier);
    }
    AVFormatContext* format = input_->context();
    int rc = avformat_seek_file(format, streamIndex_, std::numeric_limits<std::int64_t>::min(),
                                timestamp, timestamp, 0);
    if (rc < 0)
        rc = av_seek_frame(format, streamIndex_, timestamp, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        input_->throwIfStopped();
        // Some files cannot seek; decoding from the start is slow but still right.
        seekToStart();
        return;
    }
    avcodec_flush_buffers(codec_.get());
    resetPosition(false, timestamp);
}

void VideoDecoder::seekToStart() {
    // A freshly opened demuxer stands at the first packet whatever the container; seeking
    // "to the start" is not reliable across formats (edit lists, negative decode times).
    input_ = std::make_unique<MediaInput>(source_, input_->token());
    AVFormatContext* format = input_->context();
    if (static_cast<unsigned>(streamIndex_) >= format->nb_streams)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The file changed while it was being read."));
    stream_ = format->streams[streamIndex_];
    discardOtherStreams();
    avcodec_flush_buffers(codec_.get());
    resetPosition(true, std::numeric_limits<std::int64_t>::min());
}

bool VideoDecoder::keyframeAhead(std::int64_t timestamp) const {
    if (indexComplete_ && avformat_index_get_entries_count(stream_) > 0) {
        // Index entries carry decode times, which run ahead of presentation times by the
        // reorder delay; a keyframe decoded just before the target may still be presented after
        // it, and a seek would then land on the keyframe before.
        const std::int64_t reorder = reorderDelay();
        const std::int64_t latest = timestamp > std::numeric_limits<std::int64_t>::min() + reorder
                                        ? timestamp - reorder
                                        : timestamp;
        const AVIndexEntry* entry =
            avformat_index_get_entry_from_timestamp(stream_, latest, AVSEEK_FLAG_BACKWARD);
        return entry && entry->timestamp > readPosition_;
    }
    const std::int64_t gap =
        keyframeSpacing_ > 0 ? 2 * keyframeSpacing_
                             : clock_.ceilTicks(MediaTime::fromSeconds(kUnindexedSeekGapSeconds));
    return static_cast<long double>(timestamp) - static_cast<long double>(readPosition_) >
           static_cast<long double>(gap);
}

void VideoDecoder::seekKeyframe(std::int64_t presentation) {
    // Demuxers that seek by presentation time (MP4, Matroska) land on the keyframe itself; those
    // that seek by decode time land there too, since the next keyframe is decoded later still.
    seek(presentation);
}

std::vector<std::int64_t> VideoDecoder::indexedKeyframes() const {
    std::vector<std::int64_t> keyframes;
    if (!indexComplete_)
        return keyframes;
    const std::int64_t reorder = reorderDelay();
    const int count = avformat_index_get_entries_count(stream_);
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream_, i);
        if (entry && (entry->flags & AVINDEX_KEYFRAME) &&
            entry->timestamp <= std::numeric_limits<std::int64_t>::max() - reorder)
            keyframes.push_back(entry->timestamp + reorder);
    }
    std::sort(keyframes.begin(), keyframes.end());
    return keyframes;
}

std::optional<std::int64_t> VideoDecoder::keyframeNearest(std::int64_t target,
                                                          std::int64_t twiceTime) {
    if (!indexComplete_)
        return std::nullopt;
    // Where the seek lands on a keyframe presented after the time (its decode time is earlier),
    // the frames before it lie in the GOP before: look there once.
    std::int64_t seekTo = target;
    for (int attempt = 0; attempt < 2; ++attempt) {
        seek(seekTo);
        positioned_ = false; // the packets read here are not decoded
        std::optional<std::int64_t> before;
        std::optional<std::int64_t> after;
        bool afterIsKeyframe = false;
        for (;;) {
            if (!readPacket() || !inDecodeOrder_) {
                av_packet_unref(packet_.get());
                hasPending_ = false;
                return std::nullopt;
            }
            const AVPacket& packet = *packet_;
            if (!(packet.flags & AV_PKT_FLAG_DISCARD)) {
                if (packet.pts <= target)
                    before = std::max(before.value_or(packet.pts), packet.pts);
                else if (!after || packet.pts < *after) {
                    after = packet.pts;
                    afterIsKeyframe = (packet.flags & AV_PKT_FLAG_KEY) != 0;
                }
            }
            const std::int64_t dts = packet.dts;
            av_packet_unref(packet_.get());
            hasPending_ = false;
            // Decode times never pass presentation times: every later packet is presented at
            // or after this one's decode time.
            if (dts > target && after && dts >= *after)
                break;
        }
        if (!before) {
            const std::int64_t step = std::max(keyframeSpacing_, reorderDelay() + 1);
            if (landing_ == kNoTimestamp || landing_ <= clock_.origin())
                return std::nullopt;
            seekTo = landing_ - step;
            continue;
        }
        __extension__ typedef __int128 Int128;
        if (afterIsKeyframe && static_cast<Int128>(*before) + *after < twiceTime)
            return after;
        return std::nullopt;
    }
    return std::nullopt;
}

ffmpeg::FramePtr VideoDecoder::decodeLoneKeyframe(std::int64_t first, std::int64_t last) {
    if (!hasPending_ && !readPacket())
        return nullptr;
    const std::int64_t pts = packet_->pts;
    if (!(packet_->flags & AV_PKT_FLAG_KEY) || pts == kNoTimestamp || pts < first || pts > last)
        return nullptr;

    sendPending();
    positioned_ = false; // whatever happens next, the decoder has left the packet sequence
    const int drained = avcodec_send_packet(codec_.get(), nullptr);
    if (drained < 0 && drained != AVERROR_EOF)
        fail(QCoreApplication::translate("kf::media", "The video could not be decoded: %1"),
             drained);
    ffmpeg::FramePtr found;
    for (;;) {
        const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
        if (rc < 0)
            break;
        if (!found && frame_->best_effort_timestamp != kNoTimestamp)
            found = std::exchange(frame_, ffmpeg::allocFrame());
        else
            av_frame_unref(frame_.get());
    }
    avcodec_flush_buffers(codec_.get());
    input_->throwIfStopped();
    return found;
}

} // namespace kf
