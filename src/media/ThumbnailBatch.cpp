/*
 * Renders thumbnails for a list of media times in two ways. In the first, an opener from
 * thumbnailPassesOf builds passes, each owning a newly configured FrameGenerator and its frame
 * sequence, and renderThumbnailBatch drives them: results go to the handlers, and the times that
 * failed get one retry on a newly opened pass. In the second, renderKeyframeThumbnails splits the
 * times into contiguous stretches, one per claimed decoder, and decodes keyframes for each stretch
 * on its own thread. Both check the stop token between frames.
 */
#include "ThumbnailBatch.h"

#include "media/DecoderBudget.h"
#include "media/FrameGenerator.h"
#include "media/ffmpeg/FrameSource.h"

#include <algorithm>
#include <exception>
#include <span>
#include <thread>

namespace kf {

namespace {

// Keeps the generator alive for as long as the sequence that reads from it, and forwards next() to
// the sequence.
class GeneratorPass final : public FramePass {
public:
    GeneratorPass(std::unique_ptr<FrameGenerator> generator, FrameSequence sequence)
        : generator_(std::move(generator)), sequence_(std::move(sequence)) {}

    std::optional<FrameResult> next() override { return sequence_.next(); }

private:
    // The sequence borrows the generator's decoder, so it is declared (and dropped) after it.
    std::unique_ptr<FrameGenerator> generator_;
    FrameSequence sequence_;
};

} // namespace

FramePassOpener thumbnailPassesOf(std::shared_ptr<const MediaAsset> asset, MediaTime before,
                                  MediaTime after, int maximumWidth, int maximumDecoders,
                                  std::optional<MediaTime> firstAround) {
    // Captures the settings by value, so every call of the opener builds and configures its own
    // generator.
    return [asset = std::move(asset), before, after, maximumWidth, maximumDecoders,
            firstAround](std::vector<MediaTime> times, std::stop_token stop) {
        auto generator = std::make_unique<FrameGenerator>(asset);
        generator->setMaximumDecoders(maximumDecoders);
        generator->setPriorityTime(firstAround);
        generator->setForThumbnails(true);
        generator->setToleranceBefore(before);
        generator->setToleranceAfter(after);
        generator->setMaximumWidth(maximumWidth);
        auto sequence = generator->images(std::move(times), std::move(stop));
        return std::make_unique<GeneratorPass>(std::move(generator), std::move(sequence));
    };
}

ThumbnailBatchEnd renderThumbnailBatch(std::vector<MediaTime> times, const FramePassOpener& open,
                                       std::stop_token stop,
                                       const ThumbnailBatchHandlers& handlers) {
    std::vector<MediaTime> remaining = std::move(times);
    // At most two passes: the first over every time, the second only over the times the first did
    // not deliver.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (stop.stop_requested())
            return ThumbnailBatchEnd::interrupted;
        // Once every time has been delivered, no second pass is opened. Example: times {1, 2, 3}
        // with 2 failing leave remaining {2}, and the second pass covers only that time.
        if (remaining.empty())
            return ThumbnailBatchEnd::completed;
        bool interrupted = false;
        auto pass = open(remaining, stop);
        while (auto result = pass->next()) {
            if (stop.stop_requested()) {
                interrupted = true;
                break;
            }
            if (result->error) {
                // An interrupted frame does not end the loop here; the pass keeps draining, and
                // the batch then returns interrupted instead of retrying.
                if (result->error->code() == MediaError::Code::interrupted)
                    interrupted = true;
                if (handlers.failed)
                    handlers.failed(result->requestedTime, *result->error);
                continue;
            }
            // std::erase removes every equal entry, so one delivery settles duplicate requests for
            // the same time.
            std::erase(remaining, result->requestedTime);
            if (handlers.delivered)
                handlers.delivered(*result);
        }
        if (interrupted || stop.stop_requested())
            return ThumbnailBatchEnd::interrupted;
    }
    // Times that still fail after the second pass do not change the result.
    return ThumbnailBatchEnd::completed;
}

namespace {

void renderKeyframesOf(std::span<const MediaTime> times, std::shared_ptr<const MediaAsset> asset,
                       int maximumWidth, int threadsInside, const std::stop_token& stop,
                       const std::function<void(const FrameResult& result)>& delivered) {
    FrameSource source(std::move(asset));
    source.setDecoderThreads(threadsInside);
    std::optional<double> lastKeyframe;
    double spacing = 0;
    for (const MediaTime& time : times) {
        if (stop.stop_requested())
            return;
        // Skips times that the last keyframe likely covers. Example: keyframes at 0 s and 2 s give
        // a spacing of 2, so 3.5 s (below 2 + 2) is skipped and 4.1 s is fetched.
        if (lastKeyframe && spacing > 0 && time.seconds() < *lastKeyframe + spacing)
            continue;
        try {
            const FrameResult result = source.fetchKeyframe(time, maximumWidth, stop);
            const double at = result.actualTime.seconds();
            // The spacing only grows, to the largest forward gap seen so far.
            if (lastKeyframe && at > *lastKeyframe)
                spacing = std::max(spacing, at - *lastKeyframe);
            // A time that lands on the same keyframe as the previous one is not delivered again.
            if (!lastKeyframe || at != *lastKeyframe)
                delivered(result);
            lastKeyframe = at;
        } catch (const CancelledError&) {
            // A cancellation ends only this stretch, without an error.
            return;
        } catch (const MediaError&) {
            // A stand-in that cannot be had is simply left out; the exact pass follows.
        }
    }
}

} // namespace

void renderKeyframeThumbnails(const std::vector<MediaTime>& times,
                              std::shared_ptr<const MediaAsset> asset, int maximumWidth,
                              std::stop_token stop,
                              const std::function<void(const FrameResult& result)>& delivered,
                              int maximumDecoders) {
    // Lone keyframes keep a decoder's frame threads idle: whole decoders side by side, one per
    // stretch of the times, fill the cores instead.
    const DecoderClaim claim(static_cast<int>(std::min<std::size_t>(
        std::max(maximumDecoders, 1), std::max<std::size_t>(times.size(), 1))));
    const auto parts = static_cast<std::size_t>(claim.count());
    const int threadsInside = threadsPerDecoder(claim.count());
    // Boundaries at size·part/parts tile the times without gaps. Example: 10 times in 3 parts give
    // [0,3), [3,6) and [6,10).
    const auto stretch = [&](std::size_t part) {
        return std::span(times).subspan(times.size() * part / parts,
                                        times.size() * (part + 1) / parts -
                                            times.size() * part / parts);
    };
    // One slot per part, so each thread writes only its own slot.
    std::vector<std::exception_ptr> failures(parts);
    {
        // The jthreads join when this block ends, before the failures are read.
        std::vector<std::jthread> helpers;
        helpers.reserve(parts - 1);
        for (std::size_t part = 1; part < parts; ++part)
            helpers.emplace_back([&, part] {
                try {
                    renderKeyframesOf(stretch(part), asset, maximumWidth, threadsInside, stop,
                                      delivered);
                } catch (...) {
                    failures[part] = std::current_exception();
                }
            });
        // Part 0 runs on the calling thread, so only parts − 1 helper threads are started.
        try {
            renderKeyframesOf(stretch(0), asset, maximumWidth, threadsInside, stop, delivered);
        } catch (...) {
            failures[0] = std::current_exception();
        }
    }
    // Rethrows the first failure in part order; any others are dropped.
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace kf
