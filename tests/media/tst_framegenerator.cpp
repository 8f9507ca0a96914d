#include "media/DecoderBudget.h"
#include "media/FrameGenerator.h"
#include "support/Fixtures.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTransform>
#include <QtTest>
#include <thread>

using namespace kf;

Q_DECLARE_METATYPE(kf::MediaTime)

namespace {

// What this process has read from files so far, all threads together, as the kernel counts it;
// -1 when it cannot be read.
std::int64_t bytesReadByThisProcess() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// More than this machine's cores, so that the cases with several decoders run them everywhere.
constexpr int kDecoders = 3;

MediaTime at(std::int64_t value, std::int32_t timescale) {
    return MediaTime(value, timescale);
}
MediaTime seconds(double s) {
    return MediaTime::fromSeconds(s, 1000);
}

test::IndexedClip clipWith(QStringList encoder) {
    test::IndexedClip clip;
    clip.encoder = std::move(encoder);
    return clip;
}

// Long GOP with B-frames: exact frames need decoding far past the keyframe, in reorder.
QString bframeClip() {
    return test::indexedClip(QStringLiteral("h264-bframes.mp4"),
                             clipWith({"-c:v", "libx264", "-g", "120", "-bf", "3"}));
}

// Keyframes every second exactly (no scene-cut keyframes), for tolerance tests.
QString keyframeEverySecondClip() {
    return test::indexedClip(QStringLiteral("h264-gop30.mp4"),
                             clipWith({"-c:v", "libx264", "-g", "30", "-keyint_min", "30",
                                       "-sc_threshold", "0", "-bf", "2"}));
}

QString fixtureFor(const QString& name) {
    if (name == QLatin1String("h264"))
        return bframeClip();
    if (name == QLatin1String("h264 gop30"))
        return keyframeEverySecondClip();
    if (name == QLatin1String("h264 coarse")) // quantised hard: the loop filter has work to do
        return test::indexedClip(
            QStringLiteral("h264-qp40.mp4"),
            clipWith({"-c:v", "libx264", "-g", "120", "-bf", "3", "-qp", "40"}));
    if (name == QLatin1String("open GOP") || name == QLatin1String("open GOP TS")) {
        // Fixed B-frames and open GOPs: the frames presented just before each keyframe are
        // decoded after it, from references in the previous GOP.
        const QStringList encoder{
            "-c:v", "libx264", "-x264-params",
            "open-gop=1:keyint=30:min-keyint=30:scenecut=0:b-adapt=0:bframes=3"};
        return test::indexedClip(name == QLatin1String("open GOP") ? "h264-open-gop.mp4"
                                                                   : "h264-open-gop.ts",
                                 clipWith(encoder));
    }
    if (name == QLatin1String("hevc10")) {
        test::IndexedClip clip =
            clipWith({"-c:v", "libx265", "-g", "48", "-x265-params", "log-level=error"});
        clip.pixelFormat = QStringLiteral("yuv420p10le");
        return test::indexedClip(QStringLiteral("hevc10.mp4"), clip);
    }
    if (name == QLatin1String("vp9"))
        return test::indexedClip(QStringLiteral("vp9.webm"),
                                 clipWith({"-c:v", "libvpx-vp9", "-g", "60", "-deadline",
                                           "realtime", "-cpu-used", "8", "-b:v", "1M"}));
    if (name == QLatin1String("ts")) // the muxer starts timestamps at 1.4 s
        return test::indexedClip(QStringLiteral("h264.ts"),
                                 clipWith({"-c:v", "libx264", "-g", "60", "-bf", "2"}));
    if (name == QLatin1String("editlist")) // an edit list skips the first 45 decoded frames
        return test::fixture(QStringLiteral("h264-editlist.mp4"),
                             {"-ss", "1.5", "-i", bframeClip(), "-c", "copy"});
    if (name == QLatin1String("ntsc")) {
        test::IndexedClip clip;
        clip.rate = QStringLiteral("30000/1001");
        return test::indexedClip(QStringLiteral("h264-ntsc.mp4"), clip);
    }
    if (name == QLatin1String("vfr")) { // frames 0–29 at k/30 s, then from 2 s every 0.1 s
        test::IndexedClip clip;
        clip.extraFilters = {QStringLiteral("setpts='if(lt(N,30),N/30,2+(N-30)/10)/TB'")};
        clip.outputOptions = {"-fps_mode", "passthrough"};
        return test::indexedClip(QStringLiteral("h264-vfr.mp4"), clip);
    }
    return {};
}

std::vector<MediaTime> toVector(const QList<MediaTime>& list) {
    return {list.begin(), list.end()};
}

QList<MediaTime> frames(std::initializer_list<int> indices, std::int64_t unit = 1,
                        std::int32_t timescale = 30) {
    QList<MediaTime> times;
    for (int i : indices)
        times << MediaTime(i * unit, timescale);
    return times;
}

// The picture undone by the inverse of a display matrix, for reading its index again.
QImage undone(const QImage& image, double a, double b, double c, double d) {
    return image.transformed(QTransform(a, b, c, d, 0, 0).inverted());
}

} // namespace

class FrameGeneratorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exactFrames_data();
    void exactFrames();
    void videoStartingAfterTheSound();
    void singleImagesBackAndForth();
    void largeImagesKeepTheirOwnPixels();
    void timesPastTheEnd();
    void toleranceTakesKeyframe_data();
    void toleranceTakesKeyframe();
    void maximumWidth_data();
    void maximumWidth();
    void orientation_data();
    void orientation();
    void pixelAspect_data();
    void pixelAspect();
    void colours_data();
    void colours();
    void unreadableFiles_data();
    void unreadableFiles();
    void truncatedAfterHeader();
    void audioWithCoverArt();
    void stopBeforeAndBetweenElements();
    void nearestKeyframes_data();
    void nearestKeyframes();
    void failureInOneRun();
    void nearestStretchesFirst_data();
    void thumbnailsCloseToFullDecoding_data();
    void thumbnailsCloseToFullDecoding();
    void nearestStretchesFirst();
    void stopWhileDecoding_data();
    void stopWhileDecoding();
};

void FrameGeneratorTest::initTestCase() {
    setDecoderLimit(kDecoders);
}

void FrameGeneratorTest::exactFrames_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<MediaTime>>("times");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("decoders");
    QTest::addColumn<bool>("split");

    // Each case runs on one decoder and on several. `split`: the times lie between different
    // keyframes of an indexed file (the default clips have one every 30 frames), so several
    // decoders do serve them at once.
    const auto row = [](const char* name, const QString& fixture, const QList<MediaTime>& times,
                        const QList<int>& expected, bool split) {
        for (const int decoders : {1, kDecoders})
            QTest::addRow("%s, %d decoder%s", name, decoders, decoders == 1 ? "" : "s")
                << fixture << times << expected << decoders << split;
    };
    const QList<int> spread{0, 1, 2, 3, 29, 30, 31, 64, 100, 119};
    row("h264 B-frames, sorted", "h264", frames({0, 1, 2, 3, 29, 30, 31, 64, 100, 119}), spread,
        false);
    row("h264 B-frames, unsorted with repeats", "h264", frames({100, 3, 3, 119, 0, 64, 64, 31}),
        {100, 3, 3, 119, 0, 64, 64, 31}, false);
    // Frames no other frame refers to are skipped on the way to a time, never when they are
    // the nearest one.
    row("h264 B-frames, every frame in a row", "h264",
        frames({40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}),
        {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}, false);
    row("h264 B-frames, just after each frame", "h264",
        {at(1401, 600), at(1421, 600), at(1441, 600), at(1461, 600)}, {70, 71, 72, 73}, false);
    // Where the next time lies past a keyframe, the decoder stops reading once the frames
    // around this time are in, and seeks for the next.
    row("h264 keyframe every second, across keyframes", "h264 gop30",
        frames({10, 44, 45, 89, 90, 91, 119, 20, 21}), {10, 44, 45, 89, 90, 91, 119, 20, 21}, true);
    row("h264 keyframe every second, between frames across keyframes", "h264 gop30",
        {at(589, 600), at(591, 600), at(1209, 600), at(1211, 600), at(1790, 600), at(1791, 600)},
        {29, 30, 60, 61, 89, 90}, true);
    row("h264 keyframe every second, B-frames, every frame around the keyframes", "h264 gop30",
        frames({28, 29, 30, 31, 58, 59, 60, 61, 88, 89, 90, 91}),
        {28, 29, 30, 31, 58, 59, 60, 61, 88, 89, 90, 91}, true);
    // Frame 10 lies at 200/600 s and frame 11 at 220/600 s: the midpoint goes to the earlier.
    row("h264 between frames: nearest, earlier on a tie", "h264",
        {at(209, 600), at(210, 600), at(211, 600), at(52, 150)}, {10, 10, 11, 10}, false);
    row("h264 before the start and at the end", "h264", {at(-5, 1), at(4, 1), at(2390, 600)},
        {0, 119, 119}, false);
    const QList<int> aroundKeyframes{29, 30, 28, 59, 60, 58, 1, 29, 119, 90, 89};
    row("h264 open GOP", "open GOP", frames({29, 30, 28, 59, 60, 58, 1, 29, 119, 90, 89}),
        aroundKeyframes, true);
    row("h264 open GOP, sorted", "open GOP", frames({1, 28, 29, 30, 58, 59, 60, 89, 90, 119}),
        {1, 28, 29, 30, 58, 59, 60, 89, 90, 119}, true);
    // A time nearer to a keyframe than to the frame before it takes the keyframe, decoded on its
    // own; the frames presented just before it are decoded after it, and a tie still goes to them.
    row("h264 open GOP, between frames around the keyframes", "open GOP",
        {at(592, 600), at(1190, 600), at(1194, 600), at(1786, 600)}, {30, 59, 60, 89}, true);
    // Transport streams keep no index: their keyframes are known only by reading, so one
    // decoder serves them.
    row("h264 open GOP in MPEG-TS", "open GOP TS",
        frames({29, 30, 28, 59, 60, 58, 1, 29, 119, 90, 89}), aroundKeyframes, false);
    row("HEVC 10-bit", "hevc10", frames({0, 47, 48, 49, 100, 5}), {0, 47, 48, 49, 100, 5}, true);
    row("VP9 WebM", "vp9", frames({0, 59, 60, 61, 119, 2}), {0, 59, 60, 61, 119, 2}, false);
    row("MPEG-TS with a start offset", "ts", frames({0, 1, 59, 60, 61, 119, 30}),
        {0, 1, 59, 60, 61, 119, 30}, false);
    row("MP4 edit list cutting into a GOP", "editlist", frames({0, 10, 74, 5}), {45, 55, 119, 50},
        false);
    row("29.97 fps", "ntsc", frames({0, 1, 59, 100, 119}, 1001, 30000), {0, 1, 59, 100, 119}, true);
    row("variable frame rate", "vfr",
        {seconds(0.5), seconds(1.0), seconds(1.48), seconds(1.49), seconds(2.1), seconds(10.9),
         seconds(0.2)},
        {15, 29, 29, 30, 31, 119, 6}, true);
}

