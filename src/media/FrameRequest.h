#pragma once

#include "media/LumaPicture.h"
#include "media/MediaError.h"
#include "media/MediaTime.h"

#include <QImage>
#include <functional>
#include <optional>

namespace kf {

// One element of a batch: the time asked for and either the frame or the reason there is none.
struct FrameResult {
    MediaTime requestedTime;
    MediaTime actualTime; // the delivered frame's own time; invalid on error
    QImage image;         // null on error
    std::optional<MediaError> error;
    // The frame is a keyframe taken on its own for a request with a keyframe reach.
    bool keyframe = false;
};

// What a request accepts: tolerances around the requested time, the largest width and the
// precision of the pixels.
struct FrameRequest {
    MediaTime toleranceBefore = MediaTime::zero();
    MediaTime toleranceAfter = MediaTime::zero();
    int maximumWidth = 0; // 0 = full size
    // 16 keeps the precision of sources deeper than 8 bits in 16-bit images; 8-bit sources
    // always give 8-bit images.
    int bitsPerSample = 8;
    // Where positive, the keyframe nearest to the time within this reach either side is taken,
    // decoded on its own; the exact frame where none lies that near. Tolerances then play no
    // part.
    MediaTime keyframeReach = MediaTime::zero();
};

// Where the frame for `time` may be taken from when frames are chosen by a measure: any frame
// presented within [from, to].
struct FrameSpan {
    MediaTime time;
    MediaTime from;
    MediaTime to;
};

// How frames of a span are compared: `measure` scores a frame's small grey picture (fitted
// within `lumaWidth` × `lumaWidth`) shown at `frameTime` for the span around `time`; the highest
// score wins. With `referenceFramesOnly`, only the frames that other frames refer to take part,
// where the container gives every frame a packet and a time (as the shot analysis decodes them);
// a span that holds none of them still gives a frame.
struct FrameScore {
    int lumaWidth = 480;
    bool referenceFramesOnly = false;
    std::function<double(const LumaPicture& luma, MediaTime frameTime, const FrameSpan& span)>
        measure;
};

} // namespace kf
