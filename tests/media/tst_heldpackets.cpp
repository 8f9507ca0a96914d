// Which packets read after the first frame past a time a decoder may leave undecoded: only those
// the stream shows to be presented after that frame, with nothing presented earlier still to
// come (decode times never decrease nor pass presentation times).

#include "media/ffmpeg/VideoDecoder.h"

#include <QtTest>

using namespace kf;

Q_DECLARE_METATYPE(kf::HeldPackets)

namespace {
// One frame lasts 10 ticks; the first frame after the time is presented at 100.
constexpr std::int64_t kSuccessor = 100;
} // namespace

class HeldPacketsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void judge_data() {
        QTest::addColumn<qint64>("pts");
        QTest::addColumn<qint64>("dts");
        QTest::addColumn<int>("held");
        QTest::addColumn<HeldPackets>("expected");

        // Closed GOP with two B-frames: the next keyframe (pts 110, dts 90) comes before the
        // frames presented up to the successor are complete; the packet after it decodes at 100.
        QTest::newRow("the frame after the keyframe decodes at the successor")
            << qint64(140) << qint64(100) << 1 << HeldPackets::drop;
        QTest::newRow("a later frame may still decode before it")
            << qint64(140) << qint64(95) << 1 << HeldPackets::readOn;
        // Open GOP: frames presented before the keyframe are decoded after it and refer to it.
        QTest::newRow("a leading frame presented before the successor")
            << qint64(95) << qint64(92) << 1 << HeldPackets::decode;
        QTest::newRow("a frame at the successor's own time")
            << qint64(100) << qint64(94) << 2 << HeldPackets::decode;
        QTest::newRow("no presentation time")
            << qint64(AV_NOPTS_VALUE) << qint64(95) << 1 << HeldPackets::decode;
        QTest::newRow("no decode time")
            << qint64(140) << qint64(AV_NOPTS_VALUE) << 1 << HeldPackets::decode;
        // Beyond what H.264 and HEVC reorder, the stream is not what it claims: decode all.
        QTest::newRow("too many held") << qint64(300) << qint64(99) << 16 << HeldPackets::decode;
    }
    void judge() {
        QFETCH(qint64, pts);
        QFETCH(qint64, dts);
        QFETCH(int, held);
        QFETCH(HeldPackets, expected);
        QCOMPARE(judgeHeldPacket(kSuccessor, pts, dts, std::size_t(held)), expected);
    }
};

QTEST_GUILESS_MAIN(HeldPacketsTest)
#include "tst_heldpackets.moc"
