// What the program answers before any work: refusals, the window without a display, versions.

#include "RunProgram.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kf::test::ProgramOptions;
using kf::test::ProgramRun;
using kf::test::runProgram;

namespace {

// Runs the built program as a child process and checks what it answers before doing any work:
// refusals of bad arguments, a window that cannot open, missing window libraries and version
// reports. Each case builds arguments and, where needed, an environment from
// kf::test::withoutDisplay pointed at the shared runtimeDir_, passes them to runProgram and
// inspects the returned ProgramRun. Refusals must end with exit code 2 and an empty standard
// output. A window that cannot open must end with exit code 3 and exactly one line on standard
// error. initTestCase checks that the clip() fixture, which most cases use, and runtimeDir_ both
// exist before any case runs.
QString clip() {
    return kf::test::indexedClip(QStringLiteral("frontdoor-clip.mp4"), 1);
}

// Empty parts are dropped, so a single message ending in a newline counts as one line; the stderr
// line-count checks rely on this.
QStringList lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class FrontDoorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing fixture or runtime folder stops the test here, before the cases below can fail in
    // less obvious ways.
    void initTestCase() {
        QVERIFY(!clip().isEmpty());
        QVERIFY(runtimeDir_.isValid());
    }

    // Mistakes are answered, not sent to the window: even without a display nothing aborts.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Only this row checks the "kestrel-frames: " prefix; the other rows match just the
        // message body.
        QTest::newRow("typo") << QStringList{"exprot", clip()}
                              << "kestrel-frames: 'exprot' is not a command or a video file";
        QTest::newRow("command that does not exist")
            << QStringList{"montage", "-o", "x.png", clip()}
            << "'montage' is not a command or a video file";
        QTest::newRow("missing video")
            << QStringList{"/nonexistent/holiday.mp4"}
            << "'/nonexistent/holiday.mp4' is not a command or a video file";
        // Unknown options are refused whether they come before or after the video.
        QTest::newRow("window option")
            << QStringList{"--bogus", clip()} << "unknown option --bogus";
        QTest::newRow("window option after video")
            << QStringList{clip(), "-x"} << "unknown option -x";
        QTest::newRow("probe option") << QStringList{"probe", "--bogus", clip()} << "--bogus";
        QTest::newRow("version option") << QStringList{"version", "--short"} << "--short";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        ProgramOptions options;
        // Without a display, any path that tried to open the window would fail differently, so a
        // plain refusal proves the arguments were rejected first.
        options.environment = kf::test::withoutDisplay(runtimeDir_.path());
        const ProgramRun run = runProgram(arguments, options);
        // This is checked before the exit code so that a crash is reported together with its
        // stderr.
        QVERIFY2(!run.crashed, qPrintable(run.err));
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // For "not a command" refusals, each of the three commands must start its own line
        // indented by two spaces and be followed by a space.
        if (run.err.contains(QLatin1String("is not a command"))) {
            // The refusal lists what would have been right.
            for (const char* command : {"export", "probe", "version"})
                QVERIFY2(run.err.contains(QRegularExpression(
                             QStringLiteral("\\n  %1 ").arg(QLatin1String(command)))),
                         qPrintable(run.err));
        }
    }

    void windowWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::newRow("no display named") << QStringList{} << QString();
        QTest::newRow("no display, with video") << QStringList{clip()} << QString();
        // Named, but no server answers there: Qt itself finds out, and still nothing aborts.
        QTest::newRow("display without server") << QStringList{clip()} << QStringLiteral(":4093");
    }
    void windowWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        ProgramOptions options;
        options.environment = kf::test::withoutDisplay(runtimeDir_.path());
        // DISPLAY is always set: to an empty string for the first two rows and to the unanswered
        // display for the last.
        options.environment.insert(QStringLiteral("DISPLAY"), display);
        const ProgramRun run = runProgram(arguments, options);
        QVERIFY2(!run.crashed, qPrintable(run.err));
        QCOMPARE(run.exitCode, 3);
        // However Qt fails, only the program's single explanation line may reach stderr.
        QCOMPARE(lines(run.err).size(), 1);
        QVERIFY2(run.err.startsWith(QLatin1String("kestrel-frames: cannot open the window: ")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(
                     QLatin1String("export, probe, scenes, sheet and version need no display")),
                 qPrintable(run.err));
        // When a display is named, the message must name it, so the user can see which display was
        // tried.
        if (!display.isEmpty())
            QVERIFY2(run.err.contains(display), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // Standard error carries the program's own lines: nothing from FFmpeg unless asked for, and
    // no word from Qt about a missing runtime folder.
    void mediaLibrariesSpeakWhenAsked() {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QFile source(clip());
        QVERIFY(source.open(QIODevice::ReadOnly));
        file.write(source.read(2000)); // a header and no index: FFmpeg complains
        file.close();

        ProgramOptions quiet;
        // Removing XDG_RUNTIME_DIR would normally make Qt warn about it, and removing KF_LOG
        // selects the default quiet logging; stderr must still hold only the refusal.
        quiet.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        quiet.environment.remove(QStringLiteral("KF_LOG"));
        quiet.environment.insert(QStringLiteral("TMPDIR"), dir.path());
        const ProgramRun run = runProgram({QStringLiteral("probe"), broken}, quiet);
        QVERIFY(!run.crashed);
        QVERIFY(run.exitCode != 0);
        // " @ 0x" is the context prefix that FFmpeg's own log lines carry.
        QVERIFY2(!run.err.contains(QStringLiteral(" @ 0x")), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(run.err));
        QCOMPARE(lines(run.err).size(), 1); // the program's own refusal

        // Same environment as the quiet run except KF_LOG=debug, which must let FFmpeg's messages
        // through with an "ffmpeg: " prefix.
        ProgramOptions loud = quiet;
        loud.environment.insert(QStringLiteral("KF_LOG"), QStringLiteral("debug"));
        const ProgramRun detailed = runProgram({QStringLiteral("probe"), broken}, loud);
        QVERIFY2(detailed.err.contains(QStringLiteral("ffmpeg: ")), qPrintable(detailed.err));
        QVERIFY(lines(detailed.err).size() > 1);
    }

    // A command needs nothing of the window: none of the window's libraries is loaded with the
    // program, and a program whose window module is missing still runs every command. Only the
    // window then says, in one line, why it cannot open.
    void commandsStandWithoutTheWindow() {
        QProcess ldd;
        // ldd lists the shared libraries linked into the executable; libavcodec must be present,
        // which shows the list was read correctly.
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(KF_EXECUTABLE)});
        QVERIFY(ldd.waitForFinished(60'000));
        const QString loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        QVERIFY2(loaded.contains(QLatin1String("libavcodec")), qPrintable(loaded));
        for (const char* library :
             {"libmpv", "libQt6Widgets", "libQt6OpenGL", "libQt6Svg", "libQt6Network", "libcmark"})
            QVERIFY2(!loaded.contains(QLatin1String(library)),
                     qPrintable(QStringLiteral("%1 is loaded:\n%2").arg(library, loaded)));

        QTemporaryDir alone;
        ProgramOptions options;
        // This case removes the window module by copying the executable alone into an empty
        // folder; the permissions are copied too, so the copy can still be run.
        options.program = alone.filePath(QStringLiteral("kestrel-frames"));
        QVERIFY(QFile::copy(QStringLiteral(KF_EXECUTABLE), options.program));
        QVERIFY(QFile::setPermissions(options.program, QFile::permissions(KF_EXECUTABLE)));

        ProgramRun run =
            runProgram({QStringLiteral("probe"), QStringLiteral("--json"), clip()}, options);
        QCOMPARE(run.exitCode, 0);
        // 320 is the width of the clip() fixture, so probe produced real output.
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object()["width"].toInt(), 320);

        run = runProgram({QStringLiteral("version"), QStringLiteral("--verbose")}, options);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(
                     QLatin1String("\nlibmpv unknown (the window's module could not be loaded: ")),
                 qPrintable(run.out));

        // The offscreen platform lets Qt start without a display, so the missing module is the
        // only reason the window can fail.
        options.environment = kf::test::withoutDisplay(runtimeDir_.path());
        options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run = runProgram({clip()}, options);
        QVERIFY2(!run.crashed, qPrintable(run.err));
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(lines(run.err).size(), 1);
        QVERIFY2(run.err.startsWith(QLatin1String("kestrel-frames: cannot open the window: the "
                                                  "window's module could not be loaded: ")),
                 qPrintable(run.err));
        // This is the dynamic loader's own text, passed through inside the single line.
        QVERIFY2(run.err.contains(QLatin1String("cannot open shared object file")),
                 qPrintable(run.err));
    }

    void versions() {
        // The pattern is anchored at both ends, so plain --version must print exactly one line.
        ProgramRun run = runProgram({"--version"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(
            QRegularExpression(QStringLiteral(R"(^kestrel-frames \d+\.\d+\.\d+ \(build \S+\)\n$)"))
                .match(run.out)
                .hasMatch(),
            qPrintable(run.out));
        const QString firstLine = run.out;

        run = runProgram({"--version", "--verbose"});
        QCOMPARE(run.exitCode, 0);
        // --verbose keeps the short line first and then adds one line per library, each starting
        // with its name and a digit.
        QVERIFY(run.out.startsWith(firstLine));
        const QStringList libraries{"FFmpeg",        "libmpv",  "Qt",     "libpng",
                                    "libjpeg-turbo", "libheif", "libwebp"};
        for (const QString& library : libraries)
            QVERIFY2(QRegularExpression(QStringLiteral("\\n%1 \\d").arg(library))
                         .match(run.out)
                         .hasMatch(),
                     qPrintable(library + QLatin1String(" missing in:\n") + run.out));

        run = runProgram({"version", "--json"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject version = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(version["program"].toString(), QStringLiteral("kestrel-frames"));
        // The JSON version and build fields must rebuild the same text as the short line.
        QVERIFY(firstLine.contains(version["version"].toString() + " (build " +
                                   version["build"].toString() + ")"));
        const QJsonObject found = version["libraries"].toObject();
        for (const QString& library : libraries)
            QVERIFY2(!found[library].toString().isEmpty(), qPrintable(library));
        // The Qt the program reports must match the Qt the test itself runs against, as given by
        // qVersion().
        QCOMPARE(found["Qt"].toString(), QString::fromLatin1(qVersion()));
    }

private:
    // Runtime folder handed to withoutDisplay; it is created with the test object and shared by
    // every case that builds a display-less environment.
    QTemporaryDir runtimeDir_;
};

QTEST_GUILESS_MAIN(FrontDoorTest)
#include "tst_frontdoor.moc"
