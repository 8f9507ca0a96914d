#pragma once

#include <cstdint>
#include <vector>

namespace kf {

// A small grey picture of a frame (8-bit luma, rows packed): enough to measure a frame, never
// to show it.
struct LumaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace kf