void FrameGeneratorTest::exactFrames() {
    QFETCH(QString, fixture);
    QFETCH(QList<MediaTime>, times);
    QFETCH(QList<int>, expected);
    QFETCH(int, decoders);
    QFETCH(bool, split);
    const QString path = fixtureFor(fixture);
    QVERIFY(!path.isEmpty());

    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    generator.setMaximumDecoders(decoders);
    FrameSequence sequence = generator.images(toVector(times));
    if (decoders == 1)
        QCOMPARE(sequence.decoderCount(), std::size_t(1));
    else if (split)
        QVERIFY(sequence.decoderCount() > 1);
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto result = sequence.next();
        QVERIFY(result);
        QVERIFY2(!result->error, result->error ? qPrintable(result->error->text()) : "");
        QCOMPARE(result->requestedTime, times[i]);
        QCOMPARE(test::frameIndexOf(result->image), expected[i]);
        QVERIFY(result->actualTime.isNumeric());
    }
    QVERIFY(!sequence.next());
}

void FrameGeneratorTest::videoStartingAfterTheSound() {
    // Time 0 is the container's start, as the player shows it; the picture starts later.
    const QString path =
        test::fixture(QStringLiteral("h264-late-video.ts"),
                      {"-itsoffset", "0.5", "-i", bframeClip(), "-f", "lavfi", "-i", "sine=d=4",
                       "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac"});
    const auto asset = MediaAsset::open(path.toStdString());
    const double start = asset->videoTracks().at(0).startTime.seconds();
    QVERIFY2(start > 0.45 && start < 0.6, qPrintable(QString::number(start)));

    FrameGenerator generator(asset);
    FrameSequence sequence = generator.images(
        {MediaTime::zero(), seconds(start + 10 / 30.0), seconds(start + 119 / 30.0)});
    for (int expected : {0, 10, 119}) {
        const auto result = sequence.next();
        QVERIFY(result && !result->error);
        QCOMPARE(test::frameIndexOf(result->image), expected);
    }
}

void FrameGeneratorTest::singleImagesBackAndForth() {
    FrameGenerator generator(MediaAsset::open(bframeClip().toStdString()));
    for (int index : {90, 10, 11, 119, 0, 60, 59})
        QCOMPARE(test::frameIndexOf(generator.image(at(index, 30))), index);
}

// Images too large for the heap (16-bit 4K: 66 MB) share a few recycled buffers: none may be
// handed out again while an image holds it, and an image must stay whole after its generator has
// gone.
void FrameGeneratorTest::largeImagesKeepTheirOwnPixels() {
    test::IndexedClip uhd;
    uhd.width = 3840;
    uhd.height = 2160;
    uhd.seconds = 0.2;
    uhd.encoder << QStringLiteral("-preset") << QStringLiteral("ultrafast");
    uhd.pixelFormat = QStringLiteral("yuv420p10le");
    const QString clip = test::indexedClip(QStringLiteral("indexed-2160p-10bit.mp4"), uhd);
    QVERIFY(!clip.isEmpty());
    std::vector<QImage> kept;
    {
        FrameGenerator generator(MediaAsset::open(clip.toStdString()));
        generator.setBitsPerSample(16);
        {
            FrameSequence sequence = generator.images({at(0, 30), at(1, 30), at(2, 30)});
            while (auto result = sequence.next()) {
                QVERIFY(!result->error);
                kept.push_back(result->image);
            }
        }
        QCOMPARE(kept.size(), std::size_t(3));
        QCOMPARE(kept.front().depth(), 64);
        kept.push_back(generator.image(at(3, 30))); // while the three are held
        for (int index = 0; index < 4; ++index)
            QCOMPARE(test::frameIndexOf(kept.at(std::size_t(index))), index);
    }
    for (int index = 0; index < 4; ++index)
        QCOMPARE(test::frameIndexOf(kept.at(std::size_t(index))), index);
}

