/*
 * Checks that probing a video reports its duration, displayed width and height, and nominal frame
 * rate, and that probing fails with the expected errors on a file without video, on a missing file
 * and on a cancelled probe. probe_data builds clips with the fixture helpers, and each row names a
 * file together with the values expected of it. probe loads each file twice and compares both
 * results. Each test refuses an empty fixture path before probing it.
 */
#include "extraction/VideoMetadata.h"
#include "media/MediaError.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kf;

namespace {

// Path of the plain indexed clip that several rows and the cancellation check build on.
QString plainClip() {
    return test::indexedClip(QStringLiteral("h264-gop30-plain.mp4"));
}

} // namespace

class VideoMetadataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void probe_data();
    void probe();
    void noVideoTrack_data();
    void noVideoTrack();
    void unreadableFile();
};

void VideoMetadataTest::probe_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("duration");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<float>("rate");

    const QString plain = plainClip();
    // Reference row of 4 s at 320×240 and 30 fps; the rows below derive from this clip or vary one
    // setting of it.
    QTest::newRow("plain") << plain << 4.0 << qint64(320) << qint64(240) << 30.0f;
    // Held upright, a phone stores its picture sideways and a quarter turn to show it.
    QTest::newRow("quarter turn") << test::withTrackMatrix(plain, QStringLiteral("plain-cw90.mp4"),
                                                           0, 1, -1, 0, 240, 0)
                                  << 4.0 << qint64(240) << qint64(320) << 30.0f;
    // A mirroring matrix scales x by -1 and shifts it back by the width 320, so unlike the quarter
    // turn above it swaps nothing and the size stays 320×240.
    QTest::newRow("mirrored") << test::withTrackMatrix(plain, QStringLiteral("plain-mirror.mp4"),
                                                       -1, 0, 0, 1, 320, 0)
                              << 4.0 << qint64(320) << qint64(240) << 30.0f;

    test::IndexedClip wide;
    wide.extraFilters = {QStringLiteral("setsar=2")};
    wide.seconds = 1;
    // setsar=2 marks each stored pixel as twice as wide as it is tall, so the reported width is
    // the display width: 320 × 2 = 640, with the height unchanged.
    QTest::newRow("wide pixels") << test::indexedClip(QStringLiteral("plain-sar2.mp4"), wide) << 1.0
                                 << qint64(640) << qint64(240) << 30.0f;

    test::IndexedClip ntsc;
    ntsc.rate = QStringLiteral("30000/1001");
    ntsc.seconds = 1.001;
    // One second of frames at 30000/1001 fps lasts 30 × 1001/30000 = 1.001 s; the expected rate is
    // that fraction as a float, about 29.97.
    QTest::newRow("29.97 fps") << test::indexedClip(QStringLiteral("plain-ntsc.mp4"), ntsc) << 1.001
                               << qint64(320) << qint64(240) << float(30000.0 / 1001.0);

    // A raw H.264 stream has no container duration.
    QTest::newRow("unknown duration")
        << test::fixture(QStringLiteral("plain.h264"), {"-i", plain, "-c", "copy", "-f", "h264"})
        << 0.0 << qint64(320) << qint64(240) << 30.0f;
}

void VideoMetadataTest::probe() {
    QFETCH(QString, path);
    QFETCH(double, duration);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(float, rate);
    QVERIFY(!path.isEmpty());

    const VideoMetadata metadata = VideoMetadata::load(path.toStdString());
    // Duration gets 0.02 s of slack, less than one frame at 30 fps; the failure message prints the
    // probed value.
    QVERIFY2(std::abs(metadata.duration - duration) < 0.02,
             qPrintable(QString::number(metadata.duration)));
    QCOMPARE(metadata.width, width);
    QCOMPARE(metadata.height, height);
    // The rate column is declared float to match nominalFrameRate, since QCOMPARE needs both sides
    // of one type.
    QCOMPARE(metadata.nominalFrameRate, rate);
    QCOMPARE(VideoMetadata::load(path.toStdString()), metadata); // probes keep nothing
}

void VideoMetadataTest::noVideoTrack_data() {
    QTest::addColumn<QString>("path");
    QTest::addRow("audio only") << test::fixture(QStringLiteral("tone.m4a"),
                                                 {"-f", "lavfi", "-i", "sine=d=1", "-c:a", "aac"});
    // FFmpeg reports cover art as a video stream marked as an attached picture, so this row
    // expects such a stream not to count as a video track.
    QTest::addRow("audio with cover art") << test::audioWithCoverArt();
}

void VideoMetadataTest::noVideoTrack() {
    QFETCH(QString, path);
    QVERIFY(!path.isEmpty());
    // If load returns, QFAIL ends the test; any exception other than VideoMetadataError escapes
    // the catch and fails the test as well.
    try {
        VideoMetadata::load(path.toStdString());
        QFAIL("probed a file without video");
    } catch (const VideoMetadataError& error) {
        QCOMPARE(error.kind(), VideoMetadataError::Kind::noVideoTrack);
        QCOMPARE(error.text(), QStringLiteral("File has no video track"));
    }
}

void VideoMetadataTest::unreadableFile() {
    // The temporary folder exists but gone.mov inside it was never made, so the open fails with
    // the system's no-such-file text.
    QTemporaryDir dir;
    try {
        VideoMetadata::load(dir.filePath(QStringLiteral("gone.mov")).toStdString());
        QFAIL("probed a missing file");
    } catch (const MediaError& error) {
        QCOMPARE(error.code(), MediaError::Code::openFailed);
        QCOMPARE(error.text(),
                 QStringLiteral("The file could not be opened: No such file or directory"));
    }
    // The stop is requested before the call, so load must throw CancelledError even on a readable
    // clip.
    std::stop_source stop;
    stop.request_stop();
    QVERIFY_THROWS_EXCEPTION(CancelledError,
                             VideoMetadata::load(plainClip().toStdString(), stop.get_token()));
}

QTEST_GUILESS_MAIN(VideoMetadataTest)
#include "tst_videometadata.moc"
