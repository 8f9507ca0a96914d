#include "media/ffmpeg/FrameSource.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace kf {

namespace {
__extension__ typedef __int128 Int128;

std::int64_t clamped(Int128 value) {
    constexpr Int128 max = std::numeric_limits<std::int64_t>::max();
    constexpr Int128 min = std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value > max ? max : value < min ? min : value);
}

bool positive(const MediaTime& t) {
    return t > MediaTime::zero();
}

// After a seek lands past the target, the next try starts this far before the landing point
// and doubles the distance each time.
constexpr double kFirstBackoffSeconds = 0.1;
} // namespace

FrameSource::FrameSource(std::shared_ptr<const MediaAsset> asset) : asset_(std::move(asset)) {}

FrameSource::Window FrameSource::windowFor(const MediaTime& time,
                                           const FrameRequest& request) const {
    const StreamClock& clock = decoder_->clock();
    Window w{};
    w.target = clock.floorTimestamp(time);
    w.twiceTarget = clock.ceilTwiceTimestamp(time);
    const bool before = positive(request.toleranceBefore);
    const bool after = positive(request.toleranceAfter);
    w.tolerant = before || after;
    // Bounds round inwards, so that an accepted frame always lies within the tolerances.
    w.first = before ? clamped(static_cast<Int128>(clock.ceilTimestamp(time)) -
                               clock.floorTicks(request.toleranceBefore))
                     : clock.ceilTimestamp(time);
    w.last = after
                 ? clamped(static_cast<Int128>(w.target) + clock.floorTicks(request.toleranceAfter))
                 : w.target;
    return w;
}

void FrameSource::forgetFrames() {
    current_.reset();
    ahead_.reset();
}

void FrameSource::pull() {
    if (ffmpeg::FramePtr frame = decoder_->nextFrame()) {
        const std::int64_t pts = frame->best_effort_timestamp;
        ahead_ = Decoded{std::move(frame), pts};
    }
}

const FrameSource::Decoded* FrameSource::settled(const Window& w) const {
    const auto inWindow = [&](const std::optional<Decoded>& d) {
        return d && d->pts >= w.first && d->pts <= w.last;
    };
    if (inWindow(ahead_))
        return &*ahead_;
    if (inWindow(current_))
        return &*current_;
    if (current_ && current_->pts <= w.target) {
        if (ahead_ && ahead_->pts > w.target) {
            // The later frame wins only when it is strictly nearer: its midpoint with the
            // earlier one lies before the requested time.
            const Int128 sum = static_cast<Int128>(current_->pts) + ahead_->pts;
            return sum < w.twiceTarget ? &*ahead_ : &*current_;
        }
        if (!ahead_ && decoder_->exhausted())
            return &*current_;
    }
    // Before the first frame of the stream, the first frame is the nearest.
    if (!current_ && ahead_ && ahead_->pts > w.target && decoder_->atStart())
        return &*ahead_;
    return nullptr;
}

bool FrameSource::needsRepositioning(const Window& w) const {
    if (!decoder_->positioned())
        return true;
    // Behind: every frame still to come is later than the target.
    if ((current_ && current_->pts > w.target) || (!current_ && ahead_ && ahead_->pts > w.target))
        return true;
    if (decoder_->exhausted())
        return !decoder_->atStart();
    // Ahead: a seek to a keyframe on the way skips the frames before it.
    return decoder_->keyframeAhead(w.tolerant ? w.last : w.target);
}

