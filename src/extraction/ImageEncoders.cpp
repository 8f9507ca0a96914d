/*
 * Provides the encoders' shared sRGB ICC profile, built once, and their quality mapping.
 */
#include "ImageEncoders.h"

#include <QColorSpace>
#include <algorithm>
#include <cmath>

namespace kf::encoders {

const QByteArray& srgbIccProfile() {
    static const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
    return profile;
}

double clampedQuality(double quality) {
    // NaN fails every comparison, so it is tested before the clamp; 0.856 later gives
    // percentQuality 86.
    if (std::isnan(quality))
        return 1.0;
    return std::clamp(quality, 0.0, 1.0);
}

int percentQuality(double quality) {
    return static_cast<int>(std::lround(clampedQuality(quality) * 100.0));
}

} // namespace kf::encoders
