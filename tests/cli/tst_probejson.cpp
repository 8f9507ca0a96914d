// `probe --json` tells a script what it needs to plan work on a video.

#include "RunProgram.h"
#include "support/Fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using kf::test::runProgram;

// Runs `probe --json` on generated fixture videos and checks the parsed JSON against each row's
// expected fields, then checks that the full set of keys is present.
class ProbeJsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a video path with a partial JSON object, and only the keys it lists are
    // compared, so a row names just the fields it is about.
    void describesTheCoding_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QJsonObject>("expected");

        // A 2-second clip whose expected frameCount is 60, so the fixture runs at 60 / 2 = 30
        // frames per second.
        kf::test::IndexedClip plain;
        plain.seconds = 2;
        const QString plainClip = kf::test::indexedClip(QStringLiteral("probe-plain.mp4"), plain);
        QTest::newRow("plain") << plainClip
                               << QJsonObject{{"codec", "h264"},   {"pixelFormat", "yuv420p"},
                                              {"frameCount", 60},  {"width", 320},
                                              {"height", 240},     {"rotation", 0},
                                              {"mirrored", false}, {"interlaced", false},
                                              {"hdr", false}};

        // The matrix given to withTrackMatrix is expected to read as a 90° turn, so the reported
        // width and height swap to 240 and 320.
        QTest::newRow("quarter turn")
            << kf::test::withTrackMatrix(plainClip, QStringLiteral("probe-cw90.mp4"), 0, 1, -1, 0,
                                         240, 0)
            << QJsonObject{{"rotation", 90}, {"mirrored", false}, {"width", 240}, {"height", 320}};
        // A horizontal flip is expected as mirrored true with rotation 0, not folded into a turn.
        QTest::newRow("mirrored") << kf::test::withTrackMatrix(plainClip,
                                                               QStringLiteral("probe-mirror.mp4"),
                                                               -1, 0, 0, 1, 320, 0)
                                  << QJsonObject{{"rotation", 0}, {"mirrored", true}};

        // Copies plain so only the 10-bit pixel format and the colour tags differ; PQ transfer
        // with bt2020 is the case expected to report hdr true.
        kf::test::IndexedClip hdr = plain;
        hdr.pixelFormat = QStringLiteral("yuv420p10le");
        hdr.outputOptions = QStringList{"-color_primaries", "bt2020",   "-color_trc",   "smpte2084",
                                        "-colorspace",      "bt2020nc", "-color_range", "tv"};
        QTest::newRow("PQ") << kf::test::indexedClip(QStringLiteral("probe-pq.mp4"), hdr)
                            << QJsonObject{
                                   {"pixelFormat", "yuv420p10le"}, {"colorPrimaries", "bt2020"},
                                   {"colorTransfer", "smpte2084"}, {"colorMatrix", "bt2020nc"},
                                   {"colorRange", "tv"},           {"hdr", true}};

        // Copies plain and asks the encoder for interlaced coding, top field first; the row also
        // expects hdr to stay false.
        kf::test::IndexedClip interlaced = plain;
        interlaced.outputOptions = QStringList{"-flags", "+ildct+ilme", "-top", "1"};
        QTest::newRow("interlaced")
            << kf::test::indexedClip(QStringLiteral("probe-interlaced.mp4"), interlaced)
            << QJsonObject{{"interlaced", true}, {"hdr", false}};

        // Matroska states no frame count; the probe does not guess one.
        QTest::newRow("no stated frame count")
            << kf::test::fixture(QStringLiteral("probe-plain.mkv"), {"-i", plainClip, "-c", "copy"})
            << QJsonObject{{"frameCount", QJsonValue::Null}, {"codec", "h264"}};
    }
    // Each row's video is probed once, and a non-zero exit ends the row before any field is read.
    void describesTheCoding() {
        QFETCH(QString, video);
        QFETCH(QJsonObject, expected);
        QVERIFY(!video.isEmpty());
        const kf::test::ProgramRun run = runProgram({"probe", "--json", video});
        QCOMPARE(run.exitCode, 0);
        // Output that is not a JSON object parses to an empty object, so every expected key then
        // fails with the whole output in the message.
        const QJsonObject info = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // QJsonValue equality is strict: a missing key reads as undefined, not null, so the
        // Matroska row needs frameCount present and null.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(info.value(it.key()) == it.value(),
                     qPrintable(it.key() + QLatin1String(" in ") + run.out));
        // Every field is there for every video, null when the file does not say.
        for (const char* key :
             {"duration", "nominalFrameRate", "frameCount", "codec", "pixelFormat",
              "colorPrimaries", "colorTransfer", "colorMatrix", "colorRange"})
            QVERIFY2(info.contains(QLatin1String(key)), key);
    }
};

QTEST_GUILESS_MAIN(ProbeJsonTest)
#include "tst_probejson.moc"
