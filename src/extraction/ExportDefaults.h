#pragma once

#include "ExportFormat.h"

#include <QString>
#include <cstdint>

// The first-launch values of an export, shared by the request model, the window's settings and
// the command line (its defaults and its --help text), so that the faces never disagree.
namespace kf::exportDefaults {

inline constexpr double intervalSeconds = 2.0;
// The window's frame interval: two seconds of 30 fps video.
inline constexpr std::int64_t intervalFrames = 60;
inline constexpr ExportFormat format = ExportFormat::png;
inline constexpr double quality = 0.85;
// Lossless WebP's encoding effort.
inline constexpr double effort = 0.75;
// Overlay text height as a fraction of the image height: 37.8 px on a 1080-line frame.
inline constexpr double overlayFontPercent = 0.035;
inline constexpr bool numberingEnabled = true;
inline constexpr std::int64_t startIndex = 1;
inline constexpr std::int64_t zeroPadding = 4;
// "Sharpest nearby": how far from each planned time a sharper frame may be taken, in seconds.
inline constexpr double sharpestNearbySeconds = 0.5;
// "Skip near-duplicates": the largest perceptual-hash distance, in bits of 64, at which a still
// counts as the same picture as the last one kept.
inline constexpr int skipSimilarDistance = 4;

inline QString pattern() {
    return QStringLiteral("{name}_{timecode}");
}

} // namespace kf::exportDefaults
