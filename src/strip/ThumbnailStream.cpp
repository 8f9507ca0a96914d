/*
 * Gates a batch's deliveries on one finished_ flag. Both finish() and stop() set it, and after
 * that deliver and deliverCoarse emit nothing.
 */
#include "ThumbnailStream.h"

#include <utility>

namespace kf {

ThumbnailStream::ThumbnailStream(std::function<void()> onStop, QObject* parent)
    : QObject(parent), onStop_(std::move(onStop)) {}

ThumbnailStream::~ThumbnailStream() {
    stop();
}

void ThumbnailStream::stop() {
    finished_ = true;
    // std::exchange empties onStop_ before calling it, so the callback runs at most once across
    // stop() and the destructor.
    if (auto onStop = std::exchange(onStop_, {}))
        onStop();
}

void ThumbnailStream::deliver(const MediaTime& requestedTime, const Thumbnail& thumbnail) {
    if (!finished_)
        Q_EMIT thumbnailReady(requestedTime, thumbnail);
}

void ThumbnailStream::deliverCoarse(const Thumbnail& thumbnail) {
    if (!finished_)
        Q_EMIT coarseThumbnailReady(thumbnail);
}

void ThumbnailStream::finish() {
    // finished is emitted at most once, and never after stop().
    if (finished_)
        return;
    finished_ = true;
    Q_EMIT finished();
}

} // namespace kf
