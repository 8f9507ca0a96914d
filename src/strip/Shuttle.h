#pragma once

namespace kf {

// J/K/L shuttle: each press of L goes 1×, 2×, 4× forward, each press of J 1×, 2×, 4× backward;
// a press in the other direction starts again at 1×.
namespace Shuttle {

double forwardRate(double currentRate);
double backwardRate(double currentRate);

// What the current video can play.
struct Abilities {
    bool fastForward = false;
    bool fastReverse = false;
    bool reverse = false;
};

// Rates above 1 need fast forward, −1 needs reverse play, and rates below −1 fast reverse.
bool canPlay(double rate, const Abilities& abilities);

} // namespace Shuttle

} // namespace kf