void FrameGeneratorTest::timesPastTheEnd() {
    FrameGenerator generator(MediaAsset::open(bframeClip().toStdString()));
    FrameSequence sequence = generator.images({at(5, 1), at(3, 1), MediaTime::invalid(), at(1, 1)});

    auto result = sequence.next();
    QVERIFY(result && result->error && result->image.isNull());
    QCOMPARE(result->error->code(), MediaError::Code::timeOutOfRange);
    result = sequence.next(); // a failure does not end the batch
    QVERIFY(result && !result->error);
    QCOMPARE(test::frameIndexOf(result->image), 90);
    QCOMPARE(result->actualTime, at(3, 1));
    result = sequence.next();
    QVERIFY(result && result->error);
    result = sequence.next();
    QVERIFY(result && !result->error);
    QCOMPARE(test::frameIndexOf(result->image), 30);
    QVERIFY(!sequence.next());

    QVERIFY_THROWS_EXCEPTION(MediaError, generator.image(at(41, 10)));
}

void FrameGeneratorTest::toleranceTakesKeyframe_data() {
    QTest::addColumn<QList<MediaTime>>("times");
    QTest::addColumn<QList<int>>("keyframes"); // -1: any frame within the tolerance

    // Keyframes at 0, 1, 2 and 3 s; the tolerance is half a second either side.
    QTest::newRow("keyframe inside the window")
        << QList<MediaTime>{seconds(1.2), seconds(2.9), seconds(0.2), seconds(1.7)}
        << QList<int>{30, 90, 0, 60};
    QTest::newRow("no keyframe inside the window")
        << QList<MediaTime>{seconds(3.6), seconds(3.9)} << QList<int>{-1, -1};
}

void FrameGeneratorTest::toleranceTakesKeyframe() {
    QFETCH(QList<MediaTime>, times);
    QFETCH(QList<int>, keyframes);
    FrameGenerator generator(MediaAsset::open(keyframeEverySecondClip().toStdString()));
    generator.setToleranceBefore(seconds(0.5));
    generator.setToleranceAfter(seconds(0.5));
    FrameSequence sequence = generator.images(toVector(times));
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto result = sequence.next();
        QVERIFY(result && !result->error);
        const int index = test::frameIndexOf(result->image);
        if (keyframes[i] >= 0)
            QCOMPARE(index, keyframes[i]);
        QVERIFY2(std::abs(index / 30.0 - times[i].seconds()) <= 0.5 + 1e-9,
                 qPrintable(QString::number(index)));
        QCOMPARE(result->actualTime, at(index, 30));
    }
    QVERIFY(!sequence.next());
}

void FrameGeneratorTest::maximumWidth_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("maximumWidth");
    QTest::addColumn<QSize>("size");
    const QString plain = bframeClip();
    const QString quarterTurn =
        test::withTrackMatrix(plain, QStringLiteral("h264-cw90.mp4"), 0, 1, -1, 0, 240, 0);
    QTest::newRow("full size") << plain << 0 << QSize(320, 240);
    QTest::newRow("narrower") << plain << 160 << QSize(160, 120);
    QTest::newRow("odd width keeps the aspect") << plain << 101 << QSize(101, 76);
    QTest::newRow("wider than the video") << plain << 1000 << QSize(320, 240);
    QTest::newRow("upright width of a turned video") << quarterTurn << 120 << QSize(120, 160);
}

void FrameGeneratorTest::maximumWidth() {
    QFETCH(QString, path);
    QFETCH(int, maximumWidth);
    QFETCH(QSize, size);
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    generator.setMaximumWidth(maximumWidth);
    const QImage image = generator.image(at(7, 30));
    QCOMPARE(image.size(), size);
    const bool turned = image.width() < image.height();
    QCOMPARE(test::frameIndexOf(turned ? undone(image, 0, 1, -1, 0) : image), 7);
}

void FrameGeneratorTest::orientation_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<double>>("matrix"); // a, b, c, d of the stored display matrix
    QTest::addColumn<QSize>("size");

    const QString plain = bframeClip();
    const auto patched = [&](const char* name, double a, double b, double c, double d) {
        const double tx = a < 0 || c < 0 ? (a != 0 ? 320 : 240) : 0;
        const double ty = b < 0 || d < 0 ? (b != 0 ? 320 : 240) : 0;
        return test::withTrackMatrix(plain, QString::fromLatin1(name), a, b, c, d, tx, ty);
    };
    QTest::newRow("upright") << plain << QList<double>{1, 0, 0, 1} << QSize(320, 240);
    // A phone held upright records this: the picture turns a quarter clockwise.
    QTest::newRow("quarter turn clockwise")
        << patched("h264-cw90.mp4", 0, 1, -1, 0) << QList<double>{0, 1, -1, 0} << QSize(240, 320);
    QTest::newRow("half turn") << patched("h264-180.mp4", -1, 0, 0, -1)
                               << QList<double>{-1, 0, 0, -1} << QSize(320, 240);
    QTest::newRow("quarter turn anticlockwise")
        << patched("h264-ccw90.mp4", 0, -1, 1, 0) << QList<double>{0, -1, 1, 0} << QSize(240, 320);
    QTest::newRow("mirrored") << patched("h264-mirror.mp4", -1, 0, 0, 1)
                              << QList<double>{-1, 0, 0, 1} << QSize(320, 240);
    QTest::newRow("upside down mirror")
        << patched("h264-flip.mp4", 1, 0, 0, -1) << QList<double>{1, 0, 0, -1} << QSize(320, 240);
    QTest::newRow("transposed") << patched("h264-transpose.mp4", 0, 1, 1, 0)
                                << QList<double>{0, 1, 1, 0} << QSize(240, 320);
    // ffmpeg 5.1 turns a "rotate" tag into a display matrix turning the picture anticlockwise.
    QTest::newRow("rotate tag") << test::fixture(
                                       QStringLiteral("h264-rotate-tag.mp4"),
                                       {"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=90"})
                                << QList<double>{0, -1, 1, 0} << QSize(240, 320);
}

