#pragma once

#include "media/Error.h"

#include <QCoreApplication>
#include <cstdint>
#include <filesystem>
#include <stop_token>

namespace kf {

class MediaAsset;

// The probe's own error: the file opened but holds no video.
class VideoMetadataError : public Error {
public:
    enum class Kind { noVideoTrack };

    static VideoMetadataError noVideoTrack() { return VideoMetadataError(Kind::noVideoTrack); }

    Kind kind() const { return kind_; }

private:
    explicit VideoMetadataError(Kind kind)
        : Error(QCoreApplication::translate("kf::extraction", "File has no video track")),
          kind_(kind) {}

    Kind kind_;
};

// What the program needs to know about a video before showing, browsing or exporting it.
struct VideoMetadata {
    double duration = 0; // seconds; 0 when unknown, indefinite or infinite
    // Where the picture ends on the media timeline, in seconds: the end of the video track's
    // last frame. A sound track may run on past it; plans stop here. The duration when the
    // container does not say how long the video track is.
    double pictureEnd = 0;
    std::int64_t width = 0; // upright display size in pixels
    std::int64_t height = 0;
    float nominalFrameRate = 30; // declared rate; 30 when the video declares none

    // Reads the file afresh each time. Throws MediaError when the file cannot be read,
    // VideoMetadataError when it has no video track, CancelledError once `stop` is requested.
    static VideoMetadata load(const std::filesystem::path& path, std::stop_token stop = {});
    // The same from an asset already open. Throws VideoMetadataError when it has no video track.
    static VideoMetadata of(const MediaAsset& asset);

    friend bool operator==(const VideoMetadata&, const VideoMetadata&) = default;
};

} // namespace kf
