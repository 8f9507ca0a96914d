/*
 * Scans a video track as small luma pictures. A reading thread decodes frames into a bounded
 * queue, and next() drains that queue while recording every packet timestamp read so far.
 * passedOver() and frameTimes() answer from those recorded timestamps. between() fills gaps on a
 * second, single-threaded decoder that keeps its position from one call to the next. The reading
 * thread starts on the first next() call.
 */
#include "media/LumaScan.h"

#include "media/MediaError.h"
#include "media/ffmpeg/LumaScaler.h"
#include "media/ffmpeg/VideoDecoder.h"

#include <QCoreApplication>

namespace kf {

namespace {
// Frames decoded ahead of the one next() gives: enough to bridge the time a frame takes to be
// measured, few enough that their pictures cost little memory.
constexpr std::size_t kFramesAhead = 4;

ScannedFrame scanned(const VideoDecoder& decoder, const AVFrame& frame, LumaScaler& scaler,
                     int maximumWidth, int maximumHeight) {
    // The decoder's clock converts best_effort_timestamp, so scanned times lie on the same media
    // timeline as FrameGenerator's.
    return ScannedFrame{decoder.clock().mediaTime(frame.best_effort_timestamp),
                        scaler.scale(frame, maximumWidth, maximumHeight)};
}
} // namespace

LumaScan::LumaScan(std::shared_ptr<const MediaAsset> asset, int maximumWidth, int maximumHeight,
                   std::stop_token stop, Frames frames)
    : asset_(std::move(asset)), maximumWidth_(maximumWidth), maximumHeight_(maximumHeight),
      stop_(std::move(stop)), scaler_(std::make_unique<LumaScaler>()),
      gapScaler_(std::make_unique<LumaScaler>()) {
    if (asset_->videoTracks().empty())
        throw MediaError(MediaError::Code::noVideoStream,
                         QCoreApplication::translate("kf::media", "File has no video track"));
    const VideoTrackInfo& track = asset_->videoTracks().front();
    // Only a scan that keeps frames copies the track info, and every KeptFrame shares that one
    // copy.
    if (frames == Frames::kept)
        keptTrack_ = std::make_shared<const VideoTrackInfo>(track);
    decoder_ = std::make_unique<VideoDecoder>(
        asset_->source(), track.streamIndex, stop_,
        frames == Frames::kept ? VideoDecoder::Purpose::pictures : VideoDecoder::Purpose::measures);
    // Frames no other frame refers to are skipped for both kinds of scan; their packet times still
    // reach timestamps_ through takeReadTimes().
    decoder_->skipEveryDisposable();
}

LumaScan::~LumaScan() = default;

void LumaScan::readAhead(std::stop_token stop) {
    try {
        for (;;) {
            Read read;
            ffmpeg::FramePtr frame = decoder_->nextFrame();
            // The packets read to reach this frame include those of skipped frames, so their times
            // travel with the entry and next() merges them into timestamps_.
            read.readTimes = decoder_->takeReadTimes();
            const bool last = !frame;
            if (frame) {
                read.readTimes.push_back(frame->best_effort_timestamp);
                read.frame = scanned(*decoder_, *frame, *scaler_, maximumWidth_, maximumHeight_);
                // Interlaced frames are not kept because FrameGenerator builds their picture from
                // neighbouring fields. Ownership of the AVFrame moves into the shared pointer that
                // the KeptFrame holds.
                if (keptTrack_ && !frame->interlaced_frame)
                    read.frame->kept =
                        KeptFrame(read.frame->time,
                                  std::shared_ptr<const AVFrame>(std::move(frame)), keptTrack_);
            }
            std::unique_lock lock(readMutex_);
            // Blocks while kFramesAhead entries are waiting. A stop request makes the wait return
            // false, and the thread then ends without pushing the entry.
            if (!readChanged_.wait(lock, stop, [&] { return read_.size() < kFramesAhead; }))
                return;
            read_.push_back(std::move(read));
            readChanged_.notify_all();
            // The end marker, an entry without a frame, is queued like any other entry so that
            // next() sees it; the thread then ends.
            if (last)
                return;
        }
    } catch (...) {
        // Any exception, cancellation included, is stored for next() to rethrow, and the reading
        // thread then ends.
        const std::lock_guard lock(readMutex_);
        readError_ = std::current_exception();
        readChanged_.notify_all();
    }
}

std::optional<ScannedFrame> LumaScan::next() {
    if (readEnded_)
        return std::nullopt;
    // The reading thread starts lazily, so constructing a scan decodes nothing.
    if (!reader_.joinable())
        reader_ = std::jthread([this](std::stop_token stop) { readAhead(std::move(stop)); });
    Read read;
    {
        std::unique_lock lock(readMutex_);
        // Queued entries are handed out before a stored error is rethrown, so frames read before a
        // failure are still delivered.
        readChanged_.wait(lock, [&] { return !read_.empty() || readError_; });
        if (read_.empty())
            std::rethrow_exception(readError_);
        read = std::move(read_.front());
        read_.pop_front();
        // Wakes the reader if it is waiting for room in the full queue.
        readChanged_.notify_all();
    }
    timestamps_.insert(read.readTimes.begin(), read.readTimes.end());
    // After the end marker, later calls return nullopt without waiting on the thread.
    readEnded_ = !read.frame;
    return std::move(read.frame);
}

bool LumaScan::passedOver(const MediaTime& after, const MediaTime& before) const {
    // upper_bound on the floored timestamp of `after` skips the frame at `after` itself. Any
    // recorded timestamp below the ceiled `before` therefore lies strictly between the two.
    const auto first = timestamps_.upper_bound(decoder_->clock().floorTimestamp(after));
    return first != timestamps_.end() && *first < decoder_->clock().ceilTimestamp(before);
}

std::vector<ScannedFrame> LumaScan::between(const MediaTime& after, const MediaTime& before) {
    const std::int64_t from = decoder_->clock().floorTimestamp(after);
    const std::int64_t to = decoder_->clock().ceilTimestamp(before);
    if (!gapDecoder_)
        // One thread: its runs are a few frames long.
        gapDecoder_ = std::make_unique<VideoDecoder>(asset_->source(),
                                                     asset_->videoTracks().front().streamIndex,
                                                     stop_, VideoDecoder::Purpose::measures, 1);
    // Seeks when the gap decoder has never been positioned, has not yet given a frame, already
    // stands at or past `from`, or keyframeAhead(from) holds. Otherwise it decodes on from where
    // the last call stopped.
    if (!gapDecoder_->positioned() || !gapPosition_ || *gapPosition_ >= from ||
        gapDecoder_->keyframeAhead(from)) {
        gapDecoder_->seek(from);
        gapPosition_.reset();
    }
    gapDecoder_->skipDisposableBefore(from);
    std::vector<ScannedFrame> frames;
    while (const ffmpeg::FramePtr frame = gapDecoder_->nextFrame()) {
        gapPosition_ = frame->best_effort_timestamp;
        // The first frame at or past `to` is consumed and recorded in gapPosition_, so a later
        // call whose `from` is not past it seeks again.
        if (*gapPosition_ >= to)
            break;
        // Strictly after `from`, so the frames at `after` and `before` themselves are left out.
        if (*gapPosition_ > from)
            frames.push_back(
                scanned(*gapDecoder_, *frame, *gapScaler_, maximumWidth_, maximumHeight_));
    }
    return frames;
}

std::vector<MediaTime> LumaScan::frameTimes(const MediaTime& from, const MediaTime& to) const {
    std::vector<MediaTime> times;
    // Taking the ceiling of `from` and the floor of `to` keeps only timestamps that lie inside
    // [from, to].
    const std::int64_t last = decoder_->clock().floorTimestamp(to);
    for (auto it = timestamps_.lower_bound(decoder_->clock().ceilTimestamp(from));
         it != timestamps_.end() && *it <= last; ++it)
        times.push_back(decoder_->clock().mediaTime(*it));
    return times;
}

std::vector<MediaTime> LumaScan::frameTimes() const {
    std::vector<MediaTime> times;
    // The set is ordered, so the times come out in presentation order.
    times.reserve(timestamps_.size());
    for (const std::int64_t timestamp : timestamps_)
        times.push_back(decoder_->clock().mediaTime(timestamp));
    return times;
}

} // namespace kf