void FrameSource::reposition(const Window& w) {
    forgetFrames();
    std::int64_t seekTo = w.target;
    if (w.tolerant) {
        // Seeking to the end of the window lands on the latest keyframe before it; when that
        // keyframe is presented inside the window it is decoded on its own and nothing else.
        decoder_->seek(w.last);
        if (ffmpeg::FramePtr frame = decoder_->decodeLoneKeyframe(w.first, w.last)) {
            const std::int64_t pts = frame->best_effort_timestamp;
            current_ = Decoded{std::move(frame), pts};
            return;
        }
        if (decoder_->positioned()) {
            pull();
            if (decoder_->atStart() || settled(w) || (ahead_ && ahead_->pts <= w.target))
                return;
            forgetFrames();
        }
    }
    // Seek back until the first frame delivered lies at or before the target (or is the
    // stream's first): only then are both neighbours of the target known. Keyframe times in
    // indexes are decode times, and open GOPs start with frames that cannot be shown, so the
    // first landing is not always early enough.
    std::int64_t step = std::max<std::int64_t>(
        {1, decoder_->clock().ceilTicks(MediaTime::fromSeconds(kFirstBackoffSeconds, 1000)),
         decoder_->keyframeSpacing()});
    for (;;) {
        decoder_->seek(seekTo);
        pull();
        if (decoder_->atStart() || (ahead_ && ahead_->pts <= w.target))
            return;
        forgetFrames();
        const std::int64_t landing = decoder_->landingTimestamp();
        const std::int64_t from = landing != AV_NOPTS_VALUE ? std::min(landing, seekTo) : seekTo;
        seekTo = clamped(static_cast<Int128>(from) - step);
        step = clamped(static_cast<Int128>(step) * 2);
    }
}

const FrameSource::Decoded& FrameSource::locate(const Window& w) {
    if (const Decoded* found = settled(w))
        return *found;
    if (needsRepositioning(w)) {
        reposition(w);
        if (const Decoded* found = settled(w))
            return *found;
    }
    for (;;) {
        if (ahead_) {
            if (ahead_->pts > w.target) // repositioning rules this out; never spin on it
                throw MediaError(MediaError::Code::decodeFailed,
                                 QCoreApplication::translate(
                                     "kf::media", "The video's frames are out of order."));
            current_ = std::move(ahead_);
            ahead_.reset();
        }
        pull();
        if (const Decoded* found = settled(w))
            return *found;
        if (!ahead_) {
            if (!decoder_->endedEarly())
                throw MediaError(MediaError::Code::decodeFailed,
                                 QCoreApplication::translate(
                                     "kf::media", "No frame of the video could be decoded."));
            // The decoder stopped reading, yet the frame after the window never came out
            // (a damaged frame is dropped): read on from a fresh place this time.
            decoder_->readOn();
            reposition(w);
            if (const Decoded* found = settled(w))
                return *found;
        }
    }
}

void FrameSource::planFinish(const Window& window, const FrameRequest& request,
                             const UpcomingRequest& upcoming) {
    if (!upcoming.known) {
        decoder_->readOn();
        return;
    }
    std::optional<std::int64_t> next;
    if (upcoming.time) {
        if (!upcoming.time->isValid() || upcoming.time->isIndefinite()) {
            decoder_->readOn(); // that request fails at once; what comes after it is unknown
            return;
        }
        const Window following = windowFor(*upcoming.time, request);
        next = following.tolerant ? following.last : following.target;
    }
    decoder_->finishAfter(window.last, next);
}

void FrameSource::throwPastEnd(const MediaTime& time) const {
    const StreamClock& clock = decoder_->clock();
    const double end =
        clock.mediaTime(current_->pts + decoder_->frameDuration(*current_->frame)).seconds();
    if (decoder_->readError() != 0)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video could not be read past %1 s: %2")
                .arg(end)
                .arg(ffmpeg::errorText(decoder_->readError())));
    throw MediaError(
        MediaError::Code::timeOutOfRange,
        QCoreApplication::translate("kf::media", "No frame at %1 s: the video ends at %2 s.")
            .arg(time.seconds())
            .arg(end));
}

