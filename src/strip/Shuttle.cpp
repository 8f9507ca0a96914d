/*
 * Each press moves to the next rate of 1, 2 and 4 in its direction. From zero or the other
 * direction it starts at 1: forwardRate(−2) is 1, and forwardRate(1.5) is 2.
 */
#include "strip/Shuttle.h"

namespace kf::Shuttle {

double forwardRate(double r) {
    if (r < 1)
        return 1;
    if (r < 2)
        return 2;
    return 4;
}

double backwardRate(double r) {
    if (r > -1)
        return -1;
    if (r > -2)
        return -2;
    return -4;
}

bool canPlay(double rate, const Abilities& abilities) {
    if (rate > 1)
        return abilities.fastForward;
    if (rate < -1)
        return abilities.fastReverse;
    if (rate < 0)
        return abilities.reverse;
    return true;
}

} // namespace kf::Shuttle
