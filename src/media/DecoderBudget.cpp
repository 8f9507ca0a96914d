#include "media/DecoderBudget.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace kf {

namespace {

std::mutex budgetMutex;
int limit = 0;
int inUse = 0;

int cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int effectiveLimit() {
    return limit > 0 ? limit : cores();
}

} // namespace

void setDecoderLimit(int decoders) {
    const std::lock_guard lock(budgetMutex);
    limit = std::max(decoders, 0);
}

int decoderLimit() {
    const std::lock_guard lock(budgetMutex);
    return effectiveLimit();
}

DecoderClaim::DecoderClaim(int wanted) {
    const std::lock_guard lock(budgetMutex);
    count_ = std::clamp(effectiveLimit() - inUse, 1, std::max(wanted, 1));
    inUse += count_;
}

DecoderClaim::~DecoderClaim() {
    const std::lock_guard lock(budgetMutex);
    inUse -= count_;
}

int threadsPerDecoder(int decoders) {
    return decoders > 1 ? std::max(1, cores() / decoders) : 0;
}

} // namespace kf
