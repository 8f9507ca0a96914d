#include "media/FrameGenerator.h"
#include "media/MediaError.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kf;

namespace {

std::shared_ptr<const MediaSource::Bytes> contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    return std::make_shared<const MediaSource::Bytes>(data.begin(), data.end());
}

// Long GOPs with B-frames, so that going back needs a seek and going forward decodes on.
QString clip() {
    test::IndexedClip recipe;
    recipe.encoder = {"-c:v", "libx264", "-g", "45", "-bf", "2"};
    return test::indexedClip(QStringLiteral("memory-source.mp4"), recipe);
}

} // namespace

// A medium held in memory is read by the same engine as a file, and reaches nothing beyond its
// own bytes.
class MemorySourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensAsTheFileDoes() {
        const QString path = clip();
        QVERIFY(!path.isEmpty());
        const auto fromFile = MediaAsset::open(std::filesystem::path(path.toStdString()));
        const auto fromMemory = MediaAsset::open(MediaSource::memory(contentsOf(path), "clip.mp4"));
        QCOMPARE(fromMemory->path(), std::filesystem::path("clip.mp4"));
        QCOMPARE(fromMemory->duration(), fromFile->duration());
        QCOMPARE(fromMemory->videoTracks().size(), std::size_t(1));
        QCOMPARE(fromMemory->videoTracks().front().codedSize,
                 fromFile->videoTracks().front().codedSize);
        QCOMPARE(fromMemory->videoTracks().front().nominalFrameRate,
                 fromFile->videoTracks().front().nominalFrameRate);
    }

    // Forward, back to an earlier keyframe, back to the very start (which opens the bytes
    // again) and forward past the middle: every answer is the exact frame.
    void decodesExactFramesInAnyOrder() {
        const QString path = clip();
        QVERIFY(!path.isEmpty());
        FrameGenerator generator(MediaAsset::open(MediaSource::memory(contentsOf(path))));
        for (const int index : {100, 50, 0, 3, 119, 1}) {
            const QImage image = generator.image(MediaTime(index, 30));
            QCOMPARE(test::frameIndexOf(image), index);
        }
    }

    // A playlist names other files; in memory it must not open them, or a crafted input could
    // read any file of the machine.
    void opensNoOtherFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString segment = clip();
        QVERIFY(!segment.isEmpty());
        const QByteArray playlist =
            "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4.0,\nfile:" + QFile::encodeName(segment) +
            "\n#EXT-X-ENDLIST\n";
        const auto bytes =
            std::make_shared<const MediaSource::Bytes>(playlist.begin(), playlist.end());
        try {
            const auto asset = MediaAsset::open(MediaSource::memory(bytes, "list.m3u8"));
            QVERIFY2(asset->videoTracks().empty(), "the playlist's video was read");
        } catch (const MediaError& error) {
            QCOMPARE(error.code(), MediaError::Code::openFailed);
        }
    }

    void stopInterruptsReading() {
        const QString path = clip();
        QVERIFY(!path.isEmpty());
        std::stop_source stop;
        stop.request_stop();
        QVERIFY_THROWS_EXCEPTION(
            CancelledError,
            MediaAsset::open(MediaSource::memory(contentsOf(path)), stop.get_token()));
    }
};

QTEST_GUILESS_MAIN(MemorySourceTest)
#include "tst_memorysource.moc"
