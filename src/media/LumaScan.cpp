#include "media/LumaScan.h"

#include "media/MediaError.h"
#include "media/ffmpeg/LumaScaler.h"
#include "media/ffmpeg/VideoDecoder.h"

#include <QCoreApplication>

namespace kf {

namespace {
ScannedFrame scanned(const VideoDecoder& decoder, const AVFrame& frame, LumaScaler& scaler,
                     int maximumWidth, int maximumHeight) {
    return ScannedFrame{decoder.clock().mediaTime(frame.best_effort_timestamp),
                        scaler.scale(frame, maximumWidth, maximumHeight)};
}
} // namespace

LumaScan::LumaScan(std::shared_ptr<const MediaAsset> asset, int maximumWidth, int maximumHeight,
                   std::stop_token stop, Frames frames)
    : asset_(std::move(asset)), maximumWidth_(maximumWidth), maximumHeight_(maximumHeight),
      stop_(std::move(stop)), scaler_(std::make_unique<LumaScaler>()) {
    if (asset_->videoTracks().empty())
        throw MediaError(MediaError::Code::noVideoStream,
                         QCoreApplication::translate("kf::media", "File has no video track"));
    const VideoTrackInfo& track = asset_->videoTracks().front();
    if (frames == Frames::kept)
        keptTrack_ = std::make_shared<const VideoTrackInfo>(track);
    decoder_ = std::make_unique<VideoDecoder>(
        asset_->source(), track.streamIndex, stop_,
        frames == Frames::kept ? VideoDecoder::Purpose::pictures : VideoDecoder::Purpose::measures);
    decoder_->skipEveryDisposable();
}

LumaScan::~LumaScan() = default;

std::optional<ScannedFrame> LumaScan::next() {
    ffmpeg::FramePtr frame = decoder_->nextFrame();
    for (const std::int64_t read : decoder_->takeReadTimes())
        timestamps_.insert(read);
    if (!frame)
        return std::nullopt;
    timestamps_.insert(frame->best_effort_timestamp);
    ScannedFrame result = scanned(*decoder_, *frame, *scaler_, maximumWidth_, maximumHeight_);
    if (keptTrack_ && !frame->interlaced_frame)
        result.kept =
            KeptFrame(result.time, std::shared_ptr<const AVFrame>(std::move(frame)), keptTrack_);
    return result;
}

bool LumaScan::passedOver(const MediaTime& after, const MediaTime& before) const {
    const auto first = timestamps_.upper_bound(decoder_->clock().floorTimestamp(after));
    return first != timestamps_.end() && *first < decoder_->clock().ceilTimestamp(before);
}

std::vector<ScannedFrame> LumaScan::between(const MediaTime& after, const MediaTime& before) {
    const std::int64_t from = decoder_->clock().floorTimestamp(after);
    const std::int64_t to = decoder_->clock().ceilTimestamp(before);
    if (!gapDecoder_)
        // One thread: its runs are a few frames long, and the scan's decoder waits meanwhile.
        gapDecoder_ = std::make_unique<VideoDecoder>(asset_->source(),
                                                     asset_->videoTracks().front().streamIndex,
                                                     stop_, VideoDecoder::Purpose::measures, 1);
    if (!gapDecoder_->positioned() || !gapPosition_ || *gapPosition_ >= from ||
        gapDecoder_->keyframeAhead(from)) {
        gapDecoder_->seek(from);
        gapPosition_.reset();
    }
    gapDecoder_->skipDisposableBefore(from);
    std::vector<ScannedFrame> frames;
    while (const ffmpeg::FramePtr frame = gapDecoder_->nextFrame()) {
        gapPosition_ = frame->best_effort_timestamp;
        if (*gapPosition_ >= to)
            break;
        if (*gapPosition_ > from)
            frames.push_back(
                scanned(*gapDecoder_, *frame, *scaler_, maximumWidth_, maximumHeight_));
    }
    return frames;
}

std::vector<MediaTime> LumaScan::frameTimes(const MediaTime& from, const MediaTime& to) const {
    std::vector<MediaTime> times;
    const std::int64_t last = decoder_->clock().floorTimestamp(to);
    for (auto it = timestamps_.lower_bound(decoder_->clock().ceilTimestamp(from));
         it != timestamps_.end() && *it <= last; ++it)
        times.push_back(decoder_->clock().mediaTime(*it));
    return times;
}

std::vector<MediaTime> LumaScan::frameTimes() const {
    std::vector<MediaTime> times;
    times.reserve(timestamps_.size());
    for (const std::int64_t timestamp : timestamps_)
        times.push_back(decoder_->clock().mediaTime(timestamp));
    return times;
}

} // namespace kf