const VideoTrackInfo& FrameSource::prepareDecoder(bool timeIsAPoint, std::stop_token stop) {
    const auto& tracks = asset_->videoTracks();
    if (tracks.empty())
        throw MediaError(MediaError::Code::noVideoStream,
                         QCoreApplication::translate("kf::media", "File has no video track"));
    if (!timeIsAPoint)
        throw MediaError(MediaError::Code::timeOutOfRange,
                         QCoreApplication::translate(
                             "kf::media", "The requested time is not a point in the video."));
    if (!decoder_)
        decoder_ = std::make_unique<VideoDecoder>(asset_->source(), tracks.front().streamIndex,
                                                  stop, decoderPurpose_, decoderThreads_);
    else
        decoder_->watch(stop);
    return tracks.front();
}

void FrameSource::setDecoderThreads(int threads) {
    if (threads == decoderThreads_)
        return;
    decoderThreads_ = threads;
    if (decoder_) {
        decoder_->setThreadCount(threads);
        forgetFrames();
    }
}

void FrameSource::setDecoderPurpose(VideoDecoder::Purpose purpose) {
    if (purpose == decoderPurpose_)
        return;
    decoderPurpose_ = purpose;
    // Opened anew for the next request, positioned from scratch.
    forgetFrames();
    decoder_.reset();
}

std::vector<MediaTime> FrameSource::indexedKeyframes(std::stop_token stop) {
    prepareDecoder(true, std::move(stop));
    std::vector<MediaTime> times;
    for (const std::int64_t pts : keyframeTimestamps())
        times.push_back(decoder_->clock().mediaTime(pts));
    return times;
}

const std::vector<std::int64_t>& FrameSource::keyframeTimestamps() {
    if (!keyframes_)
        keyframes_ = decoder_->indexedKeyframes();
    return *keyframes_;
}

FrameResult FrameSource::fetch(const MediaTime& time, const FrameRequest& request,
                               std::stop_token stop, const UpcomingRequest& upcoming) {
    // The infinities stand for the two ends of the video.
    const VideoTrackInfo& track = prepareDecoder(time.isValid() && !time.isIndefinite(), stop);
    if (positive(request.keyframeReach) && time.isNumeric()) {
        if (std::optional<FrameResult> keyframe = nearestKeyframe(time, request, track))
            return std::move(*keyframe);
    }

    const Window window = windowFor(time, request);
    if (std::optional<FrameResult> keyframe = keyframeJustAfter(time, window, request, track))
        return std::move(*keyframe);
    // Frames before the window or the target that a later frame, still before them, outdoes.
    decoder_->skipDisposableBefore(std::min(window.first, window.target));
    planFinish(window, request, upcoming);
    const Decoded* chosen = nullptr;
    try {
        chosen = &locate(window);
    } catch (...) {
        // The decoder stopped somewhere in the middle; the next request starts afresh.
        decoder_.reset();
        forgetFrames();
        throw;
    }
    const bool isLast = current_ && chosen == &*current_ && !ahead_ && decoder_->exhausted();
    if (isLast && window.first > current_->pts + decoder_->frameDuration(*current_->frame))
        throwPastEnd(time);

    FrameResult result;
    result.requestedTime = time;
    result.actualTime = decoder_->clock().mediaTime(chosen->pts);
    // The frame on the other side of the chosen one, when the decoder still holds it.
    FrameNeighbours neighbours;
    const bool chosenIsCurrent = current_ && chosen == &*current_;
    if (chosenIsCurrent && ahead_)
        neighbours.next = ahead_->frame.get();
    else if (!chosenIsCurrent && current_)
        neighbours.previous = current_->frame.get();
    result.image = converter_.convert(*chosen->frame, track, request.maximumWidth,
                                      request.bitsPerSample, neighbours);
    return result;
}

