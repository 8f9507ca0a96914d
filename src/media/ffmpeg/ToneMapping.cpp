#include "media/ffmpeg/ToneMapping.h"

#include "media/DecoderBudget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace kf {

namespace {

// John Hable's filmic curve, with the constants he published and libavfilter uses. The player is
// set to the same (see Player.cpp), so that the picture on screen and the still agree. It keeps
// the midtones and rolls the highlights off softly, the intent of the BT.2390 curve.
float hable(float x) {
    constexpr float a = 0.15f, b = 0.50f, c = 0.10f, d = 0.20f, e = 0.02f, f = 0.30f;
    return (x * (x * a + b * c) + d * e) / (x * (x * a + b) + d * f) - e / f;
}

// zimg encodes BT.709 for a display with the BT.1886 inverse EOTF, a pure 1/2.4 power. Two
// tables hold it in 16 bits: one in steps of 1/65535 of linear light, and one 256 times finer for
// the darkest tones, where the curve rises too steeply for such steps.
constexpr int kSteps = 65535;
constexpr float kDarkEnd = 1.0f / 256;
constexpr double kDisplayGamma = 2.4;

struct EncodingTables {
    std::array<std::uint16_t, kSteps + 1> bright{};
    std::array<std::uint16_t, kSteps + 1> dark{};
};

const EncodingTables& encodingTables() {
    static const EncodingTables tables = [] {
        EncodingTables t;
        const auto encode = [](double linear) {
            return static_cast<std::uint16_t>(
                std::lround(std::pow(linear, 1 / kDisplayGamma) * 65535));
        };
        for (int i = 0; i <= kSteps; ++i) {
            t.bright[std::size_t(i)] = encode(double(i) / kSteps);
            t.dark[std::size_t(i)] = encode(double(i) / kSteps * kDarkEnd);
        }
        return t;
    }();
    return tables;
}

std::uint16_t encoded(float linear, const EncodingTables& tables) {
    const float clipped = linear > 0 ? (linear < 1 ? linear : 1) : 0; // NaN too
    return clipped < kDarkEnd
               ? tables.dark[static_cast<std::size_t>(clipped * (kSteps / kDarkEnd) + 0.5f)]
               : tables.bright[static_cast<std::size_t>(clipped * kSteps + 0.5f)];
}

struct Rows {
    const AVFrame* frame = nullptr;
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    bool deep = false;
    bool curve = false;
    float peak = 1;
};

void mapRows(const Rows& rows, int first, int last) {
    const EncodingTables& tables = encodingTables();
    const float scaleAtPeak = rows.curve ? 1 / hable(rows.peak) : 1;
    const AVFrame& frame = *rows.frame;
    for (int y = first; y < last; ++y) {
        // Planar RGB keeps green, blue and red in planes 0, 1 and 2.
        const auto* g = reinterpret_cast<const float*>(frame.data[0] + y * frame.linesize[0]);
        const auto* b = reinterpret_cast<const float*>(frame.data[1] + y * frame.linesize[1]);
        const auto* r = reinterpret_cast<const float*>(frame.data[2] + y * frame.linesize[2]);
        uchar* out = rows.bits + y * rows.bytesPerLine;
        auto* deepOut = reinterpret_cast<std::uint16_t*>(out);
        for (int x = 0; x < rows.width; ++x) {
            float red = r[x], green = g[x], blue = b[x];
            if (rows.curve) {
                const float brightest = std::max(std::max(red, green), std::max(blue, 1e-6f));
                const float factor = hable(brightest) * scaleAtPeak / brightest;
                red *= factor;
                green *= factor;
                blue *= factor;
            }
            const std::uint16_t codes[3] = {encoded(red, tables), encoded(green, tables),
                                            encoded(blue, tables)};
            if (rows.deep) {
                std::copy(codes, codes + 3, deepOut + 4 * x);
                deepOut[4 * x + 3] = 65535;
            } else {
                for (int c = 0; c < 3; ++c)
                    out[4 * x + c] = static_cast<uchar>((codes[c] + 128) / 257);
                out[4 * x + 3] = 255;
            }
        }
    }
}

// Below this many pixels a second thread costs more than it saves.
constexpr int kPixelsPerThread = 1 << 20;

} // namespace

void toneMapInto(const AVFrame& linear, double peak, QImage& image) {
    const Rows rows{.frame = &linear,
                    .bits = image.bits(),
                    .bytesPerLine = image.bytesPerLine(),
                    .width = std::min(linear.width, image.width()),
                    .deep = image.depth() == 64,
                    .curve = peak > 1,
                    .peak = static_cast<float>(peak)};
    const int height = std::min(linear.height, image.height());
    const int bands = std::clamp(rows.width * height / kPixelsPerThread, 1, processorCores());
    std::vector<std::jthread> helpers;
    helpers.reserve(std::size_t(bands - 1));
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back(mapRows, rows, height * band / bands, height * (band + 1) / bands);
    mapRows(rows, 0, height / bands);
}

} // namespace kf
