#include "VideoTrackInfo.h"

#include <cmath>
#include <limits>

namespace kf {

bool DisplayMatrix::swapsAxes() const {
    return std::abs(b) > std::abs(a);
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