void FrameGeneratorTest::orientation() {
    QFETCH(QString, path);
    QFETCH(QList<double>, matrix);
    QFETCH(QSize, size);
    QVERIFY(!path.isEmpty());
    const auto asset = MediaAsset::open(path.toStdString());
    QCOMPARE(asset->videoTracks().size(), 1u);
    QCOMPARE(asset->videoTracks()[0].displaySize(), size);

    FrameGenerator generator(asset);
    const QImage image = generator.image(at(21, 30));
    QCOMPARE(image.size(), size);
    const bool upright = matrix == QList<double>{1, 0, 0, 1};
    if (!upright)
        QVERIFY(test::frameIndexOf(image) != 21); // the index reads only when undone
    QCOMPARE(test::frameIndexOf(undone(image, matrix[0], matrix[1], matrix[2], matrix[3])), 21);
}

void FrameGeneratorTest::pixelAspect_data() {
    QTest::addColumn<QString>("sar");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide pixels") << "2/1" << QSize(640, 240);
    QTest::newRow("tall pixels") << "1/2" << QSize(320, 480);
    QTest::newRow("PAL widescreen") << "16/15" << QSize(341, 240);
}

void FrameGeneratorTest::pixelAspect() {
    QFETCH(QString, sar);
    QFETCH(QSize, size);
    test::IndexedClip clip;
    clip.extraFilters = {QStringLiteral("setsar=%1").arg(sar)};
    const QString path = test::indexedClip(
        QStringLiteral("h264-sar-%1.mp4").arg(QString(sar).replace('/', '-')), clip);
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    const QImage image = generator.image(at(33, 30));
    QCOMPARE(image.size(), size);
    QCOMPARE(test::frameIndexOf(image), 33);
}

void FrameGeneratorTest::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QColor>("colour");

    // A solid colour made in RGB and converted by ffmpeg with the stated matrix and range.
    const auto clip = [](const QColor& colour, const QString& size, const QString& matrix,
                         const QString& range, const QString& pixelFormat, QStringList codec,
                         QStringList tags) {
        QStringList args{"-f",
                         "lavfi",
                         "-i",
                         QStringLiteral("color=c=%1:s=%2:d=0.2:r=10").arg(colour.name(), size),
                         "-vf",
                         QStringLiteral("format=gbrp,scale=out_color_matrix=%1:out_range=%2,"
                                        "format=%3")
                             .arg(matrix, range, pixelFormat)};
        return args + codec + tags;
    };
    const QStringList x264{"-c:v", "libx264", "-qp", "0"};
    const QStringList x265{"-c:v", "libx265", "-x265-params", "lossless=1:log-level=error"};
    const QStringList bt709{"-colorspace", "bt709",      "-color_primaries",
                            "bt709",       "-color_trc", "bt709"};
    const QStringList bt601{"-colorspace", "smpte170m",  "-color_primaries",
                            "smpte170m",   "-color_trc", "smpte170m"};
    const QStringList bt2020{"-colorspace", "bt2020nc",   "-color_primaries",
                             "bt2020",      "-color_trc", "bt2020-10"};
    const QStringList limited{"-color_range", "tv"};
    const QStringList full{"-color_range", "pc"};
    const QColor orange(200, 60, 30);
    const QColor sky(40, 150, 220);

    QTest::newRow("BT.709 limited HD")
        << "709-tv.mp4" << clip(orange, "1280x720", "bt709", "tv", "yuv420p", x264, bt709 + limited)
        << orange;
    QTest::newRow("BT.601 limited SD")
        << "601-tv.mp4" << clip(sky, "720x576", "bt601", "tv", "yuv420p", x264, bt601 + limited)
        << sky;
    QTest::newRow("BT.709 full range")
        << "709-pc.mp4" << clip(sky, "1280x720", "bt709", "pc", "yuv420p", x264, bt709 + full)
        << sky;
    QTest::newRow("untagged HD is BT.709")
        << "untagged-hd.mp4" << clip(orange, "1280x720", "bt709", "tv", "yuv420p", x264, {})
        << orange;
    QTest::newRow("untagged SD is BT.601")
        << "untagged-sd.mp4" << clip(orange, "640x480", "bt601", "tv", "yuv420p", x264, {})
        << orange;
    QTest::newRow("BT.709 4:2:2 10-bit")
        << "709-422-10.mp4"
        << clip(sky, "1280x720", "bt709", "tv", "yuv422p10le", x264, bt709 + limited) << sky;
    QTest::newRow("BT.709 4:4:4") << "709-444.mp4"
                                  << clip(orange, "1280x720", "bt709", "tv", "yuv444p", x264,
                                          bt709 + limited)
                                  << orange;
    // The orange's code values taken in BT.2020 primaries are a red beyond sRGB's gamut, which
    // comes out clipped (zimg's own conversion of this file gives 247, 0, 0).
    QTest::newRow("BT.2020 10-bit HEVC")
        << "2020-hevc10.mp4"
        << clip(orange, "1280x720", "bt2020", "tv", "yuv420p10le", x265, bt2020 + limited)
        << QColor(247, 0, 0);
}

