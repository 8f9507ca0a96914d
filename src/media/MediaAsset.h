#pragma once

#include "media/MediaTime.h"
#include "media/VideoTrackInfo.h"

#include <filesystem>
#include <memory>
#include <stop_token>
#include <vector>

namespace kf {

// An opened media file: what the container says about it. Opening reads the header and probes
// the streams, then closes the file again; frame generators open their own readers, so one
// asset may be shared by several generators on different threads.
class MediaAsset {
public:
    // Throws MediaError (openFailed) when the file cannot be read as media, CancelledError once
    // `stop` is requested.
    // A file without video opens fine and has no video tracks.
    static std::shared_ptr<const MediaAsset> open(const std::filesystem::path& path,
                                                  std::stop_token stop = {});

    const std::filesystem::path& path() const { return path_; }
    // The container duration; indefinite when the container does not know it.
    MediaTime duration() const { return duration_; }
    // Video tracks in container order. Attached pictures such as cover art are not included.
    const std::vector<VideoTrackInfo>& videoTracks() const { return videoTracks_; }

    MediaAsset(std::filesystem::path path, MediaTime duration, std::vector<VideoTrackInfo> tracks)
        : path_(std::move(path)), duration_(duration), videoTracks_(std::move(tracks)) {}

private:
    std::filesystem::path path_;
    MediaTime duration_;
    std::vector<VideoTrackInfo> videoTracks_;
};

} // namespace kf
