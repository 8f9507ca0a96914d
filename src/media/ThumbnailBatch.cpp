#include "ThumbnailBatch.h"

#include "media/FrameGenerator.h"
#include "media/ffmpeg/FrameSource.h"

#include <algorithm>

namespace kf {

namespace {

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
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (stop.stop_requested())
            return ThumbnailBatchEnd::interrupted;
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
                if (result->error->code() == MediaError::Code::interrupted)
                    interrupted = true;
                if (handlers.failed)
                    handlers.failed(result->requestedTime, *result->error);
                continue;
            }
            std::erase(remaining, result->requestedTime);
            if (handlers.delivered)
                handlers.delivered(*result);
        }
        if (interrupted || stop.stop_requested())
            return ThumbnailBatchEnd::interrupted;
    }
    return ThumbnailBatchEnd::completed;
}

void renderKeyframeThumbnails(const std::vector<MediaTime>& times,
                              std::shared_ptr<const MediaAsset> asset, int maximumWidth,
                              std::stop_token stop,
                              const std::function<void(const FrameResult& result)>& delivered) {
    FrameSource source(std::move(asset));
    std::optional<double> lastKeyframe;
    double spacing = 0;
    for (const MediaTime& time : times) {
        if (stop.stop_requested())
            return;
        if (lastKeyframe && spacing > 0 && time.seconds() < *lastKeyframe + spacing)
            continue;
        try {
            const FrameResult result = source.fetchKeyframe(time, maximumWidth, stop);
            const double at = result.actualTime.seconds();
            if (lastKeyframe && at > *lastKeyframe)
                spacing = std::max(spacing, at - *lastKeyframe);
            if (!lastKeyframe || at != *lastKeyframe)
                delivered(result);
            lastKeyframe = at;
        } catch (const CancelledError&) {
            return;
        } catch (const MediaError&) {
            // A stand-in that cannot be had is simply left out; the exact pass follows.
        }
    }
}

} // namespace kf
