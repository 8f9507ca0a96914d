/*
 * Builds ffmpeg recipes for clips that test colour tagging, interlacing and bit depth, caches each
 * through fixture(), and measures pictures. Every measurement first converts its input to 16-bit
 * RGBX. Differences and luma are reported in 8-bit levels by dividing by 257. ffmpegFrame renders
 * the reference that meanAbsoluteDifference compares against a player's picture.
 */
#include "PictureFixtures.h"

#include "Fixtures.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <cmath>

namespace kf::test {

namespace {

// libx265 with its log limited to errors; the 10-bit depth comes from the pixel format passed
// after it.
const QStringList kHevc10{QStringLiteral("-c:v"), QStringLiteral("libx265"),
                          QStringLiteral("-x265-params"), QStringLiteral("log-level=error")};

// Maps each transfer to ffmpeg's -color_trc name; sdr gives bt2020-10. The name also names the
// file, so each transfer caches separately, e.g. bars-smpte2084.mp4.
QString transferName(Bt2020Transfer transfer) {
    switch (transfer) {
    case Bt2020Transfer::pq:
        return QStringLiteral("smpte2084");
    case Bt2020Transfer::hlg:
        return QStringLiteral("arib-std-b67");
    case Bt2020Transfer::sdr:
        break;
    }
    return QStringLiteral("bt2020-10");
}

// BT.709 luma weights on 16-bit channels, divided by 257 to give 8-bit levels: white (65535 in
// each channel) gives 255.
double luma(QRgba64 p) {
    return (0.2126 * p.red() + 0.7152 * p.green() + 0.0722 * p.blue()) / 257.0;
}

} // namespace

QString bt2020BarsClip(Bt2020Transfer transfer) {
    const QString trc = transferName(transfer);
    // Two 480 × 136 inputs stacked into 480 × 272: bars on top and a 10-bit ramp below. The ramp's
    // luma runs from 64 at X = 0 to 64 + 479·876/480 ≈ 938 at the right edge, inside the 64–940
    // video range. Cb and Cr of 512 keep it grey.
    QStringList args{
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("smptehdbars=size=480x136:rate=25:d=1"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("color=c=black:s=480x136:r=25:d=1,format=yuv444p10le,"
                       "geq=lum='64+X*876/W':cb=512:cr=512"),
        QStringLiteral("-filter_complex"),
        QStringLiteral("[0:v]format=yuv444p10le[bars];[bars][1:v]vstack,format=yuv420p10le"),
    };
    args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-x265-params");
    // Only the PQ clip gets HDR10 signalling with mastering display and content light level
    // values.
    if (transfer == Bt2020Transfer::pq)
        args << QStringLiteral("log-level=error:hdr10=1:master-display=G(13250,34500)"
                               "B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):"
                               "max-cll=1000,400");
    else
        args << QStringLiteral("log-level=error");
    args << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p10le")
         << QStringLiteral("-color_primaries") << QStringLiteral("bt2020")
         << QStringLiteral("-color_trc") << trc << QStringLiteral("-colorspace")
         << QStringLiteral("bt2020nc");
    return fixture(QStringLiteral("bars-%1.mp4").arg(trc), args);
}

QString interlacedMotionClip() {
    // A 40-pixel white bar overlaid at x = mod(t·1280, 280) moves 25.6 pixels per 50 fps frame and
    // wraps before passing the 320-pixel edge. tinterlace merges each pair of frames into the two
    // fields of one 25 fps frame, top field first. ildct, ilme and tff=1 make x264 code it as
    // interlaced.
    return fixture(
        QStringLiteral("interlaced-motion.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=0x202020:s=320x240:r=50:d=2"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=white:s=40x240:r=50:d=2"), QStringLiteral("-filter_complex"),
         QStringLiteral("[0:v][1:v]overlay=x='mod(t*1280,280)':y=0,"
                        "tinterlace=mode=interleave_top,setfield=tff"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-flags"),
         QStringLiteral("+ildct+ilme"), QStringLiteral("-x264-params"), QStringLiteral("tff=1"),
         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
}

QString tenBitRampClip() {
    // At 1024 pixels wide the ramp rises 876/1024 ≈ 0.86 of a 10-bit level per pixel, so
    // neighbours mostly differ by one level.
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("color=c=black:s=1024x64:r=25:d=1,format=yuv444p10le,"
                                    "geq=lum='64+X*876/W':cb=512:cr=512")};
    args << kHevc10 << QStringLiteral("-pix_fmt") << QStringLiteral("yuv444p10le")
         << QStringLiteral("-color_primaries") << QStringLiteral("bt709")
         << QStringLiteral("-color_trc") << QStringLiteral("bt709") << QStringLiteral("-colorspace")
         << QStringLiteral("bt709");
    return fixture(QStringLiteral("ramp-10bit.mp4"), args);
}

QImage ffmpegFrame(const QString& video, double seconds, const QString& filters) {
    // The reference is named after the video's base name: "clip.mp4" gives "clip-reference.png".
    // -ss before -i seeks in the input.
    const QString path =
        fixture(QStringLiteral("%1-reference.png").arg(QFileInfo(video).completeBaseName()),
                {QStringLiteral("-ss"), QString::number(seconds), QStringLiteral("-i"), video,
                 QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-vf"), filters});
    return path.isEmpty() ? QImage() : QImage(path).convertToFormat(QImage::Format_RGBX64);
}

std::array<double, 3> meanAbsoluteDifference(const QImage& a, const QImage& b) {
    std::array<double, 3> sum{};
    // Mismatched sizes or a null first image give 255 per channel, the largest mean possible, so a
    // test comparing against a threshold fails.
    if (a.size() != b.size() || a.isNull())
        return {255, 255, 255};
    const QImage x = a.convertToFormat(QImage::Format_RGBX64);
    const QImage y = b.convertToFormat(QImage::Format_RGBX64);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgba64*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgba64*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum[0] += std::abs(p[col].red() - q[col].red());
            sum[1] += std::abs(p[col].green() - q[col].green());
            sum[2] += std::abs(p[col].blue() - q[col].blue());
        }
    }
    // Dividing by the pixel count and 257 turns 16-bit sums into 8-bit levels: if every red
    // differs by 257, the red mean is 1.
    const double count = double(x.width()) * x.height() * 257.0;
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

double combing(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGBX64);
    double sum = 0;
    long count = 0;
    // The first and last rows lack a neighbour and are skipped; an image of fewer than three rows
    // gives 0.
    for (int row = 1; row + 1 < x.height(); ++row) {
        const auto* above = reinterpret_cast<const QRgba64*>(x.constScanLine(row - 1));
        const auto* here = reinterpret_cast<const QRgba64*>(x.constScanLine(row));
        const auto* below = reinterpret_cast<const QRgba64*>(x.constScanLine(row + 1));
        for (int col = 0; col < x.width(); ++col) {
            // Example: rows alternating between 0 and 255 give d = ±255 and an energy of 65025; a
            // flat image gives 0.
            const double d = luma(here[col]) - (luma(above[col]) + luma(below[col])) / 2;
            sum += d * d;
            ++count;
        }
    }
    return count ? sum / count : 0;
}

int distinctLevels(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGBX64);
    QSet<quint16> levels;
    // Only the middle row is sampled. An 8-bit source converted to 16 bits keeps at most 256
    // distinct values, so a higher count means more precision survived.
    const auto* row = reinterpret_cast<const QRgba64*>(x.constScanLine(x.height() / 2));
    for (int col = 0; col < x.width(); ++col)
        levels.insert(row[col].green());
    return int(levels.size());
}

} // namespace kf::test
