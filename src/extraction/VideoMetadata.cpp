#include "VideoMetadata.h"

#include "media/MediaAsset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kf {

namespace {

// |value| truncated to an integer; sizes beyond the 64-bit range (or not a number) saturate
// rather than fail, since nothing downstream can use them anyway.
std::int64_t magnitude(double value) {
    const double m = std::abs(value);
    if (std::isnan(m))
        return 0;
    if (m >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(m);
}

} // namespace

VideoMetadata VideoMetadata::load(const std::filesystem::path& path, std::stop_token stop) {
    return of(*MediaAsset::open(path, std::move(stop)));
}

VideoMetadata VideoMetadata::of(const MediaAsset& asset) {
    if (asset.videoTracks().empty())
        throw VideoMetadataError::noVideoTrack();
    const VideoTrackInfo& track = asset.videoTracks().front();

    VideoMetadata metadata;
    // An infinite duration (a live stream) would plan an endless list of times; like an unknown
    // one, it counts as 0.
    const double seconds = asset.duration().seconds();
    metadata.duration = std::isfinite(seconds) ? seconds : 0;
    metadata.pictureEnd = metadata.duration;
    if (track.duration.isNumeric()) {
        const double trackEnd = track.startTime.seconds() + track.duration.seconds();
        if (std::isfinite(trackEnd) && trackEnd > 0)
            metadata.pictureEnd = std::min(trackEnd, metadata.duration);
    }

    // The transform is applied to the size as a vector; its translation plays no part.
    const QSizeF size = track.naturalSize();
    const DisplayMatrix& m = track.transform;
    metadata.width = magnitude(m.a * size.width() + m.c * size.height());
    metadata.height = magnitude(m.b * size.width() + m.d * size.height());

    metadata.nominalFrameRate = track.nominalFrameRate > 0 ? track.nominalFrameRate : 30.0f;
    return metadata;
}

} // namespace kf
