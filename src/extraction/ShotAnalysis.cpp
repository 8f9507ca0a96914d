/*
 * Reads a video once at a small size. Each frame goes to MeasuredChanges for its change and, when
 * stills are taken, first to ShotStills, which is told of every frame that may start a shot.
 * FrameChanges maps the measured frames back to frame numbers, so that findShots can turn
 * findCuts' indices into shots at any settings without decoding again. shotStillSpans fixes where
 * each shot's still is sought, and chosenStill reuses the still ShotStills picked, but only when
 * it covered that same span.
 */
#include "ShotAnalysis.h"

#include "MeasuredChanges.h"
#include "Sharpness.h"
#include "ShotStills.h"
#include "media/LumaScan.h"

#include <algorithm>
#include <cmath>

namespace kf {

namespace {
// The pictures measured for changes: a few dozen pixels a side are enough to tell two shots
// apart, and too few to see the motion within one.
constexpr int kMeasureSide = 40;
// How far into its shot a still may be taken.
constexpr double kStillReachSeconds = 1.0;
// Frames a still keeps clear of the cut.
constexpr std::size_t kClearOfCut = 2;
} // namespace

FrameChanges measureFrameChanges(std::shared_ptr<const MediaAsset> asset,
                                 const AnalysisProgress& progress, std::stop_token stop,
                                 StillTaking stillTaking, const StillHandover& handOver) {
    double duration = asset->duration().seconds();
    // The video track's own duration is preferred when numeric; it drives progress and the end of
    // a one-frame video.
    if (!asset->videoTracks().empty() && asset->videoTracks().front().duration.isNumeric())
        duration = asset->videoTracks().front().duration.seconds();
    const bool takeStills = stillTaking == StillTaking::whileMeasuring;
    // Frames are kept whole only when stills are taken; otherwise they are only measured.
    LumaScan scan(asset, kMeasureSide, kMeasureSide, stop,
                  takeStills ? LumaScan::Frames::kept : LumaScan::Frames::measuredOnly);
    MeasuredChanges changes(scan);
    std::optional<ShotStills> stills;
    if (takeStills)
        stills.emplace(scan, kClearOfCut, kStillReachSeconds, handOver);
    int reported = -1;
    while (std::optional<ScannedFrame> frame = scan.next()) {
        if (stop.stop_requested())
            throw CancelledError();
        const double lastTime = frame->time.seconds();
        if (stills) {
            // The first shot starts with the video.
            if (changes.times().empty())
                stills->mayStartAt(frame->time);
            // This must run before the frame is moved into `changes` below.
            stills->add(*frame);
        }
        changes.add(std::move(*frame));
        // Possible starts surface some frames behind the latest one, once enough later changes are
        // known.
        for (const MediaTime& start : changes.takePossibleStarts())
            if (stills)
                stills->mayStartAt(start);
        if (progress && duration > 0 && std::isfinite(duration)) {
            // Example: 30 s into a 120 s video gives 25. It is reported only when it rises, so
            // there are at most 101 calls.
            const int percent = int(std::clamp(lastTime / duration, 0.0, 1.0) * 100);
            if (percent > reported) {
                reported = percent;
                progress(percent / 100.0);
            }
        }
    }
    // Finishing judges the last frames; the starts it yields are handed to ShotStills before the
    // stills are closed.
    changes.finish();
    if (stop.stop_requested())
        throw CancelledError();
    FrameChanges measured;
    if (stills) {
        for (const MediaTime& start : changes.takePossibleStarts())
            stills->mayStartAt(start);
        measured.stills = stills->finish();
    }
    measured.times = scan.frameTimes();
    measured.changes = changes.changes();
    measured.measuredFrames.reserve(changes.times().size());
    for (const MediaTime& time : changes.times()) {
        // Binary search places each measured time among all frame times, which needs `times`
        // ascending.
        const auto frame = std::lower_bound(measured.times.begin(), measured.times.end(), time);
        measured.measuredFrames.push_back(std::size_t(frame - measured.times.begin()));
    }
    const std::size_t n = measured.times.size();
    const double lastTime = n > 0 ? measured.times.back().seconds() : 0;
    if (n >= 2) {
        // Example: last times 9.96 and 10.00 give an end of 10.04. A single frame ends at the
        // duration, or at its own time if that is later.
        const double period = measured.times[n - 1].seconds() - measured.times[n - 2].seconds();
        measured.end = MediaTime::fromSeconds(lastTime + std::max(period, 0.0), 1'000'000);
    } else if (n == 1) {
        measured.end = MediaTime::fromSeconds(std::max(duration, lastTime), 1'000'000);
    }
    if (progress && reported < 100)
        progress(1.0);
    return measured;
}

std::vector<Shot> findShots(const FrameChanges& measured, const CutSettings& settings) {
    const std::size_t frames = measured.times.size();
    std::size_t n = std::min(measured.measuredFrames.size(), measured.changes.size());
    // Trailing measured frames whose number lies outside `times` are dropped, along with their
    // changes.
    while (n > 0 && measured.measuredFrames[n - 1] >= frames)
        --n;
    std::vector<double> seconds(n);
    for (std::size_t i = 0; i < n; ++i)
        seconds[i] = measured.times[measured.measuredFrames[i]].seconds();
    const std::vector<std::size_t> cuts =
        findCuts(std::span(measured.changes).first(n), seconds, settings);
    std::vector<Shot> shots;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        // The first shot starts with the video, even where its first frame was not measured.
        const std::size_t first = k == 0 ? 0 : measured.measuredFrames[cuts[k]];
        // Example: measuredFrames[5] = 40, cuts {0, 5} and 100 frames give shots 0–39 and 40–99.
        const std::size_t next =
            k + 1 < cuts.size() ? measured.measuredFrames[cuts[k + 1]] : frames;
        Shot shot;
        shot.firstFrame = first;
        shot.frameCount = next - first;
        shot.start = measured.times[first];
        shot.end = next < frames ? measured.times[next] : measured.end;
        shots.push_back(shot);
    }
    return shots;
}

