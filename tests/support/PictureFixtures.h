#pragma once

#include <QImage>
#include <QString>
#include <array>

namespace kf::test {

// Clips whose pictures need more than a YUV matrix to come out right, made with the ffmpeg
// program (cached like every fixture), and the ffmpeg program's own rendering of them.

enum class Bt2020Transfer { pq, hlg, sdr };

// 1 s of 10-bit HEVC at 25 fps, 480 × 272, tagged BT.2020 (primaries and matrix) with the
// given transfer: SMPTE HD colour bars above a grey ramp from black to white. The PQ clip also
// carries mastering display and content light level metadata (MaxCLL 1000 cd/m²).
QString bt2020BarsClip(Bt2020Transfer transfer);

// 2 s of interlaced H.264 (top field first, 25 frames of 50 fields a second), 320 × 240: a
// white bar 40 pixels wide crossing a dark picture at 1280 pixels a second, so that the two
// fields of a frame show it 25 pixels apart.
QString interlacedMotionClip();

// 1 s of 10-bit HEVC (4:4:4, BT.709), 1024 × 64: a grey ramp over the whole video range,
// a different 10-bit level every pixel or so.
QString tenBitRampClip();

// The frame at `seconds` rendered by the ffmpeg program itself through `filters`, which must
// end in an RGB pixel format; read back as a 16-bit image. Null when ffmpeg fails.
QImage ffmpegFrame(const QString& video, double seconds, const QString& filters);

// Mean absolute difference of R, G and B between two images of one size, in 8-bit levels.
std::array<double, 3> meanAbsoluteDifference(const QImage& a, const QImage& b);

// The energy between alternate lines: the mean squared difference between each row's luma and
// the average of the rows above and below it, in 8-bit levels. Combing (rows of one field
// against rows of the other showing a moving edge apart) drives it up.
double combing(const QImage& image);

// How many different green levels the middle row holds, at 16-bit precision.
int distinctLevels(const QImage& image);

} // namespace kf::test
