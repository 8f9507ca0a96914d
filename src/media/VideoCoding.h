#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kf {

// How a video track is coded, as the container and the stream headers say: what a script
// needs to plan work on a file without decoding it. Names are FFmpeg's ("h264", "yuv420p",
// "bt709", "smpte2084", "tv"); a tag the file does not carry is empty.
struct VideoCoding {
    QString codec;
    QString pixelFormat;
    QString colorPrimaries;
    QString colorTransfer;
    QString colorMatrix;
    QString colorRange;
    std::optional<std::int64_t> frameCount; // only when the container states it
    bool interlaced = false;                // the stream says its frames are fields
    bool bottomFieldFirst = false;          // of those fields, the bottom one is shown first

    // PQ (SMPTE ST 2084) or HLG transfer.
    bool isHdr() const {
        return colorTransfer == QLatin1String("smpte2084") ||
               colorTransfer == QLatin1String("arib-std-b67");
    }
    // Primaries wider than BT.709's: BT.2020, DCI-P3 or Display P3.
    bool hasWideGamut() const {
        return colorPrimaries == QLatin1String("bt2020") ||
               colorPrimaries == QLatin1String("smpte431") ||
               colorPrimaries == QLatin1String("smpte432");
    }

    friend bool operator==(const VideoCoding&, const VideoCoding&) = default;
};

} // namespace kf
