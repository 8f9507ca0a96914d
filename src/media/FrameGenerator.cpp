/*
 * Turns times of a video into frames, either one at a time or as a sequence. The setters fill a
 * frame request that each call uses. image() fetches one time from the shared source. images() and
 * bestImages() build a FramePlan; sequenceFor() then either spreads the plan's decode runs over
 * several sources or walks the plan on the shared source alone. With a priority time, images()
 * first moves the runs nearest it to the front.
 */
#include "FrameGenerator.h"

#include "media/DecoderBudget.h"
#include "media/ffmpeg/FrameSource.h"
#include "media/ffmpeg/ParallelFrames.h"
#include "media/ffmpeg/PlannedFrames.h"

#include <algorithm>
#include <limits>

namespace kf {

namespace {

VideoDecoder::Purpose purposeFor(bool thumbnails) {
    return thumbnails ? VideoDecoder::Purpose::thumbnails : VideoDecoder::Purpose::pictures;
}

} // namespace

FrameSequence::FrameSequence(std::shared_ptr<FrameSource> source,
                             std::shared_ptr<const FramePlan> plan, std::stop_token stop)
    : source_(std::move(source)), plan_(std::move(plan)), stop_(std::move(stop)) {}

FrameSequence::FrameSequence(std::shared_ptr<const FramePlan> plan,
                             std::unique_ptr<ParallelFrames> parallel)
    : plan_(std::move(plan)), parallel_(std::move(parallel)) {}

FrameSequence::FrameSequence(FrameSequence&&) noexcept = default;
FrameSequence& FrameSequence::operator=(FrameSequence&&) noexcept = default;
FrameSequence::~FrameSequence() = default;

std::size_t FrameSequence::decoderCount() const {
    return parallel_ ? parallel_->decoderCount() : 1;
}

// Once a stop is seen, ended_ makes every later call return nothing. position_ moves on before the
// fetch, so an error other than CancelledError leaves here with that element already passed.
std::optional<FrameResult> FrameSequence::next() {
    if (parallel_)
        return parallel_->next();
    if (ended_ || position_ >= plan_->size())
        return std::nullopt;
    const std::size_t position = position_++;
    const auto interrupted = [&] {
        ended_ = true;
        return interruptedResult(plan_->times[position]);
    };
    if (stop_.stop_requested())
        return interrupted();
    try {
        return fetchPlanned(*source_, *plan_, position, plan_->size(), lastDelivered_, stop_);
    } catch (const CancelledError&) {
        return interrupted();
    }
}

// asset_ is kept beside the source for the extra sources and the track lookup in startParallel().
FrameGenerator::FrameGenerator(std::shared_ptr<const MediaAsset> asset)
    : asset_(asset), source_(std::make_shared<FrameSource>(std::move(asset))) {}

FrameGenerator::~FrameGenerator() = default;

void FrameGenerator::setToleranceBefore(MediaTime tolerance) {
    request_.toleranceBefore = tolerance;
}

void FrameGenerator::setToleranceAfter(MediaTime tolerance) {
    request_.toleranceAfter = tolerance;
}

void FrameGenerator::setMaximumWidth(int pixels) {
    // Negative widths become 0, which pictureMemoryPerDecoder() reads as no width limit.
    request_.maximumWidth = std::max(pixels, 0);
}

void FrameGenerator::setBitsPerSample(int bits) {
    // Any depth above 8 becomes 16, so a request for 10 bits asks for 16.
    request_.bitsPerSample = bits > 8 ? 16 : 8;
}

void FrameGenerator::setKeyframeReach(MediaTime reach) {
    request_.keyframeReach = reach;
}

void FrameGenerator::setMaximumDecoders(int decoders) {
    // With 1, every plan stays on the shared source, since startParallel() needs at least 2.
    maximumDecoders_ = std::max(decoders, 1);
}

void FrameGenerator::setForThumbnails(bool thumbnails) {
    forThumbnails_ = thumbnails;
    source_->setDecoderPurpose(purposeFor(forThumbnails_));
}

void FrameGenerator::setPriorityTime(std::optional<MediaTime> time) {
    priorityTime_ = time;
}

QImage FrameGenerator::image(MediaTime time, std::stop_token stop) {
    // threadsPerDecoder(1) is 0, so a lone decoder picks its own thread count.
    source_->setDecoderThreads(threadsPerDecoder(1));
    return source_->fetch(time, request_, std::move(stop)).image;
}

FrameSequence FrameGenerator::images(std::vector<MediaTime> times, std::stop_token stop) {
    FramePlan plan{.request = request_, .times = std::move(times)};
    // A reordered plan is passed on with inPlanOrder false, so parallel decoders deliver its
    // frames as they are decoded.
    if (priorityTime_)
        plan.times = stretchesNearestFirst(plan, *priorityTime_, stop);
    return sequenceFor(std::make_shared<const FramePlan>(std::move(plan)), std::move(stop),
                       !priorityTime_);
}

std::vector<MediaTime> FrameGenerator::stretchesNearestFirst(const FramePlan& plan,
                                                             MediaTime priority,
                                                             const std::stop_token& stop) {
    std::vector<MediaTime> keyframes;
    try {
        keyframes = source_->indexedKeyframes(stop);
    } catch (const Error&) {
        // The decoder meets the same fault and reports it for each time, in any order.
        return plan.times;
    }
    std::vector<DecodeRun> runs = splitIntoDecodeRuns(plan.reaches(), keyframes);
    // A run's distance is 0 when the priority lies between its first and last time, and otherwise
    // the gap. A run from 10 to 12 s with priority 5 s gets max(5, -7, 0) = 5.
    const auto distance = [&](const DecodeRun& run) {
        const MediaTime& first = plan.times[run.first];
        const MediaTime& last = plan.times[run.first + run.count - 1];
        // A run with a non-numeric end sorts after every numeric one.
        if (!first.isNumeric() || !last.isNumeric())
            return std::numeric_limits<double>::infinity();
        return std::max(
            {first.seconds() - priority.seconds(), priority.seconds() - last.seconds(), 0.0});
    };
    // stable_sort keeps plan order between runs at equal distance, and the times inside a run keep
    // their own order.
    std::stable_sort(runs.begin(), runs.end(), [&](const DecodeRun& a, const DecodeRun& b) {
        return distance(a) < distance(b);
    });
    std::vector<MediaTime> ordered;
    ordered.reserve(plan.times.size());
    for (const DecodeRun& run : runs)
        ordered.insert(ordered.end(), plan.times.begin() + std::ptrdiff_t(run.first),
                       plan.times.begin() + std::ptrdiff_t(run.first + run.count));
    return ordered;
}

FrameSequence FrameGenerator::bestImages(std::vector<FrameSpan> spans, FrameScore score,
                                         std::stop_token stop) {
    std::vector<MediaTime> times;
    times.reserve(spans.size());
    for (const FrameSpan& span : spans)
        times.push_back(span.time);
    FramePlan plan{.request = request_,
                   .times = std::move(times),
                   .spans = std::move(spans),
                   .score = std::move(score)};
    // Tolerances and keyframe reach are zeroed whatever the setters chose, so each span's time is
    // asked for exactly.
    plan.request.toleranceBefore = MediaTime::zero();
    plan.request.toleranceAfter = MediaTime::zero();
    plan.request.keyframeReach = MediaTime::zero();
    return sequenceFor(std::make_shared<const FramePlan>(std::move(plan)), std::move(stop), true);
}

FrameSequence FrameGenerator::sequenceFor(std::shared_ptr<const FramePlan> plan,
                                          std::stop_token stop, bool inPlanOrder) {
    if (std::unique_ptr<ParallelFrames> parallel = startParallel(plan, stop, inPlanOrder))
        return FrameSequence(std::move(plan), std::move(parallel));
    // One decoder serves the whole plan and chooses its own thread count.
    source_->setDecoderThreads(threadsPerDecoder(1));
    return FrameSequence(source_, std::move(plan), std::move(stop));
}

std::unique_ptr<ParallelFrames>
FrameGenerator::startParallel(const std::shared_ptr<const FramePlan>& plan,
                              const std::stop_token& stop, bool inPlanOrder) {
    // A single time, or a cap of one decoder, leaves nothing to spread.
    if (maximumDecoders_ < 2 || plan->size() < 2)
        return nullptr;
    std::vector<MediaTime> keyframes;
    try {
        keyframes = source_->indexedKeyframes(stop);
    } catch (const Error&) {
        // The one decoder then meets the same fault and reports it for each time.
        return nullptr;
    }
    std::vector<DecodeRun> runs = splitIntoDecodeRuns(plan->reaches(), keyframes);
    if (runs.size() < 2)
        return nullptr;
    const auto& tracks = asset_->videoTracks();
    if (tracks.empty())
        return nullptr;
    // decodersFor() weighs the runs, the cap, the cores and the picture memory of the first video
    // track. The claim may still grant fewer while other exports hold decoders; below two, the
    // claim is released on return and one decoder serves.
    auto claim = std::make_unique<DecoderClaim>(decodersFor(
        tracks.front(), plan->request, runs.size(), maximumDecoders_, processorCores()));
    if (claim->count() < 2)
        return nullptr;
    const int threads = threadsPerDecoder(claim->count());
    // The shared source is the first decoder, and each further one opens its own FrameSource on
    // the asset; all of them split the cores alike.
    std::vector<std::shared_ptr<FrameSource>> sources{source_};
    while (sources.size() < static_cast<std::size_t>(claim->count()))
        sources.push_back(std::make_shared<FrameSource>(asset_));
    for (const std::shared_ptr<FrameSource>& source : sources) {
        source->setDecoderThreads(threads);
        source->setDecoderPurpose(purposeFor(forThumbnails_));
    }
    // The claim moves in with the sources, so their decoders stay counted against the limit while
    // ParallelFrames holds it.
    return std::make_unique<ParallelFrames>(
        std::move(sources), plan, std::move(runs), stop, std::move(claim),
        inPlanOrder ? ParallelFrames::Delivery::inPlanOrder : ParallelFrames::Delivery::asDecoded);
}

} // namespace kf
