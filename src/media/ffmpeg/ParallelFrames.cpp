/*
 * Decodes a plan's runs on several sources at once and hands the results to one caller. The
 * constructor starts one thread per source running work(): each thread takes whole runs from
 * runs_, waits in awaitRoom for space, decodes each position through fetchPlanned and stores it
 * with deliver(). next() waits for a ready slot, hands it out and frees room in the window. halt_
 * stops the threads; the caller's stop, the destructor or a failed constructor requests it.
 */
#include "media/ffmpeg/ParallelFrames.h"

#include "media/Error.h"
#include "media/ffmpeg/FrameSource.h"

#include <algorithm>

namespace kf {

ParallelFrames::ParallelFrames(std::vector<std::shared_ptr<FrameSource>> sources,
                               std::shared_ptr<const FramePlan> plan, std::vector<DecodeRun> runs,
                               std::stop_token stop, std::unique_ptr<DecoderClaim> claim,
                               Delivery delivery)
    : plan_(std::move(plan)), runs_(std::move(runs)), stop_(std::move(stop)),
      claim_(std::move(claim)), delivery_(delivery),
      window_(std::max<std::size_t>(sources.size(), 1)), slots_(plan_->size()) {
    // If the caller's stop is already requested, the callback runs at once, so the workers start
    // halted.
    forwardStop_.emplace(stop_, std::function<void()>([this] { halt_.request_stop(); }));
    workers_.reserve(sources.size());
    try {
        for (std::shared_ptr<FrameSource>& source : sources)
            workers_.emplace_back(
                [this, source = std::move(source)] { work(*source, halt_.get_token()); });
    } catch (...) {
        // The threads already started must not wait for a reader that never comes.
        halt_.request_stop();
        workers_.clear();
        throw;
    }
}

ParallelFrames::~ParallelFrames() {
    // Requesting halt_ wakes any worker blocked in awaitRoom; clearing then joins each thread
    // before the members it uses go.
    halt_.request_stop();
    workers_.clear();
}

std::optional<DecodeRun> ParallelFrames::takeRun(const std::stop_token& stop) {
    const std::lock_guard lock(mutex_);
    if (nextRun_ >= runs_.size() || stop.stop_requested())
        return std::nullopt;
    return runs_[nextRun_++];
}

bool ParallelFrames::awaitRoom(std::size_t position, const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    return changed_.wait(lock, stop, [&] {
        // With a window of 2 and two results waiting, a worker still decodes the position next()
        // needs, so a full window cannot block the one result the caller waits for.
        return waiting_ < window_ || (delivery_ == Delivery::inPlanOrder && position == consumed_);
    });
}

void ParallelFrames::deliver(std::size_t position, Slot slot) {
    {
        const std::lock_guard lock(mutex_);
        slot.filled = true;
        slots_[position] = std::move(slot);
        ++waiting_;
        decoded_.push_back(position);
    }
    changed_.notify_all();
}

void ParallelFrames::work(FrameSource& source, std::stop_token stop) {
    while (const std::optional<DecodeRun> run = takeRun(stop)) {
        const std::size_t end = run->first + run->count;
        std::optional<MediaTime> lastDelivered;
        // lastDelivered is carried from one position of a run to the next on the same source.
        for (std::size_t position = run->first; position < end; ++position) {
            if (!awaitRoom(position, stop))
                return;
            Slot slot;
            try {
                slot.result = fetchPlanned(source, *plan_, position, end, lastDelivered, stop);
            } catch (const CancelledError&) {
                return; // next() tells the caller, who asked for the stop
            } catch (...) {
                slot.failure = std::current_exception();
            }
            const bool failed = slot.failure != nullptr;
            deliver(position, std::move(slot));
            // After a failure this worker takes no more runs; next() rethrows the failure and ends
            // the sequence.
            if (failed)
                return;
        }
    }
}

std::optional<FrameResult> ParallelFrames::next() {
    std::unique_lock lock(mutex_);
    if (ended_ || consumed_ >= slots_.size())
        return std::nullopt;
    const auto ready = [&] {
        return delivery_ == Delivery::inPlanOrder ? slots_[consumed_].filled : !decoded_.empty();
    };
    // Interrupted, the sequence names the first element it has not handed out, as one decoder
    // would.
    const auto interrupted = [&] {
        ended_ = true;
        const auto unfinished = std::find_if(slots_.begin(), slots_.end(),
                                             [](const Slot& slot) { return !slot.handedOut; });
        // consumed_ is below the slot count here, so some slot has not been handed out and the
        // search finds it.
        return interruptedResult(plan_->times[std::size_t(unfinished - slots_.begin())]);
    };
    if (stop_.stop_requested())
        return interrupted();
    if (!changed_.wait(lock, stop_, ready))
        return interrupted();
    // In asDecoded order, the oldest result delivered comes first.
    const std::size_t position = delivery_ == Delivery::inPlanOrder ? consumed_ : decoded_.front();
    std::erase(decoded_, position);
    Slot slot = std::move(slots_[position]);
    // Emptying the slot frees its frame at once; handedOut lets an interruption name the first
    // element not yet handed out.
    slots_[position] = Slot{};
    slots_[position].handedOut = true;
    ++consumed_;
    --waiting_;
    if (slot.failure)
        ended_ = true;
    // Unlocking before the notify and the rethrow lets waiting workers take the freed room.
    lock.unlock();
    changed_.notify_all();
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    return std::move(slot.result);
}

} // namespace kf