void FrameGeneratorTest::colours() {
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QColor, colour);
    const QString path = test::fixture(QStringLiteral("colour-") + name, arguments);
    QVERIFY(!path.isEmpty());
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    const QImage image = generator.image(MediaTime::zero());
    QCOMPARE(image.format(), QImage::Format_RGBX8888);
    QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
    const QColor got = image.pixelColor(image.width() / 2, image.height() / 2);
    const int off =
        std::max({std::abs(got.red() - colour.red()), std::abs(got.green() - colour.green()),
                  std::abs(got.blue() - colour.blue())});
    QVERIFY2(off <= 3,
             qPrintable(QStringLiteral("got %1, want %2").arg(got.name(), colour.name())));
}

void FrameGeneratorTest::unreadableFiles_data() {
    QTest::addColumn<QByteArray>("content"); // empty name: no file at all
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("text");

    QFile mp4(bframeClip());
    QVERIFY(mp4.open(QIODevice::ReadOnly));
    const QByteArray whole = mp4.readAll();
    QTest::newRow("missing") << QByteArray() << false
                             << "The file could not be opened: No such file or directory";
    QTest::newRow("empty") << QByteArray() << true << "";
    QTest::newRow("not media") << QByteArray(4096, 'x') << true << "";
    // The sample table sits at the end of this file, so a cut-off copy has none.
    QTest::newRow("truncated before its index") << whole.left(whole.size() / 2) << true << "";
}

void FrameGeneratorTest::unreadableFiles() {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("video.mp4"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        MediaAsset::open(path.toStdString());
        QFAIL("opened");
    } catch (const MediaError& error) {
        QCOMPARE(error.code(), MediaError::Code::openFailed);
        QVERIFY(error.text().startsWith(QStringLiteral("The file could not ")));
        if (!text.isEmpty())
            QCOMPARE(error.text(), text);
    }
}

void FrameGeneratorTest::truncatedAfterHeader() {
    const QString source =
        test::fixture(QStringLiteral("h264-faststart.mp4"),
                      {"-i", bframeClip(), "-c", "copy", "-movflags", "+faststart"});
    QFile in(source);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.mp4"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(whole.left(whole.size() * 6 / 10));
    out.close();

    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    FrameSequence sequence = generator.images({at(5, 30), at(118, 30), at(6, 30)});
    auto result = sequence.next();
    QVERIFY(result && !result->error);
    QCOMPARE(test::frameIndexOf(result->image), 5);
    result = sequence.next();
    QVERIFY(result);
    if (!result->error) // whatever decodes must be the right frame, never a wrong one
        QCOMPARE(test::frameIndexOf(result->image), 118);
    result = sequence.next();
    QVERIFY(result && !result->error);
    QCOMPARE(test::frameIndexOf(result->image), 6);
}

void FrameGeneratorTest::audioWithCoverArt() {
    const QString path = test::audioWithCoverArt();
    QVERIFY(!path.isEmpty());
    const auto asset = MediaAsset::open(path.toStdString());
    QVERIFY(asset->videoTracks().empty());
    QVERIFY(asset->duration().isNumeric());

    FrameGenerator generator(asset);
    try {
        generator.image(MediaTime::zero());
        QFAIL("a picture came out of an audio file");
    } catch (const MediaError& error) {
        QCOMPARE(error.code(), MediaError::Code::noVideoStream);
        QCOMPARE(error.text(), QStringLiteral("File has no video track"));
    }
}

void FrameGeneratorTest::stopBeforeAndBetweenElements() {
    const auto asset = MediaAsset::open(bframeClip().toStdString());
    std::stop_source before;
    before.request_stop();
    FrameGenerator generator(asset);
    QVERIFY_THROWS_EXCEPTION(CancelledError, generator.image(at(3, 30), before.get_token()));

    std::stop_source between;
    FrameSequence sequence =
        generator.images({at(1, 30), at(2, 30), at(3, 30)}, between.get_token());
    auto result = sequence.next();
    QVERIFY(result && !result->error);
    between.request_stop();
    result = sequence.next();
    QVERIFY(result && result->error);
    QCOMPARE(result->error->code(), MediaError::Code::interrupted);
    QCOMPARE(result->requestedTime, at(2, 30));
    QVERIFY(!sequence.next()); // a stopped batch ends instead of failing every remaining time

    // The generator serves the next request normally.
    QCOMPARE(test::frameIndexOf(generator.image(at(100, 30))), 100);
}