std::optional<FrameSpan> shotStillSpan(const FrameChanges& measured, const Shot& shot) {
    // An empty shot, or one running past the known frames, has no span.
    if (shot.frameCount == 0 || shot.firstFrame + shot.frameCount > measured.times.size())
        return std::nullopt;
    // Keeps up to two frames clear, but less in short shots. Example: 3 frames gives (3−1)/2 = 1,
    // and 1 frame gives 0.
    const std::size_t clear = std::min(kClearOfCut, (shot.frameCount - 1) / 2);
    const MediaTime from = measured.times[shot.firstFrame + clear];
    const double reach = shot.start.seconds() + kStillReachSeconds;
    std::size_t last = shot.firstFrame + clear;
    // Extends the span while the next frame is still in the shot and within a second of its start.
    while (last + 1 < shot.firstFrame + shot.frameCount &&
           measured.times[last + 1].seconds() <= reach)
        ++last;
    return FrameSpan{from, from, measured.times[last]};
}

std::vector<FrameSpan> shotStillSpans(const FrameChanges& measured,
                                      const std::vector<Shot>& shots) {
    std::vector<FrameSpan> spans;
    spans.reserve(shots.size());
    for (const Shot& shot : shots)
        if (std::optional<FrameSpan> span = shotStillSpan(measured, shot))
            spans.push_back(*span);
    return spans;
}

std::optional<MediaTime> sharpestMeasured(const StillMeasures& measures, const FrameSpan& span) {
    std::optional<MediaTime> best;
    double bestValue = 0;
    for (const StillMeasures::Frame& frame : measures.frames) {
        if (frame.time < span.from || frame.time > span.to)
            continue;
        const double value = sharpestFrameValue(frame.sharpness, frame.time, span);
        // The strict comparison keeps the earliest of equally rated frames.
        if (!best || value > bestValue) {
            best = frame.time;
            bestValue = value;
        }
    }
    return best;
}

std::optional<ChosenStill> chosenStill(const FrameChanges& measured, const Shot& shot,
                                       const FrameSpan& span) {
    // The stills are ascending by shotStart, so a binary search finds this shot's entry.
    const auto it = std::lower_bound(
        measured.stills.begin(), measured.stills.end(), shot.start,
        [](const StillMeasures& still, const MediaTime& start) { return still.shotStart < start; });
    // The measured span must share the shot's start and first frame and reach at least to span.to;
    // otherwise the frames are measured anew.
    if (it == measured.stills.end() || it->shotStart != shot.start || it->from != span.from ||
        span.to > it->to)
        return std::nullopt;
    const std::optional<MediaTime> best = sharpestMeasured(*it, span);
    if (!best)
        return std::nullopt;
    ChosenStill chosen{.time = *best};
    // A kept frame is passed on only when it is the frame chosen here.
    if (it->kept && it->kept->time() == *best)
        chosen.kept = it->kept;
    chosen.handedOver = it->handedOver == *best;
    return chosen;
}

} // namespace kf
