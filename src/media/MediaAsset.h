#pragma once

#include "media/MediaSource.h"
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
    static std::shared_ptr<const MediaAsset> open(MediaSource source, std::stop_token stop = {});

    // The file, or the name of a medium in memory.
    const std::filesystem::path& path() const { return source_.path(); }
    const MediaSource& source() const { return source_; }
    // The container duration; indefinite when the container does not know it.
    MediaTime duration() const { return duration_; }
    // Video tracks in container order. Attached pictures such as cover art are not included.
    const std::vector<VideoTrackInfo>& videoTracks() const { return videoTracks_; }

    MediaAsset(MediaSource source, MediaTime duration, std::vector<VideoTrackInfo> tracks)
        : source_(std::move(source)), duration_(duration), videoTracks_(std::move(tracks)) {}

private:
    MediaSource source_;
    MediaTime duration_;
    std::vector<VideoTrackInfo> videoTracks_;
};

} // namespace kf
