#pragma once

#include "media/MediaTime.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace kf {

// A track's preferred transform, in the affine convention x' = a·x + c·y + tx,
// y' = b·x + d·y + ty on picture coordinates with y pointing down. Only the quarter turns and
// mirrors of the 2×2 part matter for frames; a scale in the container's matrix is folded into
// the pixel aspect ratio by the demuxer, so it is normalised away here.
struct DisplayMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    // True when the transform swaps width and height (a quarter turn, possibly mirrored).
    bool swapsAxes() const;

    friend bool operator==(const DisplayMatrix&, const DisplayMatrix&) = default;
};

// One video track of a media file, as the container describes it.
struct VideoTrackInfo {
    int streamIndex = -1;   // index among the container's streams
    QSize codedSize;        // decoded picture size in pixels
    int pixelAspectNum = 1; // sample (pixel) aspect ratio, 1:1 when unknown
    int pixelAspectDen = 1;
    DisplayMatrix transform;    // identity when the file carries no display matrix
    float nominalFrameRate = 0; // declared rate (average, else base rate); 0 when none
    MediaTime startTime;        // the first frame's time on the media timeline; 0 unless
                                // another stream starts earlier
    MediaTime duration;         // the track's own length; invalid when unknown
    QString codecName;          // FFmpeg's short name of the codec ("h264", "hevc", "vp9")

    // Picture size with non-square pixels applied but before the transform. Pixels are never
    // dropped: a wide pixel widens the picture, a tall one heightens it.
    QSizeF naturalSize() const;
    // Upright size of the frames the generator delivers (natural size, then the transform),
    // rounded to whole pixels.
    QSize displaySize() const;

    friend bool operator==(const VideoTrackInfo&, const VideoTrackInfo&) = default;
};

} // namespace kf
