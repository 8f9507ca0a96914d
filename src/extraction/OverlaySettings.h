#pragma once

#include "ExportDefaults.h"

#include <QString>
#include <array>

namespace kf {

enum class OverlayPosition { bottomLeft, bottomRight, topLeft, topRight };

inline constexpr std::array<OverlayPosition, 4> allOverlayPositions{
    OverlayPosition::bottomLeft, OverlayPosition::bottomRight, OverlayPosition::topLeft,
    OverlayPosition::topRight};

// "bottomLeft", "bottomRight", "topLeft", "topRight": the persisted form.
QString rawValue(OverlayPosition position);
// An unknown string reads as bottomLeft.
OverlayPosition overlayPositionFromRaw(const QString& raw);

struct OverlaySettings {
    bool enabled = false;
    OverlayPosition position = OverlayPosition::bottomLeft;
    // Font size as a fraction of the image height.
    double fontPercent = exportDefaults::overlayFontPercent;

    friend bool operator==(const OverlaySettings&, const OverlaySettings&) = default;
};

} // namespace kf
