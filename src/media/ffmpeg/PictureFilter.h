#pragma once

#include "media/VideoTrackInfo.h"
#include "media/ffmpeg/FFmpegResources.h"

#include <QSize>
#include <cstdint>

namespace kf {

// The frames presented just before and after a frame, when the decoder still holds them.
// Motion-adaptive deinterlacing needs one of them to tell moving parts from still ones.
struct FrameNeighbours {
    const AVFrame* previous = nullptr;
    const AVFrame* next = nullptr;
};

// What a decoded frame needs before swscale can turn it into sRGB pixels: swscale knows the
// YUV matrices, but neither HDR transfers, nor other primaries than BT.709's, nor fields.
struct PictureCorrections {
    enum class Colour {
        asIs,     // BT.709-like primaries and an SDR transfer: swscale alone is exact
        gamutMap, // SDR with wide primaries (BT.2020, P3): mapped to BT.709 in linear light
        toneMap,  // PQ or HLG: tone-mapped to SDR, then gamut-mapped
    };
    Colour colour = Colour::asIs;
    // For tone mapping: the picture's brightest light in multiples of SDR white.
    double peak = 1;
    bool deinterlace = false;
    bool topFieldFirst = true;

    bool any() const { return colour != Colour::asIs || deinterlace; }

    // From the frame's own tags, and the stream's field order for frames that carry none.
    static PictureCorrections of(const AVFrame& frame, const VideoTrackInfo& track);

    friend bool operator==(const PictureCorrections&, const PictureCorrections&) = default;
};

// Runs frames through libavfilter for the corrections swscale cannot make: bwdif
// deinterlacing (estdif, which needs no neighbour, for a frame decoded on its own), and zimg
// (zscale) for HDR and wide gamut, at the size asked for. Gamut-mapped frames come out as planar
// RGB (gbrp, or gbrp16 when `deep`), BT.709 primaries and transfer; HDR frames in linear light
// (gbrpf32, BT.709 primaries, 1.0 = SDR reference white) for toneMapInto(); frames that were
// only deinterlaced keep their format and size, and swscale converts them as usual.
class PictureFilter {
public:
    // Throws MediaError (decodeFailed) when the filters cannot take the frame.
    ffmpeg::FramePtr apply(const AVFrame& frame, const PictureCorrections& corrections,
                           FrameNeighbours neighbours, QSize size, bool deep);

private:
    struct Setup {
        int width = 0, height = 0, format = -1;
        int primaries = 0, transfer = 0, matrix = 0;
        bool fullRange = false;
        int sarNum = 0, sarDen = 1;
        int outWidth = 0, outHeight = 0;
        PictureCorrections corrections;
        bool deep = false;
        bool withNeighbour = false;
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    void build(const Setup& setup);
    void push(const AVFrame& frame);

    Setup setup_;
    ffmpeg::FilterGraphPtr graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    // Whether the graph is empty and open for the next frame.
    bool reusable_ = false;
    std::int64_t nextPts_ = 0;
};

} // namespace kf
