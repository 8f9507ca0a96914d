#include "ShotStills.h"

#include "Sharpness.h"

#include <algorithm>

namespace kf {

namespace {
// The frames held back are those a possible cut is found behind (MeasuredChanges looks at a frame
// once kCutNeighbourhood + 4 more are measured), and a few more.
constexpr std::size_t kRecentFrames = kCutNeighbourhood + 8;
// And at most this much memory: 20 frames of 1080p with 10 bits, 10 of 4K (too few: its stills
// are then decoded again).
constexpr std::size_t kRecentBytes = 128u << 20;
// The stills kept whole for the export that follows: 20 of 1080p, which keeps a scene export of
// 1080p under 350 MB; the rest are decoded again.
constexpr std::size_t kKeptBytes = 64u << 20;
// A shot's first second is settled this long after it: every frame time in it is known then.
constexpr double kSettleSeconds = 0.5;
// Contenders beyond this many in one shot (a picture growing sharper frame by frame) are let go,
// the least likely to win first: should one of them win after all, its still is decoded again.
constexpr std::size_t kMostContenders = 8;
// sharpestFrameValue gives a frame at the far edge of its span this share of its sharpness.
constexpr double kLeastShare = 0.9;
} // namespace

ShotStills::ShotStills(const LumaScan& scan, std::size_t clearFrames, double reachSeconds,
                       StillHandover handOver)
    : scan_(scan), clearFrames_(clearFrames), reachSeconds_(reachSeconds),
      handOver_(std::move(handOver)) {}

double ShotStills::sharpnessOf(Recent& recent) {
    if (!recent.sharpness)
        recent.sharpness = sharpness(recent.frame.luma(kSharpnessWidth));
    return *recent.sharpness;
}

double ShotStills::reachEnd(const MediaTime& start) const {
    return start.seconds() + reachSeconds_;
}

void ShotStills::add(const ScannedFrame& frame) {
    const double now = frame.time.seconds();
    for (std::size_t i = 0; i < open_.size();) {
        if (now > reachEnd(open_[i].measures.shotStart) + kSettleSeconds) {
            close(open_[i]);
            open_.erase(open_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (!frame.kept) {
        latestMissing_ = frame.time;
        // A shot whose first second lacks a frame's picture cannot be settled here.
        std::erase_if(open_, [&](const Span& span) {
            return frame.time >= span.measures.from && now <= reachEnd(span.measures.shotStart);
        });
        return;
    }
    recent_.push_back({.frame = *frame.kept, .sharpness = std::nullopt});
    recentBytes_ += frame.kept->bytes();
    for (Span& span : open_)
        if (now <= reachEnd(span.measures.shotStart))
            offer(span, recent_.back().frame, sharpnessOf(recent_.back()));
    std::erase_if(waiting_, [&](const MediaTime& start) { return openSpan(start); });
    while (recent_.size() > kRecentFrames || (recentBytes_ > kRecentBytes && !recent_.empty())) {
        latestMissing_ = recent_.front().frame.time();
        recentBytes_ -= recent_.front().frame.bytes();
        recent_.pop_front();
    }
}

void ShotStills::mayStartAt(const MediaTime& time) {
    if (starts_.insert(time).second && !openSpan(time))
        waiting_.push_back(time);
}

bool ShotStills::openSpan(const MediaTime& time) {
    const std::vector<MediaTime> times =
        scan_.frameTimes(time, MediaTime::fromSeconds(reachEnd(time) + kSettleSeconds, 1'000'000));
    // The frames after the start are not all read yet (at the start of the video).
    if (times.size() <= clearFrames_)
        return false;
    Span span{
        .measures = {.shotStart = time, .from = times[clearFrames_], .to = times[clearFrames_]}};
    // Frames of the span that went by unheld: the still is left to the export.
    if (latestMissing_ && *latestMissing_ >= span.measures.from)
        return true;
    for (Recent& recent : recent_) {
        const MediaTime& t = recent.frame.time();
        if (t >= span.measures.from && t.seconds() <= reachEnd(time))
            offer(span, recent.frame, sharpnessOf(recent));
    }
    open_.push_back(std::move(span));
    return true;
}

void ShotStills::offer(Span& span, const KeptFrame& frame, double sharpness) const {
    span.measures.frames.push_back({.time = frame.time(), .sharpness = sharpness});
    // A later frame wins over an earlier one only when it is sharper, and always when it is
    // sharper even at the far edge of the span.
    auto& contenders = span.contenders;
    if (std::any_of(contenders.begin(), contenders.end(),
                    [&](const Contender& c) { return c.sharpness >= sharpness; }))
        return;
    std::erase_if(contenders,
                  [&](const Contender& c) { return kLeastShare * sharpness > c.sharpness; });
    contenders.push_back({.frame = frame, .sharpness = sharpness});
    if (contenders.size() > kMostContenders) {
        // The one that scores lowest where the shot lasts its whole reach, as most shots do.
        const FrameSpan whole{span.measures.from, span.measures.from,
                              MediaTime::fromSeconds(reachEnd(span.measures.shotStart), 1'000'000)};
        const auto value = [&](const Contender& c) {
            return sharpestFrameValue(c.sharpness, c.frame.time(), whole);
        };
        contenders.erase(std::min_element(
            contenders.begin(), contenders.end(),
            [&](const Contender& a, const Contender& b) { return value(a) < value(b); }));
    }
}

void ShotStills::close(Span& span) {
    StillMeasures& measures = span.measures;
    const double end = reachEnd(measures.shotStart);
    for (const MediaTime& t :
         scan_.frameTimes(measures.from, MediaTime::fromSeconds(end + 1, 1000)))
        if (t.seconds() <= end)
            measures.to = t;
    std::erase_if(measures.frames,
                  [&](const StillMeasures::Frame& f) { return f.time > measures.to; });
    const std::optional<MediaTime> best =
        sharpestMeasured(measures, {measures.from, measures.from, measures.to});
    if (best) {
        for (const Contender& contender : span.contenders) {
            if (contender.frame.time() != *best)
                continue;
            if (handOver_ && handOver_(contender.frame)) {
                measures.handedOver = *best;
            } else if (keptBytes_ + contender.frame.bytes() <= kKeptBytes) {
                measures.kept = contender.frame;
                keptBytes_ += contender.frame.bytes();
            }
        }
    }
    closed_.push_back(std::move(measures));
}

std::vector<StillMeasures> ShotStills::finish() {
    for (const MediaTime& start : waiting_)
        openSpan(start);
    waiting_.clear();
    for (Span& span : open_)
        close(span);
    open_.clear();
    std::sort(closed_.begin(), closed_.end(), [](const StillMeasures& a, const StillMeasures& b) {
        return a.shotStart < b.shotStart;
    });
    return std::move(closed_);
}

} // namespace kf
