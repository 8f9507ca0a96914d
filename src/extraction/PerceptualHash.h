#pragma once

#include <QImage>
#include <cstdint>

namespace kf {

// A 64-bit fingerprint of a picture's luma that changes little when the picture is re-encoded,
// scaled or touched by noise, and much when its content changes: the signs of the 8 × 8 lowest
// frequencies of the cosine transform of a 32 × 32 reduction, against their median.
std::uint64_t perceptualHash(const QImage& image);

// The number of bits in which two fingerprints differ, 0 to 64.
int hashDistance(std::uint64_t a, std::uint64_t b);

} // namespace kf
