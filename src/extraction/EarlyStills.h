#pragma once

#include "ExtractionRequest.h"
#include "NewFile.h"
#include "ShotAnalysis.h"
#include "StillEncoding.h"
#include "media/KeptFrame.h"
#include "media/MediaError.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace kf {

// Writes the stills that the shot analysis hands over (StillHandover) while it still reads the
// video: each is converted, encoded and staged in the output folder on a thread of its own, so
// that the second core works on the stills while the first decodes, and the frame's memory is
// freed at once. The files get their names only when the run takes them, in plan order; those it
// never takes (a shot that the settings do not cut) vanish with this object, unnamed.
class EarlyStills {
public:
    // What became of one still: its file staged, or why not.
    struct Prepared {
        // The frame could not be converted.
        std::optional<MediaError> error{};
        // With the request's skipSimilar: the picture's hash.
        std::optional<std::uint64_t> pictureHash{};
        EncodedFrame encoded{};
    };

    // Stills are written for `request` by `route`, their provenance counting frames at
    // `frameRate`, with `bitsPerSample` as FrameGenerator::setBitsPerSample has it.
    EarlyStills(const ExtractionRequest& request, WriteRoute route, float frameRate,
                int bitsPerSample);
    // Stops writing; the staged files that were not taken are removed.
    ~EarlyStills();
    EarlyStills(const EarlyStills&) = delete;
    EarlyStills& operator=(const EarlyStills&) = delete;

    // Hands the stills to offer(); valid while this object lives.
    StillHandover handOver();
    // Takes `frame` to be written, unless the stills waiting or written already hold as much as
    // they may: the analysis then keeps the frame itself.
    bool offer(const KeptFrame& frame);
    // The still whose frame is shown at `frameTime`, once it is written; nullopt when none was
    // offered. Each still is taken once.
    std::optional<Prepared> take(const MediaTime& frameTime);
    // The stills of every EarlyStills in the process that wait to be written or to be taken.
    static std::size_t stillsInProcess();

private:
    // Whether the frame waits to be written or is being written; under the lock.
    bool inHand(const MediaTime& frameTime) const;
    void work(std::stop_token stop);
    Prepared prepare(const KeptFrame& frame) const;

    const ExtractionRequest& request_;
    WriteRoute route_;
    float frameRate_;
    int bitsPerSample_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<KeptFrame> waiting_;
    std::optional<MediaTime> working_; // the frame being written
    std::map<MediaTime, Prepared> prepared_;
    std::size_t preparedBytes_ = 0;
    // Last: stopped and joined first, while everything it uses is still there.
    std::jthread worker_;
};

} // namespace kf
