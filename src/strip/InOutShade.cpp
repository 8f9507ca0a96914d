/*
 * Decides whether one strip cell is shaded, from the in and out points and the density.
 */
#include "strip/InOutShade.h"

#include <cmath>

namespace kf {

bool isOutsideInOut(const InOutPoints& points, MediaTime cellTime, double density) {
    const double cell = cellTime.seconds();
    if (points.isWholeVideo() || !(density > 0) || !std::isfinite(cell))
        return false;
    // Density 2 gives a reach of 0.25 s: with in point 10, a cell at 9.75 is shaded and one at 9.8
    // is not.
    const double reach = 0.5 / density;
    return (points.inPoint && cell + reach <= *points.inPoint) ||
           (points.outPoint && cell - reach > *points.outPoint);
}

} // namespace kf
