/*
 * Runs the built program as a child process through runProgram and checks what a user would see:
 * the exit code, the status line or JSON events on standard output, the message on standard error,
 * and the files left in a temporary output folder. The codes the tests expect are 0 on success, 2
 * for bad arguments, 3 for a run that cannot start and 130 after Ctrl+C. Most tests share one
 * small indexed clip made by clip(), and files() lists the output without the export manifest so
 * that counts see only images.
 */
#include "RunProgram.h"
#include "extraction/ExportManifest.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

using Result = kf::test::ProgramRun;
using kf::test::runProgram;

// The probe test reads this clip back as 320×240 at 30 fps, lasting 3 s, and the frame names and
// counts below rest on those values.
QString clip() {
    return kf::test::indexedClip(QStringLiteral("cli-clip.mp4"), 3);
}

// Everything in the folder but the export's manifest.
QStringList files(const QTemporaryDir& dir) {
    // Hidden files are listed too, so a leftover dot-file from an unfinished write would show up
    // in a count; sorting by name lets results be compared with fixed lists.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeAll(QLatin1String(kf::ExportManifest::fileName));
    return names;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Stops the whole run early if the fixture could not be made, because every test below except
    // the usage errors needs it.
    void initTestCase() { QVERIFY(!clip().isEmpty()); }

    void exportsAndReportsTheStatusLine() {
        QTemporaryDir out;
        const Result result = runProgram({"export", "-o", out.path(), "--every", "1", clip()});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out.trimmed(), QString::fromUtf8("Done — wrote 4 PNGs"));
        // The folder is counted as well as the status line, so a status that claims files it did
        // not write still fails.
        QCOMPARE(files(out).size(), 4);
    }

    void manualTimesAndOptions() {
        QTemporaryDir out;
        const Result result =
            runProgram({"export", "-o", out.path(), "--at", "0.5,00:01.000", "-f", "WEBP",
                        "--lossless", "--pattern", "{name}-{frame}", "--overlay", "top-right",
                        "--label-style", "backdrop", clip()});
        QCOMPARE(result.exitCode, 0);
        // At 30 fps, 0.5 s and 00:01.000 land on frames 15 and 30, which show up zero-padded to
        // four digits under the pattern; the extension is lowercase even though the format was
        // given as WEBP.
        QCOMPARE(files(out), QStringList({"cli-clip-0015.webp", "cli-clip-0030.webp"}));
        QCOMPARE(result.out.trimmed(), QString::fromUtf8("Done — wrote 2 WebPs"));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // None of these videos exist, so each check must happen before any file is opened, or the
        // error would be about the missing video instead.
        QTest::newRow("no output") << QStringList{"export", "x.mp4"} << "-o DIR";
        QTest::newRow("no video") << QStringList{"export", "-o", "/tmp"} << "at least one video";
        QTest::newRow("format") << QStringList{"export", "-o", "/tmp", "-f", "gif", "x.mp4"}
                                << "Unknown format";
        QTest::newRow("two modes")
            << QStringList{"export", "-o", "/tmp", "--every", "2", "--at", "1", "x.mp4"}
            << "Choose one of";
        QTest::newRow("zero interval")
            << QStringList{"export", "-o", "/tmp", "--every", "0", "x.mp4"} << "--every";
        QTest::newRow("bad time") << QStringList{"export", "-o", "/tmp", "--at", "1:99", "x.mp4"}
                                  << "is not a time";
        QTest::newRow("quality") << QStringList{"export", "-o", "/tmp", "-q", "2", "x.mp4"}
                                 << "--quality";
        QTest::newRow("slash in pattern")
            << QStringList{"export", "-o", "/tmp", "--pattern", "../{name}", "x.mp4"}
            << "contains “/”";
        QTest::newRow("depth 10") << QStringList{"export", "-o", "/tmp", "--depth", "10", "x.mp4"}
                                  << "--depth takes 8 or 16";
        QTest::newRow("16-bit JPEG")
            << QStringList{"export", "-o", "/tmp", "-f", "jpg", "--depth", "16", "x.mp4"}
            << "--depth 16 is for PNG only";
        QTest::newRow("label style")
            << QStringList{"export", "-o", "/tmp", "--label-style", "shadow", "x.mp4"}
            << "Unknown label style";
        QTest::newRow("unknown option") << QStringList{"export", "--bogus", "x.mp4"} << "bogus";
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Result result = runProgram(arguments);
        QCOMPARE(result.exitCode, 2);
        // Only a part of the message is matched; the whole of standard error is printed when it is
        // missing.
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    void runsThatCannotStart() {
        QTemporaryDir out;
        const QString missingFolder = out.path() + "/Stills";
        Result result = runProgram({"export", "-o", missingFolder, clip()});
        QCOMPARE(result.exitCode, 3);
        QVERIFY2(result.err.contains(QString::fromUtf8(
                     "Output folder “Stills” is missing or not writable — choose another folder.")),
                 qPrintable(result.err));

        result = runProgram({"export", "-o", out.path(), out.path() + "/missing.mp4"});
        QCOMPARE(result.exitCode, 3);
        QVERIFY(result.err.contains("missing.mp4"));

        QFile empty(out.path() + "/empty.mp4");
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        result = runProgram({"export", "-o", out.path(), empty.fileName()});
        QCOMPARE(result.exitCode, 3);
        QVERIFY(!result.err.trimmed().isEmpty());
        // The zero-byte video is the only entry left, so a failed start must not leave partial
        // images or temporary files behind.
        QCOMPARE(files(out), QStringList{"empty.mp4"});
    }

    void jsonLines() {
        QTemporaryDir out;
        const Result result =
            runProgram({"export", "--json", "-o", out.path(), "--every", "2", clip()});
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.trimmed().split('\n');
        // With --every 2 on the 3 s clip two images are written, each reported by one progress
        // line, and a result line follows them.
        QCOMPARE(lines.size(), 3); // two progress events and the result
        for (const QString& line : lines)
            QVERIFY(QJsonDocument::fromJson(line.toUtf8()).isObject());
        const QJsonObject last = QJsonDocument::fromJson(lines.last().toUtf8()).object();
        QCOMPARE(last["event"].toString(), QStringLiteral("result"));
        QCOMPARE(last["written"].toArray().size(), 2);
        QCOMPARE(last["failed"].toInt(), 0);

        const Result probe = runProgram({"probe", "--json", clip()});
        QCOMPARE(probe.exitCode, 0);
        const QJsonObject info = QJsonDocument::fromJson(probe.out.toUtf8()).object();
        QCOMPARE(info["width"].toInt(), 320);
        QCOMPARE(info["height"].toInt(), 240);
        QCOMPARE(info["nominalFrameRate"].toDouble(), 30.0);
        QCOMPARE(info["duration"].toDouble(), 3.0);
    }

    void interruptCancelsCleanly() {
        kf::test::IndexedClip options;
        options.width = 640;
        options.height = 480;
        options.seconds = 30;
        const QString longClip = kf::test::indexedClip(QStringLiteral("cli-long.mp4"), options);
        QVERIFY(!longClip.isEmpty());
        QTemporaryDir out;
        QProcess process;
        process.start(QStringLiteral(KF_EXECUTABLE),
                      {"export", "--json", "-o", out.path(), "--every", "0.1", longClip});
        QVERIFY(process.waitForStarted());
        // Wait for the first written frame, then press Ctrl+C.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine() || process.state() == QProcess::NotRunning,
                                 60'000);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(process.processId() > 0);
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(60'000));
        QCOMPARE(process.exitCode(), 130);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(output.contains(QString::fromUtf8("Cancelled — wrote ")), qPrintable(output));
        for (const QString& name : files(out))
            QVERIFY2(name.endsWith(".png") && !name.startsWith('.'), qPrintable(name));
        // Every 0.1 s over 30 s would plan 300 frames, so fewer files than that shows the run
        // stopped early instead of finishing.
        QVERIFY(files(out).size() < 300);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