void FrameGeneratorTest::nearestKeyframes_data() {
    QTest::addColumn<double>("reach");
    QTest::addColumn<QList<MediaTime>>("times");
    QTest::addColumn<QList<int>>("expected"); // frame indices; keyframes lie at 0, 30, 60, 90
    QTest::addColumn<QList<bool>>("keyframe");

    QTest::newRow("the nearer keyframe, before or after, the earlier on a tie")
        << 0.5 << frames({27, 42, 45, 48, 100, 3}) << QList<int>{30, 30, 30, 60, 90, 0}
        << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("no keyframe within reach: the exact frame")
        << 0.2 << frames({27, 45, 61, 100, 15}) << QList<int>{30, 45, 60, 100, 15}
        << QList<bool>{true, false, true, false, false};
}

void FrameGeneratorTest::nearestKeyframes() {
    QFETCH(double, reach);
    QFETCH(QList<MediaTime>, times);
    QFETCH(QList<int>, expected);
    QFETCH(QList<bool>, keyframe);

    for (const int decoders : {1, kDecoders}) {
        FrameGenerator generator(MediaAsset::open(keyframeEverySecondClip().toStdString()));
        generator.setMaximumDecoders(decoders);
        generator.setKeyframeReach(seconds(reach));
        FrameSequence sequence = generator.images(toVector(times));
        for (qsizetype i = 0; i < times.size(); ++i) {
            const auto result = sequence.next();
            QVERIFY(result);
            QVERIFY2(!result->error, result->error ? qPrintable(result->error->text()) : "");
            QCOMPARE(test::frameIndexOf(result->image), expected[i]);
            // The frame's own time, whatever was asked.
            QCOMPARE(result->actualTime, at(expected[i], 30));
            QCOMPARE(result->keyframe, keyframe[i]);
        }
        QVERIFY(!sequence.next());
    }
}

void FrameGeneratorTest::failureInOneRun() {
    // Each time lies between keyframes of its own, so each is a run; the time past the end fails
    // in its run alone, and the others still deliver their frames, in the order asked.
    FrameGenerator generator(MediaAsset::open(keyframeEverySecondClip().toStdString()));
    generator.setMaximumDecoders(kDecoders);
    FrameSequence sequence =
        generator.images({at(10, 30), at(10, 1), at(45, 30), at(75, 30), at(100, 30)});
    QVERIFY(sequence.decoderCount() > 1);
    for (const int expected : {10, -1, 45, 75, 100}) {
        const auto result = sequence.next();
        QVERIFY(result);
        if (expected < 0) {
            QVERIFY(result->error && result->image.isNull());
            QCOMPARE(result->error->code(), MediaError::Code::timeOutOfRange);
            QCOMPARE(result->requestedTime, at(10, 1));
        } else {
            QVERIFY2(!result->error, result->error ? qPrintable(result->error->text()) : "");
            QCOMPARE(test::frameIndexOf(result->image), expected);
        }
    }
    QVERIFY(!sequence.next());
}

void FrameGeneratorTest::nearestStretchesFirst_data() {
    QTest::addColumn<int>("decoders");
    QTest::newRow("one decoder") << 1;
    QTest::newRow("several decoders") << kDecoders;
}

// Thumbnails around a place: the stretches between keyframes nearest to it are served first,
// each frame still the exact one for its time, every time once.
void FrameGeneratorTest::nearestStretchesFirst() {
    QFETCH(int, decoders);
    FrameGenerator generator(MediaAsset::open(keyframeEverySecondClip().toStdString()));
    generator.setMaximumDecoders(decoders);
    // Keyframes at frames 0, 30, 60 and 90; the place lies in the third stretch.
    generator.setPriorityTime(at(66, 30));
    const QList<int> asked{5, 10, 35, 40, 65, 70, 95, 100};
    FrameSequence sequence = generator.images(toVector(frames({5, 10, 35, 40, 65, 70, 95, 100})));
    QList<int> served;
    while (const auto result = sequence.next()) {
        QVERIFY2(!result->error, result->error ? qPrintable(result->error->text()) : "");
        const int frame = test::frameIndexOf(result->image);
        QCOMPARE(result->requestedTime, at(frame, 30));
        served << frame;
    }
    QCOMPARE(served.size(), asked.size());
    if (decoders == 1) {
        // Then the stretch ending 0.87 s before it, the one starting 0.97 s after, the farthest.
        QCOMPARE(served, (QList<int>{65, 70, 35, 40, 95, 100, 5, 10}));
        return;
    }
    // Three decoders take the three nearest stretches at once, in whatever order they finish;
    // the farthest waits for one of them.
    QVERIFY(sequence.decoderCount() > 1);
    QVERIFY2(served.front() != 5 && served.front() != 10,
             qPrintable(QString::number(served.front())));
    std::sort(served.begin(), served.end());
    QCOMPARE(served, asked);
}

