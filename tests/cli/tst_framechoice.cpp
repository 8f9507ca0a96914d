// Scenes, "sharpest nearby" and "skip near-duplicates" through the real program: the shot list,
// the frame each still holds, and what is skipped.

#include "RunProgram.h"
#include "support/Fixtures.h"
#include "support/ShotClips.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using kf::test::ProgramRun;
using kf::test::runProgram;

namespace {

std::vector<QJsonObject> jsonLines(const QString& text) {
    std::vector<QJsonObject> objects;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        objects.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
    return objects;
}

// The export's result event.
QJsonObject resultOf(const ProgramRun& run) {
    for (const QJsonObject& event : jsonLines(run.out))
        if (event["event"].toString() == QLatin1String("result"))
            return event;
    return {};
}

// Every written file holds the frame its name and its record say; returns those frames.
std::vector<int> verifiedFrames(const QJsonObject& result, QRect indexArea = {}) {
    std::vector<int> frames;
    for (const QJsonValue& value : result["files"].toArray()) {
        const QJsonObject file = value.toObject();
        QImage image(file["file"].toString());
        if (!indexArea.isNull())
            image = image.copy(indexArea);
        const int frame = file["frame"].toInt();
        if (kf::test::frameIndexOf(image) != frame ||
            QFileInfo(file["file"].toString()).completeBaseName().toInt() != frame)
            return {};
        frames.push_back(frame);
    }
    return frames;
}

// An indexed clip, 30 fps, 4 s, every frame blurred but frame 50 (1.667 s).
QString oneSharpFrameClip() {
    kf::test::IndexedClip clip;
    clip.extraFilters = {QStringLiteral("boxblur=4:1:enable='not(eq(n,50))'")};
    return kf::test::indexedClip(QStringLiteral("one-sharp-frame.mp4"), clip);
}

// An indexed clip, 30 fps, 4 s, with a keyframe every second exactly.
QString keyframeEverySecondClip() {
    kf::test::IndexedClip clip;
    clip.encoder = QStringList{"-c:v", "libx264",       "-g", "30",  "-keyint_min",
                               "30",   "-sc_threshold", "0",  "-bf", "2"};
    return kf::test::indexedClip(QStringLiteral("keyframe-every-second.mp4"), clip);
}

} // namespace

class FrameChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!kf::test::sixShotsClip().isEmpty());
        QVERIFY(!kf::test::indexedShotsClip().isEmpty());
        QVERIFY(!kf::test::stillWithGrainClip().isEmpty());
        QVERIFY(!oneSharpFrameClip().isEmpty());
        QVERIFY(!keyframeEverySecondClip().isEmpty());
    }

    // Every 0.9 s, each time takes the keyframe within 0.45 s of it (frames 0, 30, 60, 90), and
    // 3.6 s, with none that near, its exact frame; each file is named by its frame's own time.
    void takesNearestKeyframes() {
        QTemporaryDir out;
        const ProgramRun run =
            runProgram({"export", "--every", "0.9", "--keyframes", "-o", out.path(), "--pattern",
                        "{frame}", "--json", keyframeEverySecondClip()});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = resultOf(run);
        QCOMPARE(verifiedFrames(result), (std::vector<int>{0, 30, 60, 90, 108}));
        QCOMPARE(result["keyframes"].toInt(), 4);
        QVERIFY2(result["status"].toString().contains(QStringLiteral(", 4 of them keyframes")),
                 qPrintable(result["status"].toString()));
    }

    void listsShots() {
        const ProgramRun json = runProgram({"scenes", "--json", kf::test::sixShotsClip()});
        QCOMPARE(json.exitCode, 0);
        const std::vector<QJsonObject> lines = jsonLines(json.out);
        QCOMPARE(lines.size(), std::size_t(1));
        const QJsonArray shots = lines[0]["shots"].toArray();
        QVERIFY(shots.size() == 5 || shots.size() == 6);
        const QList<int> frames{0, 50, 100, 150, 200};
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(shots[i].toObject()["frame"].toInt(), frames[i]);
            QCOMPARE(shots[i].toObject()["start"].toDouble(), frames[i] / 25.0);
        }
        QCOMPARE(shots[1].toObject()["timecode"].toString(), QStringLiteral("00:00:02:00"));

        // The markers: a header, then one line per shot with the same starts.
        const ProgramRun csv = runProgram({"scenes", "--csv", kf::test::sixShotsClip()});
        QCOMPARE(csv.exitCode, 0);
        const QStringList rows = csv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), shots.size() + 1);
        QVERIFY(rows[0].startsWith(QLatin1String("Video,Name,Start Timecode")));
        QVERIFY2(rows[2].contains(QLatin1String(",Shot 2,00:00:02:00,2.000000,50,")),
                 qPrintable(rows[2]));

        const ProgramRun wrong = runProgram({"scenes", "--sensitivity", "2", "x.mp4"});
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(wrong.err.contains(QLatin1String("--sensitivity takes a number from 0 to 1")));
    }

    // One still per shot, each the frame its name and record say: for the second shot the one
    // sharp frame of its first second. The dry run names the same frames.
    void exportsOneStillPerShot() {
        QTemporaryDir out;
        const QStringList common{"export",    "--scenes", "-o",     out.path(),
                                 "--pattern", "{frame}",  "--json", kf::test::indexedShotsClip()};
        const ProgramRun dry = runProgram(common + QStringList{"--dry-run"});
        QCOMPARE(dry.exitCode, 0);
        QStringList planned;
        for (const QJsonObject& event : jsonLines(dry.out))
            if (event["event"].toString() == QLatin1String("planned"))
                planned << QFileInfo(event["file"].toString()).fileName();
        QVERIFY(QDir(out.path()).isEmpty());

        const ProgramRun run = runProgram(common);
        QCOMPARE(run.exitCode, 0);
        const std::vector<int> frames = verifiedFrames(resultOf(run), QRect(0, 0, 160, 120));
        QCOMPARE(frames.size(), std::size_t(2));
        QVERIFY(frames[0] < 25); // the first second of the first shot
        QCOMPARE(frames[1], 51);
        QCOMPARE(planned, QDir(out.path()).entryList(QDir::Files, QDir::Name));
    }

    // The sharpest frame within half a second of 1.5 s is frame 50; every still is the frame
    // its name says, and never one frame twice.
    void takesTheSharpestNearby() {
        QTemporaryDir out;
        const ProgramRun run =
            runProgram({"export", "--every", "1.5", "--sharpest", "-o", out.path(), "--pattern",
                        "{frame}", "--json", oneSharpFrameClip()});
        QCOMPARE(run.exitCode, 0);
        const std::vector<int> frames = verifiedFrames(resultOf(run));
        QCOMPARE(frames.size(), std::size_t(3));
        QCOMPARE(frames[1], 50);
        QVERIFY(frames[0] <= 15 && frames[2] >= 75);

        // A window wider than half the interval is held to it: at 0.2 s apart, frame 50 can
        // only be taken for the time 1.6 s, and each still keeps to its own tenth of a second.
        QTemporaryDir narrow;
        const ProgramRun close =
            runProgram({"export", "--every", "0.2", "--sharpest", "5", "-o", narrow.path(),
                        "--pattern", "{frame}", "--json", oneSharpFrameClip()});
        QCOMPARE(close.exitCode, 0);
        const std::vector<int> near = verifiedFrames(resultOf(close));
        // 4.0 s, the end of the last frame, may be a planned time too.
        QVERIFY(near.size() == 20 || near.size() == 21);
        for (std::size_t i = 0; i < near.size(); ++i)
            QVERIFY2(std::abs(near[i] - int(i) * 6) <= 3, qPrintable(QString::number(near[i])));
        QCOMPARE(near[8], 50);
    }

    void skipsNearDuplicates() {
        // One picture throughout: the first still is written, the other five skipped.
        QTemporaryDir still;
        const ProgramRun same = runProgram({"export", "--every", "1", "--skip-similar", "-o",
                                            still.path(), kf::test::stillWithGrainClip()});
        QCOMPARE(same.exitCode, 0);
        QVERIFY2(
            same.out.contains(QStringLiteral("Done \u2014 wrote 1 PNG, skipped 5 near-duplicates")),
            qPrintable(same.out));
        QCOMPARE(QDir(still.path()).entryList(QDir::Files).size(), 1);

        QTemporaryDir stillJson;
        const QJsonObject result =
            resultOf(runProgram({"export", "--every", "1", "--skip-similar", "-o", stillJson.path(),
                                 "--json", kf::test::stillWithGrainClip()}));
        const QJsonArray skipped = result["skipped"].toArray();
        QCOMPARE(skipped.size(), 5);
        for (int i = 0; i < skipped.size(); ++i)
            QCOMPARE(skipped[i].toObject()["time"].toDouble(), double(i + 1));

        // A picture of its own every two seconds: nothing is skipped, the pan included.
        QTemporaryDir distinct;
        const ProgramRun different =
            runProgram({"export", "--every", "2", "--skip-similar", "-o", distinct.path(), "--json",
                        kf::test::sixShotsClip()});
        QCOMPARE(different.exitCode, 0);
        const QJsonObject all = resultOf(different);
        QCOMPARE(all["skipped"].toArray().size(), 0);
        QVERIFY(all["total"].toInt() >= 6);
        QCOMPARE(QDir(distinct.path()).entryList(QDir::Files).size(), all["total"].toInt());
    }

    void refusesWhatDoesNotGoTogether_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("two modes") << QStringList{"--scenes", "--every", "2"}
                                   << QStringLiteral("Choose one of --every, --every-frames, --at "
                                                     "and --scenes.");
        QTest::newRow("sharpest at given times")
            << QStringList{"--at", "1", "--sharpest"} << QStringLiteral("--sharpest goes with");
        QTest::newRow("keyframes at given times")
            << QStringList{"--at", "1", "--keyframes"} << QStringLiteral("--keyframes goes with");
        QTest::newRow("keyframes and the sharpest")
            << QStringList{"--every", "1", "--sharpest", "--keyframes"}
            << QStringLiteral("--keyframes and --sharpest choose frames in different ways");
        QTest::newRow("minimum shot alone")
            << QStringList{"--min-shot", "2"} << QStringLiteral("--min-shot goes with --scenes.");
        QTest::newRow("sensitivity out of range")
            << QStringList{"--scenes", "1.5"}
            << QStringLiteral("--scenes takes a number from 0 to 1, not “1.5”.");
        QTest::newRow("distance out of range")
            << QStringList{"--skip-similar", "65"}
            << QStringLiteral("--skip-similar takes a whole number from 0 to 64");
    }

    void refusesWhatDoesNotGoTogether() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const ProgramRun run = runProgram(QStringList{"export", "-o", QDir::tempPath()} + options +
                                          QStringList{"x.mp4"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(FrameChoiceTest)
#include "tst_framechoice.moc"
