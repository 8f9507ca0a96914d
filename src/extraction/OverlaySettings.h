#pragma once

#include "ExportDefaults.h"

#include <QString>
#include <array>
#include <optional>

namespace kf {

enum class OverlayPosition { bottomLeft, bottomRight, topLeft, topRight };

inline constexpr std::array<OverlayPosition, 4> allOverlayPositions{
    OverlayPosition::bottomLeft, OverlayPosition::bottomRight, OverlayPosition::topLeft,
    OverlayPosition::topRight};

// "bottomLeft", "bottomRight", "topLeft", "topRight": the persisted form.
QString rawValue(OverlayPosition position);
// An unknown string reads as bottomLeft.
OverlayPosition overlayPositionFromRaw(const QString& raw);

// How the label stays readable on any picture: white text with a black outline, or white text on
// a translucent dark box.
enum class OverlayStyle { outline, backdrop };

inline constexpr std::array<OverlayStyle, 2> allOverlayStyles{OverlayStyle::outline,
                                                              OverlayStyle::backdrop};

// "outline", "backdrop": the persisted form and the command line's.
QString rawValue(OverlayStyle style);
// An unknown string is none.
std::optional<OverlayStyle> overlayStyleFromRaw(const QString& raw);

struct OverlaySettings {
    bool enabled = false;
    OverlayPosition position = OverlayPosition::bottomLeft;
    // Font size as a fraction of the image height.
    double fontPercent = exportDefaults::overlayFontPercent;
    OverlayStyle style = OverlayStyle::outline;

    friend bool operator==(const OverlaySettings&, const OverlaySettings&) = default;
};

} // namespace kf
