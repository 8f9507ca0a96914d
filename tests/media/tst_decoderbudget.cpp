// How many decoders a batch starts: one per core where the pictures are small, fewer where each
// decoder's pictures are heavy (4K, HDR), never more than a person allows or the plan has runs.

#include "media/DecoderBudget.h"

#include <QtTest>

using namespace kf;

namespace {

// Builds a track with only its size and colour fields set and the rest at defaults, so the rows
// differ only in these.
VideoTrackInfo track(QSize size, const QString& pixelFormat, const QString& transfer = {},
                     const QString& primaries = {}) {
    VideoTrackInfo info;
    info.codedSize = size;
    info.coding.pixelFormat = pixelFormat;
    info.coding.colorTransfer = transfer;
    info.coding.colorPrimaries = primaries;
    return info;
}

const QSize kHd(1920, 1080);
const QSize kUhd(3840, 2160);

} // namespace

// Lets VideoTrackInfo be a QTest data column; the macro must stand outside any namespace, hence
// the full name.
Q_DECLARE_METATYPE(kf::VideoTrackInfo)

class DecoderBudgetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodersFor_data() {
        QTest::addColumn<VideoTrackInfo>("video");
        QTest::addColumn<int>("maximumWidth");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("expected");

        const VideoTrackInfo hd =
            track(kHd, QStringLiteral("yuv420p"), QStringLiteral("bt709"), QStringLiteral("bt709"));
        const VideoTrackInfo uhd = track(kUhd, QStringLiteral("yuv420p"), QStringLiteral("bt709"),
                                         QStringLiteral("bt709"));
        const VideoTrackInfo hdr = track(kUhd, QStringLiteral("yuv420p10le"),
                                         QStringLiteral("smpte2084"), QStringLiteral("bt2020"));
        const VideoTrackInfo hlg = track(kUhd, QStringLiteral("yuv420p10le"),
                                         QStringLiteral("arib-std-b67"), QStringLiteral("bt2020"));

        // Columns in order: track, maximum width (set only in the thumbnail row), bits per sample,
        // runs in the plan, cap set by a person, cores, and expected decoders.
        QTest::newRow("1080p SDR, 2 cores: one per core") << hd << 0 << 8 << 151 << 2 << 2 << 2;
        QTest::newRow("1080p SDR, 16 cores: one per core") << hd << 0 << 8 << 151 << 16 << 16 << 16;
        QTest::newRow("a cap set by a person") << hd << 0 << 8 << 151 << 3 << 16 << 3;
        QTest::newRow("one decoder asked for") << hd << 0 << 8 << 151 << 1 << 16 << 1;
        QTest::newRow("no more than the runs") << hd << 0 << 8 << 3 << 16 << 16 << 3;
        QTest::newRow("a single run") << hd << 0 << 8 << 1 << 16 << 16 << 1;
        // Zero runs still yields one decoder, so the result is never zero.
        QTest::newRow("no runs still gets one") << hd << 0 << 8 << 0 << 16 << 16 << 1;
        // With 8 cores only 4 decoders start, so a 4K picture weighs more than an HD one.
        QTest::newRow("4K SDR: fewer than the cores") << uhd << 0 << 8 << 151 << 8 << 8 << 4;
        QTest::newRow("4K HDR PQ, 2 cores: one") << hdr << 0 << 8 << 6 << 2 << 2 << 1;
        QTest::newRow("4K HDR PQ, 16 cores: one") << hdr << 0 << 8 << 151 << 16 << 16 << 1;
        // Even 16 bits per sample gives one decoder and not zero; the minimum of one holds
        // whatever the cost.
        QTest::newRow("4K HDR PQ in 16 bits: one") << hdr << 0 << 16 << 151 << 2 << 2 << 1;
        QTest::newRow("4K HLG: one") << hlg << 0 << 8 << 151 << 2 << 2 << 1;
        // Small pictures leave only the decoded frames, which two decoders can afford.
        QTest::newRow("4K HDR thumbnails: two") << hdr << 240 << 8 << 151 << 2 << 2 << 2;
        // With no colour data given, the result matches the 2 that the HD SDR row gets on 2 cores.
        QTest::newRow("unknown pixel format counts as 8-bit 4:2:0")
            << track(kHd, QStringLiteral("no-such-format")) << 0 << 8 << 151 << 2 << 2 << 2;
    }
    void decodersFor() {
        QFETCH(VideoTrackInfo, video);
        QFETCH(int, maximumWidth);
        QFETCH(int, bits);
        QFETCH(int, runs);
        QFETCH(int, cap);
        QFETCH(int, cores);
        QFETCH(int, expected);
        // Designated initializers leave every other FrameRequest field at its default.
        const FrameRequest request{.maximumWidth = maximumWidth, .bitsPerSample = bits};
        QCOMPARE(kf::decodersFor(video, request, std::size_t(runs), cap, cores), expected);
    }
};

QTEST_GUILESS_MAIN(DecoderBudgetTest)
#include "tst_decoderbudget.moc"
