#pragma once

#include "strip/ThumbnailStream.h"

#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace kf {

class MediaAsset;

// Renders strip thumbnails of one video on worker threads, each batch on decoders of its own
// (never the player's or an export's): as many as the process's decoder budget grants, each on
// its own stretch between keyframes, those nearest to the batch's first place first. A frame that
// fails is tried once more after the pass, unless the batch was stopped; a frame that fails is
// reported on standard output as "strip frame failed at 4.0s: <reason>". Deleting a stream stops
// its batch within one decoded frame, also in the middle of reading the file.
class ThumbnailRenderer : public ThumbnailProducer {
public:
    explicit ThumbnailRenderer(std::filesystem::path source);
    // Stops every batch and waits for its thread.
    ~ThumbnailRenderer() override;

    std::unique_ptr<ThumbnailStream>
    thumbnails(std::vector<MediaTime> times, int widthBucket,
               std::vector<MediaTime> coarseTimes = {},
               std::optional<MediaTime> firstAround = std::nullopt) override;

private:
    std::shared_ptr<const MediaAsset> asset(std::stop_token stop);
    void reapFinishedWorkers();

    std::filesystem::path source_;
    std::mutex assetMutex_;
    std::shared_ptr<const MediaAsset> asset_;
    struct Worker;
    std::list<std::shared_ptr<Worker>> workers_;
};

} // namespace kf
