#include "VideoTrackInfo.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kf {

bool DisplayMatrix::swapsAxes() const {
    return std::abs(b) > std::abs(a);
}

int DisplayMatrix::clockwiseRotation() const {
    // Undoing a horizontal mirror negates the first column; what is left is a pure turn whose
    // first column is (cos, sin) of the clockwise angle (y points down).
    const double cosine = mirrors() ? -a : a;
    const double sine = mirrors() ? -b : b;
    const int degrees =
        static_cast<int>(std::lround(std::atan2(sine, cosine) * 180 / std::numbers::pi));
    return ((degrees % 360) + 360) % 360;
}

QSizeF VideoTrackInfo::naturalSize() const {
    double width = codedSize.width();
    double height = codedSize.height();
    if (pixelAspectNum > 0 && pixelAspectDen > 0) {
        if (pixelAspectNum > pixelAspectDen)
            width = width * pixelAspectNum / pixelAspectDen;
        else
            height = height * pixelAspectDen / pixelAspectNum;
    }
    return {width, height};
}

QSize VideoTrackInfo::displaySize() const {
    const QSizeF natural = naturalSize();
    const QSizeF upright = transform.swapsAxes() ? natural.transposed() : natural;
    constexpr double limit = std::numeric_limits<int>::max();
    return {static_cast<int>(std::min(std::round(upright.width()), limit)),
            static_cast<int>(std::min(std::round(upright.height()), limit))};
}

} // namespace kf
