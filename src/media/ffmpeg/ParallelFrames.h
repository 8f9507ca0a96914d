#pragma once

#include "media/DecodeRuns.h"
#include "media/DecoderBudget.h"
#include "media/FrameRequest.h"
#include "media/ffmpeg/PlannedFrames.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace kf {

class FrameSource;

// Serves the runs of a plan on several decoders at once, one thread each, and hands the results
// back in the plan's order, or, where that order does not matter, as they are decoded. Each
// decoder takes the next run not yet taken; results wait for their turn, and a decoder starts
// on a further frame only while fewer than one per decoder wait (or the frame is the one asked
// for next), so the memory held stays bounded however long the plan.
class ParallelFrames {
public:
    enum class Delivery { inPlanOrder, asDecoded };

    ParallelFrames(std::vector<std::shared_ptr<FrameSource>> sources,
                   std::shared_ptr<const FramePlan> plan, std::vector<DecodeRun> runs,
                   std::stop_token stop, std::unique_ptr<DecoderClaim> claim,
                   Delivery delivery = Delivery::inPlanOrder);
    // Stops every decoder and waits for it.
    ~ParallelFrames();
    ParallelFrames(const ParallelFrames&) = delete;
    ParallelFrames& operator=(const ParallelFrames&) = delete;

    // As FrameSequence::next.
    std::optional<FrameResult> next();

    std::size_t decoderCount() const { return workers_.size(); }

private:
    struct Slot {
        bool filled = false;
        bool handedOut = false;
        FrameResult result;
        std::exception_ptr failure; // anything but a MediaError, thrown again when handed out
    };

    void work(FrameSource& source, std::stop_token stop);
    std::optional<DecodeRun> takeRun(const std::stop_token& stop);
    bool awaitRoom(std::size_t position, const std::stop_token& stop);
    void deliver(std::size_t position, Slot slot);

    std::shared_ptr<const FramePlan> plan_;
    std::vector<DecodeRun> runs_;
    std::stop_token stop_;
    std::unique_ptr<DecoderClaim> claim_;
    Delivery delivery_;
    std::size_t window_;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::vector<Slot> slots_;
    std::size_t nextRun_ = 0;
    std::size_t consumed_ = 0;        // results handed out: in plan order, the position next
    std::size_t waiting_ = 0;         // results filled in but not handed out yet
    std::deque<std::size_t> decoded_; // the positions of those results, as they came
    bool ended_ = false;

    // The caller's stop reaches the decoders through this source, which the destructor requests
    // too.
    std::stop_source halt_;
    std::optional<std::stop_callback<std::function<void()>>> forwardStop_;
    // Declared last: the threads are joined before anything they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace kf