std::optional<FrameResult> FrameSource::nearestKeyframe(const MediaTime& time,
                                                        const FrameRequest& request,
                                                        const VideoTrackInfo& track) {
    const std::vector<std::int64_t>& keyframes = keyframeTimestamps();
    const StreamClock& clock = decoder_->clock();
    const std::int64_t reach = clock.floorTicks(request.keyframeReach);
    const std::int64_t first = clamped(static_cast<Int128>(clock.ceilTimestamp(time)) - reach);
    const std::int64_t last = clamped(static_cast<Int128>(clock.floorTimestamp(time)) + reach);
    // The nearer of the keyframes either side of the time, the earlier on a tie.
    const Int128 twiceTime = clock.ceilTwiceTimestamp(time);
    const auto distance = [&](std::int64_t pts) {
        const Int128 twice = 2 * static_cast<Int128>(pts) - twiceTime;
        return twice < 0 ? -twice : twice;
    };
    const auto after = std::lower_bound(keyframes.begin(), keyframes.end(), first);
    std::optional<std::int64_t> nearest;
    for (auto it = after; it != keyframes.end() && *it <= last; ++it) {
        if (!nearest || distance(*it) < distance(*nearest))
            nearest = *it;
        else
            break;
    }
    if (!nearest)
        return std::nullopt;

    forgetFrames();
    decoder_->readOn();
    ffmpeg::FramePtr frame;
    try {
        decoder_->seekKeyframe(*nearest);
        frame = decoder_->decodeLoneKeyframe(first, last);
    } catch (...) {
        decoder_.reset();
        throw;
    }
    if (!frame) {
        // The index told of a keyframe that the file does not hold there: the exact frame then.
        decoder_->forgetPosition();
        return std::nullopt;
    }
    FrameResult result;
    result.requestedTime = time;
    result.actualTime = clock.mediaTime(frame->best_effort_timestamp);
    result.keyframe = true;
    result.image = converter_.convert(*frame, track, request.maximumWidth, request.bitsPerSample);
    return result;
}

std::optional<FrameResult> FrameSource::keyframeJustAfter(const MediaTime& time,
                                                          const Window& window,
                                                          const FrameRequest& request,
                                                          const VideoTrackInfo& track) {
    // Otherwise the frames before the keyframe are decoded from the keyframe before them only to
    // find that the one just before the time lies further from it.
    if (window.tolerant || settled(window) || !needsRepositioning(window))
        return std::nullopt;
    // The index's times are estimates (decode time and an assumed reorder delay, short by a
    // frame or two in open GOPs), so a keyframe within two frames either side makes a candidate;
    // the packets decide.
    const std::int64_t period = decoder_->framePeriod();
    if (period <= 0)
        return std::nullopt;
    const std::vector<std::int64_t>& keyframes = keyframeTimestamps();
    const Int128 slack = 2 * static_cast<Int128>(period);
    const auto candidate = std::lower_bound(keyframes.begin(), keyframes.end(),
                                            clamped(static_cast<Int128>(window.target) - slack));
    if (candidate == keyframes.end() || static_cast<Int128>(*candidate) - window.target > slack)
        return std::nullopt;
    forgetFrames();
    decoder_->readOn();
    ffmpeg::FramePtr frame;
    try {
        if (const std::optional<std::int64_t> keyframe =
                decoder_->keyframeNearest(window.target, window.twiceTarget)) {
            decoder_->seekKeyframe(*keyframe);
            frame = decoder_->decodeLoneKeyframe(*keyframe, *keyframe);
        }
    } catch (...) {
        decoder_.reset();
        throw;
    }
    // An interlaced frame is compared with the frames around it when converted: decode those.
    if (!frame || frame->interlaced_frame) {
        decoder_->forgetPosition();
        return std::nullopt;
    }
    FrameResult result;
    result.requestedTime = time;
    result.actualTime = decoder_->clock().mediaTime(frame->best_effort_timestamp);
    result.image = converter_.convert(*frame, track, request.maximumWidth, request.bitsPerSample);
    return result;
}

