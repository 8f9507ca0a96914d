#pragma once

#include "media/LumaPicture.h"
#include "media/MediaTime.h"

#include <QImage>
#include <cstddef>
#include <memory>

struct AVFrame;

namespace kf {

struct VideoTrackInfo;

// A frame decoded exactly as FrameGenerator decodes it, kept as the decoder gave it, so that it
// can be measured now and written later without being decoded again. Copies share the picture.
class KeptFrame {
public:
    // The frame's own time on the media timeline.
    MediaTime time() const { return time_; }
    // The memory the picture holds.
    std::size_t bytes() const { return bytes_; }
    // Its small grey picture, fitted within `maximumWidth` × `maximumWidth`, the same pixels
    // that FrameGenerator::bestImages measures. Throws MediaError.
    LumaPicture luma(int maximumWidth) const;
    // The picture as FrameGenerator delivers it at full size. Throws MediaError.
    QImage image(int bitsPerSample = 8) const;

private:
    friend class LumaScan;
    KeptFrame(MediaTime time, std::shared_ptr<const AVFrame> frame,
              std::shared_ptr<const VideoTrackInfo> track);

    MediaTime time_;
    std::shared_ptr<const AVFrame> frame_;
    std::shared_ptr<const VideoTrackInfo> track_;
    std::size_t bytes_ = 0;
};

} // namespace kf
