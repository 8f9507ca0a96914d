#include "EarlyStills.h"

#include "PerceptualHash.h"

#include <algorithm>
#include <atomic>

namespace kf {

namespace {
// Frames waiting to be written: a few, so that one that comes while another is being encoded is
// not lost to the analysis, and their pictures cost little memory.
constexpr std::size_t kMostWaiting = 3;
// Files written but not yet taken: each holds an open file until the run names it. The count is
// the process's, not one video's, so that the videos of `--jobs` together stay far below the
// usual limit of 1024 open files. Beyond it, or beyond the bytes, the analysis keeps its stills
// as before.
constexpr std::size_t kMostPrepared = 256;
std::atomic<std::size_t> preparedInProcess{0};
constexpr std::size_t kMostPreparedBytes = 128u << 20;
} // namespace

EarlyStills::EarlyStills(const ExtractionRequest& request, WriteRoute route, float frameRate,
                         int bitsPerSample)
    : request_(request), route_(route), frameRate_(frameRate), bitsPerSample_(bitsPerSample),
      worker_([this](std::stop_token stop) { work(std::move(stop)); }) {}

EarlyStills::~EarlyStills() {
    worker_.request_stop();
    worker_.join();
    // Every claim is a frame still waiting or a file never taken; the files vanish with prepared_.
    preparedInProcess -= waiting_.size() + prepared_.size();
}

StillHandover EarlyStills::handOver() {
    return [this](const KeptFrame& frame) { return offer(frame); };
}

bool EarlyStills::offer(const KeptFrame& frame) {
    {
        const std::lock_guard lock(mutex_);
        // Shots that may start close together can choose the same frame.
        if (inHand(frame.time()) || prepared_.contains(frame.time()))
            return true;
        if (waiting_.size() >= kMostWaiting || preparedBytes_ >= kMostPreparedBytes)
            return false;
        // Claimed now, so that the files waiting to be written are counted as well.
        if (++preparedInProcess > kMostPrepared) {
            --preparedInProcess;
            return false;
        }
        waiting_.push_back(frame);
    }
    changed_.notify_all();
    return true;
}

std::optional<EarlyStills::Prepared> EarlyStills::take(const MediaTime& frameTime) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !inHand(frameTime); });
    const auto it = prepared_.find(frameTime);
    if (it == prepared_.end())
        return std::nullopt;
    Prepared prepared = std::move(it->second);
    prepared_.erase(it);
    --preparedInProcess;
    preparedBytes_ -= std::size_t(prepared.encoded.size);
    return prepared;
}

std::size_t EarlyStills::stillsInProcess() {
    return preparedInProcess;
}

bool EarlyStills::inHand(const MediaTime& frameTime) const {
    return working_ == frameTime ||
           std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const KeptFrame& frame) { return frame.time() == frameTime; });
}

void EarlyStills::work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !waiting_.empty(); })) {
        const KeptFrame frame = waiting_.front();
        waiting_.pop_front();
        working_ = frame.time();
        lock.unlock();
        Prepared prepared = prepare(frame);
        lock.lock();
        working_.reset();
        preparedBytes_ += std::size_t(prepared.encoded.size);
        prepared_.insert_or_assign(frame.time(), std::move(prepared));
        changed_.notify_all();
    }
}

EarlyStills::Prepared EarlyStills::prepare(const KeptFrame& frame) const {
    Prepared prepared;
    QImage image;
    try {
        image = frame.image(bitsPerSample_);
        if (request_.skipSimilar)
            prepared.pictureHash = perceptualHash(image);
    } catch (const MediaError& error) {
        prepared.error = error;
        return prepared;
    } catch (const std::exception& error) {
        // Out of memory, most likely: this still fails, the run goes on.
        prepared.error =
            MediaError(MediaError::Code::decodeFailed, QString::fromUtf8(error.what()));
        return prepared;
    }
    prepared.encoded =
        encodeFrame(std::move(image), request_,
                    frameProvenance(request_.sourceURL, frame.time(), frameRate_), route_);
    return prepared;
}

} // namespace kf
