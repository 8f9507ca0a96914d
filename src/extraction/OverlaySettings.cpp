/*
 * Converts overlay positions and styles to and from the strings they are stored as. Each reader
 * walks the full list of values and compares with rawValue, so reading and writing agree for every
 * value in those lists. An unknown position falls back to bottomLeft, while an unknown style
 * yields no value.
 */
#include "OverlaySettings.h"

namespace kf {

QString rawValue(OverlayPosition position) {
    switch (position) {
    case OverlayPosition::bottomLeft:
        return QStringLiteral("bottomLeft");
    case OverlayPosition::bottomRight:
        return QStringLiteral("bottomRight");
    case OverlayPosition::topLeft:
        return QStringLiteral("topLeft");
    case OverlayPosition::topRight:
        return QStringLiteral("topRight");
    }
    // Reached only for a value outside the named enumerators, such as a cast integer; it gives an
    // empty string.
    return {};
}

OverlayPosition overlayPositionFromRaw(const QString& raw) {
    for (OverlayPosition position : allOverlayPositions)
        if (rawValue(position) == raw)
            return position;
    return OverlayPosition::bottomLeft;
}

QString rawValue(OverlayStyle style) {
    switch (style) {
    case OverlayStyle::outline:
        return QStringLiteral("outline");
    case OverlayStyle::backdrop:
        return QStringLiteral("backdrop");
    }
    return {};
}

std::optional<OverlayStyle> overlayStyleFromRaw(const QString& raw) {
    for (OverlayStyle style : allOverlayStyles)
        if (rawValue(style) == raw)
            return style;
    return std::nullopt;
}

} // namespace kf