FrameResult FrameSource::fetchBest(const FrameSpan& span, const FrameRequest& request,
                                   const FrameScore& score, std::optional<MediaTime> after,
                                   std::stop_token stop, const UpcomingRequest& upcoming) {
    const auto isPoint = [](const MediaTime& t) { return t.isValid() && !t.isIndefinite(); };
    const VideoTrackInfo& track =
        prepareDecoder(isPoint(span.time) && span.from.isNumeric() && span.to.isNumeric(), stop);
    const StreamClock& clock = decoder_->clock();
    std::int64_t first = clock.ceilTimestamp(span.from);
    if (after && after->isNumeric())
        first = std::max(first, clamped(static_cast<Int128>(clock.floorTimestamp(*after)) + 1));
    const std::int64_t last = clock.floorTimestamp(span.to);
    if (first > last || first == std::numeric_limits<std::int64_t>::min())
        return fetch(span.time, request, stop, upcoming);

    // Stand just before the span: the frames still to come are then those from `first` on.
    const Window before{first, first - 1, first - 1, clamped(2 * static_cast<Int128>(first) - 1),
                        false};
    const Window scan{first, last, first - 1, before.twiceTarget, true};
    decoder_->skipDisposableBefore(first);
    decoder_->skipNonReference(score.referenceFramesOnly);
    planFinish(scan, request, upcoming);

    struct Candidate {
        ffmpeg::FramePtr frame;
        std::int64_t pts = 0;
        double value = 0;
        Int128 distance = 0;
    };
    std::optional<Candidate> best;
    const Int128 twiceTime = clock.ceilTwiceTimestamp(span.time);
    const auto consider = [&](const Decoded& decoded) {
        if (decoded.pts < first || decoded.pts > last)
            return;
        const double value =
            score.measure(lumaScaler_.scale(*decoded.frame, score.lumaWidth, score.lumaWidth),
                          clock.mediaTime(decoded.pts), span);
        const Int128 twice = 2 * static_cast<Int128>(decoded.pts) - twiceTime;
        const Int128 distance = twice < 0 ? -twice : twice;
        if (best && (value < best->value || (value == best->value && distance >= best->distance)))
            return;
        ffmpeg::FramePtr copy(av_frame_clone(decoded.frame.get()));
        if (!copy)
            throw std::bad_alloc();
        best = Candidate{std::move(copy), decoded.pts, value, distance};
    };
    try {
        locate(before);
        if (current_)
            consider(*current_);
        for (;;) {
            if (ahead_) {
                if (ahead_->pts > last)
                    break;
                consider(*ahead_);
                current_ = std::move(ahead_);
                ahead_.reset();
            }
            pull();
            if (!ahead_)
                break;
        }
    } catch (...) {
        decoder_.reset();
        forgetFrames();
        throw;
    }
    decoder_->skipNonReference(false);
    if (!best) {
        if (score.referenceFramesOnly) {
            // The frame for the time may be one that was passed over: decode it afresh.
            forgetFrames();
            decoder_->forgetPosition();
        }
        return fetch(span.time, request, stop, upcoming);
    }

    FrameResult result;
    result.requestedTime = span.time;
    result.actualTime = clock.mediaTime(best->pts);
    result.image =
        converter_.convert(*best->frame, track, request.maximumWidth, request.bitsPerSample);
    return result;
}

FrameResult FrameSource::fetchKeyframe(const MediaTime& time, int maximumWidth,
                                       std::stop_token stop) {
    const VideoTrackInfo& track = prepareDecoder(time.isNumeric(), stop);
    forgetFrames();
    decoder_->readOn();
    ffmpeg::FramePtr frame;
    try {
        decoder_->seek(decoder_->clock().floorTimestamp(time));
        frame = decoder_->decodeLoneKeyframe(std::numeric_limits<std::int64_t>::min(),
                                             std::numeric_limits<std::int64_t>::max());
    } catch (...) {
        decoder_.reset();
        throw;
    }
    if (!frame)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "No keyframe was found before this time."));
    FrameResult result;
    result.requestedTime = time;
    result.actualTime = decoder_->clock().mediaTime(frame->best_effort_timestamp);
    result.image = converter_.convert(*frame, track, maximumWidth);
    return result;
}

} // namespace kf
