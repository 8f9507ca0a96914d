#include "FrameGenerator.h"

#include "media/ffmpeg/FrameSource.h"

namespace kf {

FrameSequence::FrameSequence(std::shared_ptr<FrameSource> source, FrameRequest request,
                             std::vector<MediaTime> times, std::stop_token stop)
    : source_(std::move(source)), request_(request), times_(std::move(times)),
      stop_(std::move(stop)) {}

FrameSequence::FrameSequence(std::shared_ptr<FrameSource> source, FrameRequest request,
                             std::vector<FrameSpan> spans, FrameScore score, std::stop_token stop)
    : source_(std::move(source)), request_(request), spans_(std::move(spans)),
      score_(std::move(score)), stop_(std::move(stop)) {
    times_.reserve(spans_.size());
    for (const FrameSpan& span : spans_)
        times_.push_back(span.time);
}

FrameSequence::FrameSequence(FrameSequence&&) noexcept = default;
FrameSequence& FrameSequence::operator=(FrameSequence&&) noexcept = default;
FrameSequence::~FrameSequence() = default;

std::optional<FrameResult> FrameSequence::next() {
    if (ended_ || position_ >= times_.size())
        return std::nullopt;
    FrameResult result;
    result.requestedTime = times_[position_++];
    const auto interrupt = [&] {
        result.error = MediaError::interruptedError();
        ended_ = true;
    };
    if (stop_.stop_requested()) {
        interrupt();
        return result;
    }
    try {
        UpcomingRequest upcoming{true, std::nullopt};
        if (position_ < times_.size())
            upcoming.time = spans_.empty() ? times_[position_] : spans_[position_].from;
        if (spans_.empty()) {
            result = source_->fetch(result.requestedTime, request_, stop_, upcoming);
        } else {
            result = source_->fetchBest(spans_[position_ - 1], request_, score_, lastDelivered_,
                                        stop_, upcoming);
            lastDelivered_ = result.actualTime;
        }
    } catch (const CancelledError&) {
        interrupt();
    } catch (const MediaError& error) {
        result.error = error;
    }
    return result;
}

FrameGenerator::FrameGenerator(std::shared_ptr<const MediaAsset> asset)
    : source_(std::make_shared<FrameSource>(std::move(asset))) {}

FrameGenerator::~FrameGenerator() = default;

void FrameGenerator::setToleranceBefore(MediaTime tolerance) {
    request_.toleranceBefore = tolerance;
}

void FrameGenerator::setToleranceAfter(MediaTime tolerance) {
    request_.toleranceAfter = tolerance;
}

void FrameGenerator::setMaximumWidth(int pixels) {
    request_.maximumWidth = std::max(pixels, 0);
}

void FrameGenerator::setBitsPerSample(int bits) {
    request_.bitsPerSample = bits > 8 ? 16 : 8;
}

QImage FrameGenerator::image(MediaTime time, std::stop_token stop) {
    return source_->fetch(time, request_, std::move(stop)).image;
}

FrameSequence FrameGenerator::images(std::vector<MediaTime> times, std::stop_token stop) {
    return FrameSequence(source_, request_, std::move(times), std::move(stop));
}

FrameSequence FrameGenerator::bestImages(std::vector<FrameSpan> spans, FrameScore score,
                                         std::stop_token stop) {
    FrameRequest exact = request_;
    exact.toleranceBefore = MediaTime::zero();
    exact.toleranceAfter = MediaTime::zero();
    return FrameSequence(source_, exact, std::move(spans), std::move(score), std::move(stop));
}

} // namespace kf
