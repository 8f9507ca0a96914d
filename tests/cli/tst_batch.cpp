// Many videos at once, dry runs and the recipe for many machines, through the real program.

#include "RunProgram.h"
#include "extraction/ExportManifest.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using kf::test::ProgramOptions;
using kf::test::ProgramRun;
using kf::test::runProgram;

namespace {

// Makes, through the fixture, an indexed clip named after its length: clipOf(3) gives
// "batch-3s.mp4". initTestCase treats an empty path as failure.
QString clipOf(double seconds) {
    kf::test::IndexedClip options;
    options.seconds = seconds;
    return kf::test::indexedClip(QStringLiteral("batch-%1s.mp4").arg(seconds), options);
}

// Everything in the folder but the export's manifest.
QStringList files(const QString& folder) {
    // Hidden files are included, so stray dot files count as well. The names are sorted, so two
    // listings of the same folder compare equal with QCOMPARE.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeAll(QLatin1String(kf::ExportManifest::fileName));
    return names;
}

QString copyInto(const QString& source, const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + name;
    // Returns an empty string when the copy fails, for example because the target already exists,
    // since QFile::copy does not overwrite.
    return QFile::copy(source, target) ? target : QString();
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // True only if the file opened and every byte of `text` was written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns one JSON document per non-empty line into objects. A line that is not a JSON object
// becomes an empty QJsonObject rather than failing.
std::vector<QJsonObject> jsonLines(const QString& text) {
    std::vector<QJsonObject> objects;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        objects.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
    return objects;
}

// The frames of one video's result event (paths relative to `folder`), in the order written,
// each holding the frame that was asked for: one every second of a 30 fps clip `seconds` long,
// whose end time is answered by its last frame.
void verifyEverySecond(const QJsonObject& result, int seconds, const QString& folder = {}) {
    // There is one still per whole second from 0 to `seconds` inclusive. For seconds = 3, i runs
    // 0..3 and the expected frames are 0, 30, 60 and min(90, 89) = 89, the last frame.
    const QJsonArray written = result["written"].toArray();
    QCOMPARE(written.size(), seconds + 1);
    for (int i = 0; i < written.size(); ++i) {
        // Relative paths resolve against `folder`. With the default empty folder, QDir resolves
        // them against the current directory.
        const QString path = QDir(folder).absoluteFilePath(written[i].toString());
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(kf::test::frameIndexOf(image), std::min(i * 30, seconds * 30 - 1));
    }
}

// The process of the program that exports `video`, or 0.
pid_t programRunningOn(const QString& video) {
    // Only the file name of the program is compared, because /proc may show the program by a
    // different path than the macro.
    const QString program = QFileInfo(QStringLiteral(KF_EXECUTABLE)).fileName();
    // Scans the numeric entries of /proc, one per running process, so this helper works on Linux
    // only.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t pid = entry.toInt(&isProcess);
        if (!isProcess)
            continue;
        // cmdline separates arguments with NUL bytes. A size above one requires at least one
        // argument besides the program.
        const QList<QByteArray> arguments = readAll("/proc/" + entry + "/cmdline").split('\0');
        // The video must appear as a whole argument, encoded the way QFile encodes file names, so
        // a path that merely contains it does not match.
        if (arguments.size() > 1 &&
            QFileInfo(QString::fromLocal8Bit(arguments[0])).fileName() == program &&
            arguments.contains(QFile::encodeName(video)))
            return pid;
    }
    return 0;
}

} // namespace

class BatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both clips are made once before any test. If one cannot be made, the whole run stops here.
    void initTestCase() {
        QVERIFY(!clipOf(2).isEmpty());
        QVERIFY(!clipOf(3).isEmpty());
    }

    // The plan takes the names the folder holds now into account, writes nothing, and is what
    // the export then does.
    void dryRunPlansAgainstTheFolder() {
        QTemporaryDir work;
        const QString video = copyInto(clipOf(3), work.path(), QStringLiteral("clip.mp4"));
        const QString out = work.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));
        // Names taken at 0 s and 2 s already exist, so the plan must pick "_1" variants for those
        // two stills and plain names for the others.
        QVERIFY(writeText(out + "/clip_00-00-00-00.png", "kept"));
        QVERIFY(writeText(out + "/clip_00-00-02-00.png", "kept"));
        const QStringList before = files(out);

        // A 3 s clip at one still per second plans 0, 1, 2 s and the clip's end, which is answered
        // by frame 89.
        ProgramRun run = runProgram({"export", "--dry-run", "--every", "1", "-o", out, video});
        QCOMPARE(run.exitCode, 0);
        // The end of the clip is answered by its last frame, and the plan names it so.
        const QStringList expected{"clip_00-00-00-00_1.png", "clip_00-00-01-00.png",
                                   "clip_00-00-02-00_1.png", "clip_00-00-02-29.png"};
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // There are six lines: the header, four planned stills and the closing total.
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines[0].startsWith(video + QStringLiteral(": 4 PNGs into ")),
                 qPrintable(run.out));
        QCOMPARE(lines[1], QStringLiteral("  00:00.000  clip_00-00-00-00_1.png"));
        QCOMPARE(lines[2], QStringLiteral("  00:01.000  clip_00-00-01-00.png"));
        QCOMPARE(lines[3], QStringLiteral("  00:02.000  clip_00-00-02-00_1.png"));
        // 89 / 30 = 2.9666… s, shown as 02.966, so the label truncates to milliseconds rather than
        // rounding.
        QCOMPARE(lines[4], QStringLiteral("  00:02.966  clip_00-00-02-29.png"));
        QCOMPARE(lines[5], QString::fromUtf8("Dry run — 4 PNGs planned, nothing written"));
        QCOMPARE(files(out), before);

        run = runProgram({"export", "--dry-run", "--json", "--every", "1", "-o", out, video});
        QCOMPARE(run.exitCode, 0);
        const std::vector<QJsonObject> planned = jsonLines(run.out);
        QCOMPARE(planned.size(), std::size_t(4));
        QStringList plannedFiles;
        for (std::size_t i = 0; i < planned.size(); ++i) {
            QCOMPARE(planned[i]["event"].toString(), QStringLiteral("planned"));
            // For i = 3, min(90, 89) = 89, and 89 / 30.0 is exactly the time the program must
            // report.
            QCOMPARE(planned[i]["time"].toDouble(),
                     double(std::min<std::size_t>(i * 30, 89)) / 30.0);
            plannedFiles << planned[i]["file"].toString();
        }
        QCOMPARE(files(out), before);

        // The real export's last JSON event is its result. Its written list must match the planned
        // paths in both names and order.
        run = runProgram({"export", "--json", "--every", "1", "-o", out, video});
        QCOMPARE(run.exitCode, 0);
        QStringList written;
        for (const QJsonValue& file : jsonLines(run.out).back()["written"].toArray())
            written << file.toString();
        QCOMPARE(written, plannedFiles);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(QFileInfo(plannedFiles[i]).fileName(), expected[i]);
    }

    // With --resume the dry run lists only the stills the export would still write, under the
    // names of one uninterrupted run, says how many are there already, and the resumed export
    // then writes exactly those.
    void dryRunWithResumeListsWhatIsLeft_data() {
        // Each row gives a naming pattern and the files deleted after a first complete export.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("removed");
        const QString byTime = QStringLiteral("{name}_{timecode}");
        const QString byCount = QStringLiteral("{name}_{counter}");
        QTest::newRow("finished") << byTime << QStringList{};
        QTest::newRow("two files gone")
            << byTime << QStringList{"clip_00-00-01-00.png", "clip_00-00-02-29.png"};
        // With the counter pattern, "clip_0002.png" is the second still, so resume must reuse the
        // counter value it would have had.
        QTest::newRow("counted, the second file gone") << byCount << QStringList{"clip_0002.png"};
    }
    void dryRunWithResumeListsWhatIsLeft() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, removed);
        QTemporaryDir work;
        const QString video = copyInto(clipOf(3), work.path(), QStringLiteral("clip.mp4"));
        const QString out = work.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));
        const QStringList arguments{"export", "--every", "1",   "--pattern", pattern,
                                    "-o",     out,       video, "--resume"};
        // The first run already uses --resume and starts on an empty folder, so it writes all four
        // stills.
        QCOMPARE(runProgram(arguments).exitCode, 0);
        const QStringList all = files(out);
        QCOMPARE(all.size(), 4);
        for (const QString& name : removed)
            QVERIFY2(QFile::remove(out + QLatin1Char('/') + name), qPrintable(name));
        const QStringList before = files(out);

        ProgramRun run = runProgram(arguments + QStringList{"--dry-run"});
        QCOMPARE(run.exitCode, 0);
        QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The lines are: the header, the already-written line, one line per removed file, the
        // plan's total and the closing already-written line. That makes removed + 4.
        QVERIFY2(lines.size() == removed.size() + 4, qPrintable(run.out));
        QVERIFY2(lines.takeFirst().startsWith(
                     QStringLiteral("%1: %2 PNG").arg(video).arg(removed.size())),
                 qPrintable(run.out));
        // For "two files gone", there = 4 − 2 = 2.
        const qsizetype there = all.size() - removed.size();
        QCOMPARE(lines.takeFirst(),
                 QStringLiteral("  already written by an earlier export, left as they are: %1")
                     .arg(there));
        for (const QString& name : removed)
            QVERIFY2(lines.takeFirst().endsWith(QStringLiteral("  ") + name), qPrintable(run.out));
        lines.removeFirst(); // the plan's total
        QCOMPARE(
            lines.takeFirst(),
            QStringLiteral("Already written by earlier exports, left as they are: %1").arg(there));
        QCOMPARE(files(out), before);

        run = runProgram(arguments + QStringList{"--dry-run", "--json"});
        QCOMPARE(run.exitCode, 0);
        const std::vector<QJsonObject> events = jsonLines(run.out);
        // There is one alreadyWritten event plus one planned event per still left to write.
        QCOMPARE(events.size(), std::size_t(removed.size() + 1));
        QCOMPARE(events.front()["event"].toString(), QStringLiteral("alreadyWritten"));
        QCOMPARE(events.front()["count"].toInteger(), there);

        run = runProgram(arguments + QStringList{"--json"});
        QCOMPARE(run.exitCode, 0);
        QStringList written;
        for (const QJsonValue& file : jsonLines(run.out).back()["written"].toArray())
            written << QFileInfo(file.toString()).fileName();
        // The resumed export writes exactly the removed names, in plan order, and the folder is
        // whole again.
        QCOMPARE(written, removed);
        QCOMPARE(files(out), all);
    }

    // --from-time and --to-time bound an interval plan; the dry run and the export agree.
    void inAndOutPointsBoundThePlan() {
        QTemporaryDir work;
        const QString video = copyInto(clipOf(3), work.path(), QStringLiteral("clip.mp4"));
        // Fifteen frames of a 30 fps clip make 0.5 s. From 1 s to 2 s this gives frames 30, 45 and
        // 60, so the end point is included. "0:01" and "2" check that both time forms are
        // accepted.
        const QStringList points{"--every-frames", "15", "--from-time", "0:01", "--to-time", "2"};
        ProgramRun run = runProgram(QStringList{"export", "--dry-run", "-o", work.path()} + points +
                                    QStringList{video});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(1, 3), (QStringList{"  00:01.000  clip_00-00-01-00.png",
                                               "  00:01.500  clip_00-00-01-15.png",
                                               "  00:02.000  clip_00-00-02-00.png"}));
        // There are five lines: the header, three stills and the total.
        QCOMPARE(lines.size(), 5);

        run = runProgram(QStringList{"export", "--json", "-o", work.path()} + points +
                         QStringList{video});
        QCOMPARE(run.exitCode, 0);
        QList<int> frames;
        for (const QJsonValue& file : jsonLines(run.out).back()["files"].toArray())
            frames << file.toObject()["frame"].toInt();
        // The frame numbers come from the result's "files" entries, not from the file names.
        QCOMPARE(frames, (QList<int>{30, 45, 60}));

        // Points name a part of the video, not of a list of times, and come in order.
        const std::pair<QStringList, QString> wrong[] = {
            {{"--at", "1", "--from-time", "0:01"},
             "--from-time and --to-time go with --every or --every-frames"},
            {{"--every", "1", "--from-time", "2", "--to-time", "1"},
             "--to-time must not come before --from-time."},
            {{"--every", "1", "--to-time", "soon"}, "--to-time takes a time"}};
        for (const auto& [arguments, message] : wrong) {
            run = runProgram(QStringList{"export", "-o", work.path()} + arguments +
                             QStringList{video});
            // Exit code 2 marks a command-line refusal. It differs from 3, which is used below for
            // failures found while running.
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
        }
    }

    // The result lists every file with the frame it holds: the frame's own time (the end of
    // the video is answered by its last frame) and number.
    void resultListsEachFileWithItsFrame() {
        QTemporaryDir work;
        const QString video = copyInto(clipOf(2), work.path(), QStringLiteral("clip.mp4"));
        const QString out = work.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));
        // A 2 s clip gives three stills: 0 s, 1 s, and the end answered by frame 59.
        const ProgramRun run = runProgram({"export", "--json", "--every", "1", "-o", out, video});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = jsonLines(run.out).back();
        QCOMPARE(result["event"].toString(), QStringLiteral("result"));
        const QJsonArray written = result["written"].toArray();
        const QJsonArray files = result["files"].toArray();
        QCOMPARE(files.size(), 3);
        QCOMPARE(written.size(), files.size());
        const int frames[] = {0, 30, 59};
        // 59 / 30 = 1.9666… s, labelled 01.966, which is truncated like the other labels.
        const char* labels[] = {"00:00.000", "00:01.000", "00:01.966"};
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject file = files[i].toObject();
            QCOMPARE(file["file"].toString(), written[i].toString());
            QCOMPARE(file["frame"].toInteger(), frames[i]);
            QCOMPARE(file["time"].toDouble(), frames[i] / 30.0);
            QCOMPARE(file["label"].toString(), QString::fromLatin1(labels[i]));
            // The picture itself encodes its frame index, so this checks the content of the file,
            // not just its name.
            QCOMPARE(kf::test::frameIndexOf(QImage(file["file"].toString())), frames[i]);
        }
    }

    void dryRunAcrossVideosAndFolders() {
        QTemporaryDir work;
        // Both copies are called "clip.mp4" but sit in different folders, so the output names
        // would collide.
        const QString first = copyInto(clipOf(2), work.path() + "/a", QStringLiteral("clip.mp4"));
        const QString second = copyInto(clipOf(2), work.path() + "/b", QStringLiteral("clip.mp4"));
        // Two videos into one folder, named from the time alone: the second takes "_1".
        ProgramRun run = runProgram({"export", "--dry-run", "--no-numbering", "--at", "1", "-o",
                                     work.path(), first, second});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("  00:01.000  00-01.000.png\n"), qPrintable(run.out));
        QVERIFY2(run.out.contains("  00:01.000  00-01.000_1.png\n"), qPrintable(run.out));

        // A folder per video is only announced, not made.
        QVERIFY(QDir().mkpath(work.path() + "/stills"));
        // "{name}" in -o becomes one folder per video, here "stills/clip".
        run = runProgram(
            {"export", "--dry-run", "--at", "1", "-o", work.path() + "/stills/{name}", first});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(work.path() + "/stills/clip (a new folder)"),
                 qPrintable(run.out));
        QVERIFY(!QFileInfo::exists(work.path() + "/stills/clip"));

        // What would stop the export stops the plan, with the same words and status.
        run = runProgram({"export", "--dry-run", "-o", work.path(), work.path() + "/missing.mp4"});
        // Exit code 3 means the run could not be done. The message starts with the video's path.
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.err.contains("missing.mp4: "));
        run = runProgram({"export", "--dry-run", "-o", work.path() + "/nowhere", first});
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.err.contains(QString::fromUtf8("Output folder “nowhere” is missing")));
        // A plan without frames is refused as the export would refuse it, with its reason.
        run = runProgram({"export", "--dry-run", "--at", "5", "-o", work.path(), first});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains("clip.mp4: No frames to export: "), qPrintable(run.err));
    }

    // Two at a time over four videos, two of them with the same base name, into one folder
    // that already holds one of their names: every frame exact, nothing replaced. The four
    // decoders allowed are shared, two for each video at a time.
    void jobsOverFourVideos() {
        QTemporaryDir work;
        // Two of the four videos share the base name "clip" from different folders. Clip lengths
        // are 2, 3, 3 and 2 s, matching `seconds` below.
        const QStringList videos{
            copyInto(clipOf(2), work.path() + "/a", QStringLiteral("clip.mp4")),
            copyInto(clipOf(3), work.path() + "/b", QStringLiteral("clip.mp4")),
            copyInto(clipOf(3), work.path(), QStringLiteral("third.mp4")),
            copyInto(clipOf(2), work.path(), QStringLiteral("fourth.mp4")),
        };
        const QList<int> seconds{2, 3, 3, 2};
        const QString out = work.path() + "/out";
        QVERIFY(QDir().mkpath(out));
        // This name is the 1 s still of either "clip" video. It must survive unchanged, and that
        // video's still has to take another name.
        QVERIFY(writeText(out + "/clip_00-00-01-00.png", "kept"));

        const ProgramRun run = runProgram(QStringList{"export", "--json", "--jobs", "2",
                                                      "--threads", "4", "--every", "1", "-o", out} +
                                          videos);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(readAll(out + "/clip_00-00-01-00.png"), QByteArray("kept"));

        // Results are keyed by video path, since the jobs may finish in any order.
        QHash<QString, QJsonObject> results;
        QJsonObject summary;
        for (const QJsonObject& event : jsonLines(run.out)) {
            if (event["event"] == "result")
                results.insert(event["video"].toString(), event);
            else if (event["event"] == "summary")
                summary = event;
        }
        QCOMPARE(results.size(), 4);
        QSet<QString> allWritten;
        for (int v = 0; v < videos.size(); ++v) {
            const QJsonObject result = results.value(videos[v]);
            QCOMPARE(result["exitStatus"].toInt(), 0);
            verifyEverySecond(result, seconds[v]);
            for (const QJsonValue& file : result["written"].toArray())
                allWritten.insert(file.toString());
        }
        // 3 + 4 + 4 + 3 = 14 distinct paths. The kept file brings the folder to 15.
        QCOMPARE(allWritten.size(), 14);
        QCOMPARE(files(out).size(), 15);
        QCOMPARE(summary["videos"].toInt(), 4);
        QCOMPARE(summary["written"].toInt(), 14);
        QCOMPARE(summary["failed"].toInt(), 0);
        QCOMPARE(summary["status"].toString(), QString::fromUtf8("Done — 4 videos, wrote 14 PNGs"));
    }

    // A list on standard input with one video that cannot start: a line per video, the
    // summary, and the worst status.
    void listFromStandardInput() {
        QTemporaryDir work;
        const QString good = copyInto(clipOf(2), work.path(), QStringLiteral("good clip.mp4"));
        const QString missing = work.path() + "/missing.mp4";
        ProgramOptions options;
        // The blank line in the list is skipped. The good path contains a space, so each line is
        // one whole path.
        options.input = (good + "\n\n" + missing + "\n").toUtf8();
        const ProgramRun run = runProgram(
            {"export", "--from", "-", "--every", "1", "-o", work.path() + "/{name}"}, options);
        // The run ends with the worst status of its videos, 3, caused by the missing one.
        QCOMPARE(run.exitCode, 3);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines,
                 QStringList({good + QString::fromUtf8(": Done — wrote 3 PNGs"),
                              QString::fromUtf8("Done — 2 videos, wrote 3 PNGs, 1 failed")}));
        // The missing video's error must be the last line of standard error and start a line.
        QVERIFY2(
            run.err.contains(QRegularExpression(
                QStringLiteral("(^|\\n)%1: [^\\n]+\\n$").arg(QRegularExpression::escape(missing)))),
            qPrintable(run.err));
        // {name} gave the good video its own new folder; the missing one got none.
        QCOMPARE(files(work.path() + "/good clip").size(), 3);
        QVERIFY(!QFileInfo::exists(work.path() + "/missing"));
    }

    // Ctrl+C stops every job at once; the batch reports it and ends with 130, no summary.
    void interruptStopsEveryJob() {
        // Twenty seconds at one still every 0.05 s is about 400 stills per video, so the jobs are
        // still busy when the signal arrives.
        kf::test::IndexedClip options;
        options.seconds = 20;
        const QString longClip = kf::test::indexedClip(QStringLiteral("batch-long.mp4"), options);
        QVERIFY(!longClip.isEmpty());
        QTemporaryDir work;
        const QStringList videos{copyInto(longClip, work.path(), "first.mp4"),
                                 copyInto(longClip, work.path(), "second.mp4"),
                                 copyInto(longClip, work.path(), "third.mp4")};
        QProcess process;
        process.start(
            QStringLiteral(KF_EXECUTABLE),
            QStringList{"export", "--json", "--jobs", "2", "--every", "0.05", "-o", work.path()} +
                videos);
        QVERIFY(process.waitForStarted());
        // The test waits up to 60 s for the first output line, which shows the jobs have started,
        // or for the program to end early.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine() || process.state() == QProcess::NotRunning,
                                 60'000);
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(60'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130);
        int cancelled = 0;
        for (const QJsonObject& event :
             jsonLines(QString::fromUtf8(process.readAllStandardOutput()))) {
            // After an interrupt no summary event may appear. Every result present must carry
            // status 130.
            QVERIFY(event["event"] != "summary");
            if (event["event"] == "result") {
                QCOMPARE(event["exitStatus"].toInt(), 130);
                ++cancelled;
            }
        }
        // The two running jobs were stopped; the third never started.
        QCOMPARE(cancelled, 2);
    }

    void listRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unreadable list")
            << QStringList{"export", "--from", "/nonexistent/list.txt", "-o", "/tmp"}
            << "Cannot read the list of videos";
        QTest::newRow("empty list")
            << QStringList{"export", "--from", "-", "-o", "/tmp"} << "is empty";
        // "--jobs 0" is refused before any video is looked at. "x.mp4" does not need to exist.
        QTest::newRow("no jobs") << QStringList{"export", "--jobs", "0", "-o", "/tmp", "x.mp4"}
                                 << "--jobs";
        QTest::newRow("no decoders")
            << QStringList{"export", "--threads", "0", "-o", "/tmp", "x.mp4"}
            << "--threads takes a whole number from 1 to 256";
    }
    void listRefusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ProgramRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // A folder per video is made only below a part of the path that exists.
    void perVideoFolderNeedsAnExistingBase() {
        QTemporaryDir work;
        // "typo" does not exist under the temporary folder, so the per-video folder must not be
        // made. The run fails with 3 and creates nothing.
        const ProgramRun run =
            runProgram({"export", "--at", "1", "-o", work.path() + "/typo/{name}", clipOf(2)});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QString::fromUtf8("Output folder “typo” is missing")),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(work.path() + "/typo"));
    }

    // The report of a batch: as data, what each video came to; as a page, a sheet of each
    // video's files that a person can scroll through.
    void reportOfTheBatch() {
        QTemporaryDir work;
        const QString good = copyInto(clipOf(2), work.path() + "/in", "good.mp4");
        // The fixture gives a file that does not open as a video, so its job never starts.
        const QString bad = kf::test::notAVideo(QStringLiteral("report-bad.mp4"));
        const QString stills = work.path() + "/stills";
        QVERIFY(QDir().mkpath(stills));
        const QStringList arguments{"export", "--every", "1", "-o", stills, good, bad};

        const QString json = work.path() + "/report.json";
        const ProgramRun first = runProgram(arguments + QStringList{"--report", json});
        // One failed video makes the whole run end with 3, yet the report is still written.
        QCOMPARE(first.exitCode, 3);
        const QJsonObject data = QJsonDocument::fromJson(readAll(json)).object();
        const QJsonArray videos = data["videos"].toArray();
        QCOMPARE(videos.size(), 2);
        const QJsonObject done = videos[0].toObject();
        QCOMPARE(done["video"].toString(), good);
        QCOMPARE(done["status"].toString(), QStringLiteral("Done \u2014 wrote 3 PNGs"));
        QCOMPARE(done["planned"].toInt(), 3);
        QCOMPARE(done["written"].toArray().size(), 3);
        // The third still of a 2 s clip is the end, frame 59.
        QCOMPARE(done["written"].toArray()[2].toObject()["frame"].toInt(), 59);
        QCOMPARE(done["failed"].toInt(), 0);
        QVERIFY(done["seconds"].toDouble() > 0);
        const QJsonObject failed = videos[1].toObject();
        QCOMPARE(failed["started"].toBool(), false);
        QVERIFY2(failed["status"].toString().startsWith("Failed: "),
                 qPrintable(failed["status"].toString()));
        QCOMPARE(data["written"].toInt(), 3);

        // Resumed, the page shows the files written before as the set they complete.
        const QString page = work.path() + "/report.html";
        // Resuming the same export writes nothing new: the folder still holds three stills, and
        // the page reports them as written before.
        QCOMPARE(runProgram(QStringList{"export", "--every", "1", "-o", stills, good, "--resume",
                                        "--report", page})
                     .exitCode,
                 0);
        QCOMPARE(files(stills).size(), 3);
        const QString html = QString::fromUtf8(readAll(page));
        QVERIFY2(html.contains("written before 3"), qPrintable(html.left(2000)));
        // This pulls out the first inline JPEG of the page, the contact sheet, which must decode
        // and be 900 pixels wide.
        static const QRegularExpression sheet(
            QStringLiteral("<img [^>]*src=\"data:image/jpeg;base64,([A-Za-z0-9+/=]+)\""));
        const QRegularExpressionMatch match = sheet.match(html);
        QVERIFY(match.hasMatch());
        const QImage picture =
            QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "JPEG");
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.width(), 900);
        QVERIFY(!html.contains(".kf-"));
    }

    // The README's recipe for one machine, as written there, on four videos; the job of the
    // longest is killed mid-run, and the same recipe run again finishes it: every planned frame
    // is there once.
    void parallelRecipe() {
        // The test is skipped, not failed, when GNU parallel cannot be found on PATH.
        const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
        if (parallel.isEmpty())
            QSKIP("GNU parallel is not installed (scripts/install-deps --tests installs it)");
        QTemporaryDir work;
        QStringList videos{copyInto(clipOf(2), work.path() + "/in", "one.mp4"),
                           copyInto(clipOf(3), work.path() + "/in", "two with space.mp4"),
                           copyInto(clipOf(2), work.path() + "/in", "three.mp4"),
                           copyInto(clipOf(120), work.path() + "/in", "long.mp4")};
        QVERIFY(writeText(work.path() + "/videos.txt", (videos.join('\n') + '\n').toUtf8()));
        QVERIFY(QDir().mkpath(work.path() + "/stills"));

        // parallel exits with the number of failed jobs, which the echo shows. With --joblog and
        // --resume-failed, a second run retries only failed jobs. awk skips the log header, keys
        // each job by column 1, and counts it failed when its exit value (column 7) or signal
        // (column 8) is nonzero. A retried job's later line overrides the earlier one.
        const QString recipe = QStringLiteral(
            "parallel --will-cite --jobs 2 --joblog export-log.tsv --resume-failed \\\n"
            "    kestrel-frames export --json --resume --every 1 -o 'stills/{name}' {} \\\n"
            "    :::: videos.txt >> results.jsonl\n"
            "echo \"failed videos: $?\"\n"
            "awk -F'\\t' 'NR > 1 { failed[$1] = ($7 != 0 || $8 != 0) }\n"
            "    END { for (job in failed) { n++; f += failed[job] }\n"
            "          printf \"%d videos, %d failed\\n\", n, f }' export-log.tsv\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Putting the built program's folder first on PATH lets the recipe's bare command name run
        // this build.
        environment.insert("PATH", QFileInfo(QStringLiteral(KF_EXECUTABLE)).absolutePath() + ":" +
                                       environment.value("PATH"));
        // Both runs use the same working folder, so the job log and results.jsonl carry over from
        // the first run into the second.
        const auto runRecipe = [&](QProcess& shell) {
            shell.setProcessEnvironment(environment);
            shell.setWorkingDirectory(work.path());
            shell.start(QStringLiteral("sh"), {"-c", recipe});
        };

        QProcess first;
        runRecipe(first);
        // Killed once it has written something: the job's files and manifest are as a node
        // that went down would leave them.
        const QString longFolder = work.path() + "/stills/long";
        pid_t job = 0;
        // The test waits until the long video's job is running and has written at least two
        // stills, then kills it.
        QTRY_VERIFY_WITH_TIMEOUT(
            (job = programRunningOn(videos[3])) > 0 && files(longFolder).size() >= 2, 300'000);
        // SIGKILL ends the job without any chance to clean up, leaving partial output and manifest
        // behind.
        QCOMPARE(::kill(job, SIGKILL), 0);
        QVERIFY(first.waitForFinished(300'000));
        QCOMPARE(QString::fromUtf8(first.readAllStandardOutput()),
                 QStringLiteral("failed videos: 1\n4 videos, 1 failed\n"));
        const int killedWith = files(longFolder).size();
        // Fewer than 121 stills shows the job really was cut off.
        QVERIFY(killedWith < 121);

        QProcess again;
        runRecipe(again);
        QVERIFY(again.waitForFinished(300'000));
        // Only the killed job is run again, and this time it succeeds.
        QCOMPARE(QString::fromUtf8(again.readAllStandardOutput()),
                 QStringLiteral("failed videos: 0\n4 videos, 0 failed\n"));

        QCOMPARE(files(work.path() + "/stills/one").size(), 3);
        QCOMPARE(files(work.path() + "/stills/two with space").size(), 4);
        QCOMPARE(files(work.path() + "/stills/three").size(), 3);
        const QStringList longFiles = files(longFolder);
        QCOMPARE(longFiles.size(), 121);
        // No name ending in "_1." means resume recognised the stills already there instead of
        // renaming around them.
        QVERIFY2(!longFiles.join(' ').contains("_1."), qPrintable(longFiles.join(' ')));
        int results = 0;
        for (const QJsonObject& event :
             jsonLines(QString::fromUtf8(readAll(work.path() + "/results.jsonl")))) {
            // results.jsonl collects events from both runs. The killed job wrote no result, so
            // there are three results from the first run and one from the second, four in all.
            if (event["event"] != "result")
                continue;
            ++results;
            QVERIFY(videos.contains(event["video"].toString()));
            QCOMPARE(event["exitStatus"].toInt(), 0);
            const QString video = event["video"].toString();
            if (video.contains("long")) {
                // Only what the killed job had not written.
                QCOMPARE(event["written"].toArray().size(), 121 - killedWith);
                continue;
            }
            // Paths in results are relative to the recipe's working folder, because -o was the
            // relative path 'stills/{name}'.
            verifyEverySecond(event, video.contains("two") ? 3 : 2, work.path());
        }
        QCOMPARE(results, 4);
    }
};

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
