#include "media/FrameGenerator.h"
#include "support/Fixtures.h"

#include <QtTest>

using namespace kf;

namespace {
MediaTime frameTime(int index, int rate = 30) {
    return MediaTime(index, rate);
}
} // namespace

class FrameGeneratorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exactFramesOfSortedBatch();
};

void FrameGeneratorTest::exactFramesOfSortedBatch() {
    test::IndexedClip clip;
    clip.encoder = {"-c:v", "libx264", "-g", "120", "-bf", "3"};
    const QString path = test::indexedClip(QStringLiteral("h264-bframes.mp4"), clip);
    QVERIFY(!path.isEmpty());
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    std::vector<MediaTime> times;
    for (int i : {0, 1, 2, 3, 29, 30, 31, 64, 100, 119})
        times.push_back(frameTime(i));
    FrameSequence sequence = generator.images(times);
    for (int i : {0, 1, 2, 3, 29, 30, 31, 64, 100, 119}) {
        const auto result = sequence.next();
        QVERIFY(result);
        QVERIFY2(!result->error, result->error ? qPrintable(result->error->text()) : "");
        QCOMPARE(test::frameIndexOf(result->image), i);
        QCOMPARE(result->actualTime, frameTime(i));
    }
    QVERIFY(!sequence.next());
}

QTEST_GUILESS_MAIN(FrameGeneratorTest)
#include "tst_framegenerator.moc"
