#include "PerceptualHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

namespace kf {

namespace {

constexpr int kGrid = 32;
constexpr int kLow = 8;
// Points read per grid cell and direction: 64 per cell on any picture size, so a 4K frame costs
// what a small one does.
constexpr int kSamples = 8;

using Grid = std::array<std::array<double, kGrid>, kGrid>;

Grid lumaGrid(const QImage& image) {
    Grid grid{};
    const int width = image.width();
    const int height = image.height();
    for (int gy = 0; gy < kGrid; ++gy) {
        for (int gx = 0; gx < kGrid; ++gx) {
            double sum = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                const int y = int((gy * kSamples + sy + 0.5) * height / (kGrid * kSamples));
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int x = int((gx * kSamples + sx + 0.5) * width / (kGrid * kSamples));
                    sum += qGray(image.pixel(x, y));
                }
            }
            grid[std::size_t(gy)][std::size_t(gx)] = sum / (kSamples * kSamples);
        }
    }
    return grid;
}

} // namespace

std::uint64_t perceptualHash(const QImage& image) {
    if (image.isNull())
        return 0;
    const Grid grid = lumaGrid(image);
    // cosines[u][x] = cos((2x + 1) u π / 2N): the one-dimensional transform, applied to rows
    // and then to columns for the lowest frequencies only.
    static const auto cosines = [] {
        std::array<std::array<double, kGrid>, kLow> table{};
        for (int u = 0; u < kLow; ++u)
            for (int x = 0; x < kGrid; ++x)
                table[std::size_t(u)][std::size_t(x)] =
                    std::cos((2 * x + 1) * u * std::numbers::pi / (2 * kGrid));
        return table;
    }();
    std::array<std::array<double, kLow>, kGrid> rows{};
    for (std::size_t y = 0; y < kGrid; ++y)
        for (std::size_t u = 0; u < kLow; ++u) {
            double sum = 0;
            for (std::size_t x = 0; x < kGrid; ++x)
                sum += grid[y][x] * cosines[u][x];
            rows[y][u] = sum;
        }
    std::array<double, kLow * kLow> coefficients{};
    for (std::size_t v = 0; v < kLow; ++v)
        for (std::size_t u = 0; u < kLow; ++u) {
            double sum = 0;
            for (std::size_t y = 0; y < kGrid; ++y)
                sum += rows[y][u] * cosines[v][y];
            coefficients[v * kLow + u] = sum;
        }
    // The mean (the first coefficient) says nothing about the content; it is left out of the
    // median that the others are compared with.
    std::array<double, kLow * kLow - 1> others{};
    std::copy(coefficients.begin() + 1, coefficients.end(), others.begin());
    std::nth_element(others.begin(), others.begin() + others.size() / 2, others.end());
    const double median = others[others.size() / 2];
    std::uint64_t hash = 0;
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        if (coefficients[i] > median)
            hash |= std::uint64_t(1) << i;
    return hash;
}

int hashDistance(std::uint64_t a, std::uint64_t b) {
    return std::popcount(a ^ b);
}

} // namespace kf
