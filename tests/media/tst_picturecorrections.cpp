// Frames that need more than a YUV matrix: HDR and wide-gamut video must look like the ffmpeg
// program's own HDR-to-SDR rendering, interlaced video must not show combing, and deep video
// must keep its precision when asked.

#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"
#include "media/MediaTime.h"
#include "support/Fixtures.h"
#include "support/PictureFixtures.h"

#include <QtTest>

using namespace kf;
using namespace kf::test;

namespace {

// The ffmpeg program's HDR-to-SDR pipeline: zimg linearises with HDR reference white (203
// cd/m²) as SDR white, the tonemap filter maps the highlights down from the peak (both clips
// peak at 1000 cd/m²: the PQ one says so in its metadata, HLG's nominal peak is that), zimg
// maps the primaries and applies the SDR transfer. zimg writes planar RGB itself: swscale,
// asked for packed RGB from a frame still tagged with a YUV matrix, would mix the channels.
const QString kToneMapped =
    QStringLiteral("zscale=t=linear:npl=203,format=gbrpf32le,zscale=p=bt709,"
                   "tonemap=tonemap=hable:desat=0:peak=%1,zscale=t=bt709:r=full,"
                   "format=gbrp16le,format=rgb48le")
        .arg(1000.0 / 203);
const QString kGamutMapped =
    QStringLiteral("zscale=p=bt709:t=bt709:r=full,format=gbrp16le,format=rgb48le");
// What a converter that only knows the YUV matrix makes of the same frame.
const QString kMatrixOnly =
    QStringLiteral("scale=in_color_matrix=bt2020:in_range=tv:flags=bicubic,format=rgb48le");

// In 8-bit levels, per channel, averaged over the picture. Rounding, dithering and bicubic
// chroma differ a little between the two pipelines; a missing tone or gamut map is off by far
// more (see matrixOnlyIsFarOff below for the figures).
constexpr double kTolerance = 2.0;

QImage frameAt(const QString& path, double seconds, int maximumWidth = 0, int bits = 8,
               double tolerance = 0) {
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    generator.setToleranceBefore(MediaTime::fromSeconds(tolerance));
    generator.setToleranceAfter(MediaTime::fromSeconds(tolerance));
    generator.setMaximumWidth(maximumWidth);
    generator.setBitsPerSample(bits);
    return generator.image(MediaTime::fromSeconds(seconds));
}

QString describe(const std::array<double, 3>& d) {
    return QStringLiteral("R %1, G %2, B %3").arg(d[0]).arg(d[1]).arg(d[2]);
}

double worst(const std::array<double, 3>& d) {
    return std::max({d[0], d[1], d[2]});
}

} // namespace

class PictureCorrectionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesTheFfmpegRendering_data() {
        QTest::addColumn<int>("transfer");
        QTest::addColumn<QString>("reference");
        QTest::newRow("PQ with metadata") << int(Bt2020Transfer::pq) << kToneMapped;
        QTest::newRow("HLG") << int(Bt2020Transfer::hlg) << kToneMapped;
        QTest::newRow("BT.2020 SDR") << int(Bt2020Transfer::sdr) << kGamutMapped;
    }
    void matchesTheFfmpegRendering() {
        QFETCH(int, transfer);
        QFETCH(QString, reference);
        const QString clip = bt2020BarsClip(Bt2020Transfer(transfer));
        QVERIFY(!clip.isEmpty());
        const QImage expected = ffmpegFrame(clip, 0.4, reference);
        QVERIFY(!expected.isNull());

        const QImage still = frameAt(clip, 0.4);
        QCOMPARE(still.size(), expected.size());
        const auto difference = meanAbsoluteDifference(still, expected);
        QVERIFY2(worst(difference) < kTolerance, qPrintable(describe(difference)));

        // A 16-bit still of the same frame is the same picture, without the 8-bit rounding.
        const QImage deep = frameAt(clip, 0.4, 0, 16);
        QCOMPARE(deep.depth(), 64);
        const auto deepDifference = meanAbsoluteDifference(deep, expected);
        QVERIFY2(worst(deepDifference) < kTolerance, qPrintable(describe(deepDifference)));

        // Thumbnails take the same path, scaled in it.
        const QImage thumbnail = frameAt(clip, 0.4, 240);
        QCOMPARE(thumbnail.width(), 240);
        const QImage smallExpected =
            expected.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const auto thumbnailDifference = meanAbsoluteDifference(thumbnail, smallExpected);
        QVERIFY2(worst(thumbnailDifference) < 2 * kTolerance,
                 qPrintable(describe(thumbnailDifference)));
    }

    // The tolerance above is only worth something if the fault it guards against fails it.
    void matrixOnlyIsFarOff_data() {
        QTest::addColumn<int>("transfer");
        QTest::addColumn<QString>("reference");
        QTest::newRow("PQ") << int(Bt2020Transfer::pq) << kToneMapped;
        QTest::newRow("HLG") << int(Bt2020Transfer::hlg) << kToneMapped;
        QTest::newRow("BT.2020 SDR") << int(Bt2020Transfer::sdr) << kGamutMapped;
    }
    void matrixOnlyIsFarOff() {
        QFETCH(int, transfer);
        QFETCH(QString, reference);
        const QString clip = bt2020BarsClip(Bt2020Transfer(transfer));
        const QImage expected = ffmpegFrame(clip, 0.4, reference);
        const QImage naive = ffmpegFrame(clip, 0.4, kMatrixOnly);
        QVERIFY(!expected.isNull() && !naive.isNull());
        // The colour bars, where the primaries show most.
        const QRect bars(0, 0, expected.width(), expected.height() / 2);
        const auto difference = meanAbsoluteDifference(naive.copy(bars), expected.copy(bars));
        qInfo("matrix-only conversion against the reference: %s", qPrintable(describe(difference)));
        QVERIFY2(worst(difference) > 2.5 * kTolerance, qPrintable(describe(difference)));
    }

    void interlacedFramesShowNoCombing_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("maximumWidth");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("frame 13") << 13 << 0 << 0.0;
        QTest::newRow("frame 37") << 37 << 0 << 0.0;
        QTest::newRow("first frame") << 0 << 0 << 0.0;
        QTest::newRow("last frame") << 49 << 0 << 0.0;
        QTest::newRow("thumbnail") << 25 << 160 << 0.0;
        // A keyframe inside the tolerance is decoded on its own, without neighbours.
        QTest::newRow("keyframe thumbnail") << 0 << 160 << 0.2;
    }
    void interlacedFramesShowNoCombing() {
        QFETCH(int, frame);
        QFETCH(int, maximumWidth);
        QFETCH(double, tolerance);
        const QString clip = interlacedMotionClip();
        QVERIFY(!clip.isEmpty());
        // Picked from the whole clip, so that ffmpeg's bwdif sees both neighbours of the frame.
        const QString pick = QStringLiteral("select=eq(n\\,%1),format=rgb48le").arg(frame);
        const QImage woven = ffmpegFrame(clip, 0, pick);
        const QImage deinterlaced =
            ffmpegFrame(clip, 0, QStringLiteral("bwdif=mode=send_frame:deint=all,") + pick);
        const double seconds = frame / 25.0;
        QVERIFY(!woven.isNull() && !deinterlaced.isNull());
        const double combed = combing(woven);
        QVERIFY2(combed > 50, qPrintable(QString::number(combed)));

        const QImage still = frameAt(clip, seconds, maximumWidth, 8, tolerance);
        QCOMPARE(still.size(), maximumWidth ? QSize(160, 120) : woven.size());
        const auto scaled = [&](const QImage& image) {
            return maximumWidth
                       ? image.scaled(still.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : image;
        };
        if (!maximumWidth) {
            const double left = combing(still);
            qInfo("combing: %.1f woven, %.2f in our still", combed, left);
            QVERIFY2(left < combed / 5, qPrintable(QString::number(left)));
        }
        // The picture is the one the ffmpeg program's bwdif makes, which sees both neighbours:
        // the bar where the first field shows it, as bright as before. Scaled down, combing
        // would show as a second, fainter bar.
        const auto difference = meanAbsoluteDifference(still, scaled(deinterlaced));
        QVERIFY2(worst(difference) < 4, qPrintable(describe(difference)));
        const auto wovenDifference = meanAbsoluteDifference(scaled(woven), scaled(deinterlaced));
        QVERIFY2(worst(wovenDifference) > 8, qPrintable(describe(wovenDifference)));
    }

    void progressiveVideoIsUntouched() {
        // A progressive clip with sharp horizontal lines keeps them all: nothing blends rows.
        IndexedClip options;
        options.extraFilters << QStringLiteral("drawgrid=w=iw:h=2:t=1:c=white");
        const QString clip = indexedClip(QStringLiteral("progressive-lines.mp4"), options);
        QVERIFY(!clip.isEmpty());
        const QImage still = frameAt(clip, 1.0);
        const QImage expected = ffmpegFrame(
            clip, 1.0,
            QStringLiteral("scale=flags=bicubic+full_chroma_int+full_chroma_inp,format=rgb48le"));
        const auto difference = meanAbsoluteDifference(still, expected);
        QVERIFY2(worst(difference) < 1.5, qPrintable(describe(difference)));
        QVERIFY(combing(still) > 1000);
    }

    void deepSourcesKeepTheirSteps() {
        const QString clip = tenBitRampClip();
        QVERIFY(!clip.isEmpty());
        const QImage deep = frameAt(clip, 0.5, 0, 16);
        QCOMPARE(deep.format(), QImage::Format_RGBX64);
        const int deepLevels = distinctLevels(deep);
        QVERIFY2(deepLevels > 600, qPrintable(QString::number(deepLevels)));

        const QImage shallow = frameAt(clip, 0.5);
        QCOMPARE(shallow.format(), QImage::Format_RGBX8888);
        QVERIFY(distinctLevels(shallow) <= 256);

        // An 8-bit source has nothing more to give: it stays 8-bit.
        const QString eightBit = indexedClip(QStringLiteral("eight-bit.mp4"));
        QCOMPARE(frameAt(eightBit, 0.5, 0, 16).format(), QImage::Format_RGBX8888);
    }
};

QTEST_GUILESS_MAIN(PictureCorrectionsTest)
#include "tst_picturecorrections.moc"