void FrameGeneratorTest::thumbnailsCloseToFullDecoding_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QList<MediaTime>>("times");
    // Late in long GOPs, where skipping the loop filter has drifted furthest.
    QTest::newRow("h264, GOP of 120") << "h264" << frames({1, 59, 60, 118, 119});
    QTest::newRow("h264 quantised hard") << "h264 coarse" << frames({1, 59, 60, 118, 119});
    QTest::newRow("h264 open GOP") << "open GOP" << frames({29, 30, 59, 89, 119});
    QTest::newRow("HEVC 10-bit") << "hevc10" << frames({0, 47, 95, 119});
    QTest::newRow("VP9") << "vp9" << frames({0, 59, 119});
}

// A thumbnail is the exact frame a full decode gives (same time, same number) and looks like
// it scaled the same way: on average within 1 level of 255 a channel, no pixel off by more than
// 32 (measured: at most 0.18 and 4, on the clip quantised hard).
void FrameGeneratorTest::thumbnailsCloseToFullDecoding() {
    QFETCH(QString, fixture);
    QFETCH(QList<MediaTime>, times);
    const auto asset = MediaAsset::open(fixtureFor(fixture).toStdString());
    FrameGenerator full(asset);
    FrameGenerator small(asset);
    for (FrameGenerator* generator : {&full, &small})
        generator->setMaximumWidth(160);
    small.setForThumbnails(true);
    FrameSequence exact = full.images(toVector(times));
    FrameSequence thumbnails = small.images(toVector(times));
    double worstMean = 0;
    int worstPixel = 0;
    while (const auto expected = exact.next()) {
        const auto thumbnail = thumbnails.next();
        QVERIFY(thumbnail && !thumbnail->error && !expected->error);
        QCOMPARE(thumbnail->actualTime, expected->actualTime);
        QCOMPARE(thumbnail->image.size(), expected->image.size());
        const QImage a = expected->image.convertToFormat(QImage::Format_RGBX8888);
        const QImage b = thumbnail->image.convertToFormat(QImage::Format_RGBX8888);
        std::int64_t sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            const uchar* p = a.constScanLine(y);
            const uchar* q = b.constScanLine(y);
            for (int x = 0; x < a.width() * 4; ++x) {
                if (x % 4 == 3)
                    continue;
                const int difference = std::abs(int(p[x]) - int(q[x]));
                sum += difference;
                worstPixel = std::max(worstPixel, difference);
            }
        }
        worstMean = std::max(worstMean, double(sum) / (a.width() * a.height() * 3));
    }
    QVERIFY(!thumbnails.next());
    qInfo("%s: mean difference at most %.3f levels, largest %d", QTest::currentDataTag(), worstMean,
          worstPixel);
    QVERIFY2(worstMean <= 1.0, qPrintable(QString::number(worstMean)));
    QVERIFY2(worstPixel <= 32, qPrintable(QString::number(worstPixel)));
}

void FrameGeneratorTest::stopWhileDecoding_data() {
    QTest::addColumn<int>("decoders");
    QTest::newRow("one decoder") << 1;
    QTest::newRow("several decoders") << kDecoders;
}

void FrameGeneratorTest::stopWhileDecoding() {
    QFETCH(int, decoders);
    // Two long 1080p GOPs take far longer to decode to their ends than the stop takes to come.
    test::IndexedClip big = clipWith({"-c:v", "libx264", "-preset", "ultrafast", "-g", "300"});
    big.width = 1920;
    big.height = 1080;
    big.seconds = 20;
    const QString path = test::indexedClip(QStringLiteral("h264-1080p-gop300.mp4"), big);
    FrameGenerator generator(MediaAsset::open(path.toStdString()));
    generator.setMaximumDecoders(decoders);
    std::stop_source stop;
    std::optional<FrameSequence> sequence =
        generator.images({at(290, 30), at(299, 30), at(590, 30), at(599, 30)}, stop.get_token());
    QCOMPARE(sequence->decoderCount(), std::size_t(decoders == 1 ? 1 : 2));
    // The stop comes once the decoders have read an eighth of the file: well into the GOPs they
    // must decode, and far from their ends, however fast or busy the machine.
    const std::int64_t size = QFileInfo(path).size();
    const std::int64_t before = bytesReadByThisProcess();
    QVERIFY(before >= 0);
    std::atomic<std::int64_t> readAtStop{-1};
    std::jthread stopper([&](std::stop_token finished) {
        // Reached or not (the run may end first), the stop comes now.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                return finished.stop_requested() || bytesReadByThisProcess() - before >= size / 8;
            },
            120'000));
        readAtStop = bytesReadByThisProcess();
        stop.request_stop();
    });
    const auto result = sequence->next();
    QVERIFY(result);
    if (!result->error)
        QSKIP("the machine decoded the whole GOP before the stop came");
    QCOMPARE(result->error->code(), MediaError::Code::interrupted);
    QVERIFY(!sequence->next());
    // Every decoder stopped: dropping the sequence waits for them, and they read on no further
    // than the buffers they held.
    sequence.reset();
    stopper.join();
    QVERIFY(bytesReadByThisProcess() - readAtStop < size / 4);
}

QTEST_GUILESS_MAIN(FrameGeneratorTest)
#include "tst_framegenerator.moc"
