// The export under real faults, through the real program: killed mid-run, a full disk, an
// output folder that goes away or turns read-only, a source that changes while it is read,
// folders an unprivileged user cannot write, and videos with nothing to export. Whatever
// happens, nothing under a final name is partial, nothing is replaced, and the reason is said.

#include "RunProgram.h"
#include "extraction/ExportManifest.h"
#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using kf::test::ProgramRun;

namespace {

constexpr int kTimeout = 300'000;

// 20 s at 640×360: long enough that a run of one frame every 0.1 s is still busy when the test
// acts on one of its first files.
QString longClip() {
    kf::test::IndexedClip options;
    options.width = 640;
    options.height = 360;
    options.seconds = 20;
    return kf::test::indexedClip(QStringLiteral("take.mp4"), options);
}

// Frames that are flat grey for the first second and noise after it: tiny files, then files of
// a few hundred kilobytes, so that a size limit or a small disk lets the first ones through.
QString growingClip() {
    return kf::test::fixture(
        QStringLiteral("growing.mp4"),
        {"-f", "lavfi", "-i", "nullsrc=s=320x240:r=10:d=3", "-vf",
         "geq=lum='if(lt(T,1),128,random(1)*255)':cb=128:cr=128,format=yuv420p", "-c:v", "libx264",
         "-crf", "0"});
}

// Everything in the folder but the export's manifest.
QStringList entriesOf(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QLatin1String(kf::ExportManifest::fileName));
    return names;
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every entry of `folder` is a whole PNG named "f<frame>.png" (or "f<frame>_<k>.png"), and for
// an indexed clip (`lastFrame` its last frame's index) it shows the very frame its name gives:
// nothing partial, nothing hidden, nothing temporary. The clip's end time is named after the
// frame that would follow and answered by the last one.
constexpr int kNotIndexed = -1;
constexpr int kLongClipLastFrame = 599;
void verifyWholeFrames(const QString& folder, QSize size, int lastFrame = kLongClipLastFrame) {
    static const QRegularExpression name(QStringLiteral("^f0*(\\d+)(_\\d+)?\\.png$"));
    for (const QString& entry : entriesOf(folder)) {
        const QRegularExpressionMatch match = name.match(entry);
        QVERIFY2(match.hasMatch(), qPrintable("unexpected entry " + entry));
        const QImage image(folder + QLatin1Char('/') + entry);
        QVERIFY2(!image.isNull() && image.size() == size, qPrintable("not whole: " + entry));
        if (lastFrame != kNotIndexed)
            QCOMPARE(kf::test::frameIndexOf(image), std::min(match.captured(1).toInt(), lastFrame));
    }
}

bool isRoot() {
    return ::geteuid() == 0;
}

// A folder under a fresh parent that anyone may enter, owned by the user the program runs as.
QString folderFor(const QTemporaryDir& work, const QString& name, bool forProgram = true) {
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
    const QString folder = work.filePath(name);
    QDir().mkpath(folder);
    if (forProgram && isRoot()) {
        const QByteArray path = QFile::encodeName(folder);
        if (::chown(path.constData(), 65534, 65534) != 0)
            qWarning("could not hand %s to nobody", path.constData());
    }
    return folder;
}

// How a run starts the program: the command before the program's arguments, with what it runs in.
struct Launch {
    QStringList command{QStringLiteral(KF_EXECUTABLE)};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingDirectory;
};

void start(QProcess& process, const Launch& launch, const QStringList& arguments) {
    process.setProcessEnvironment(launch.environment);
    process.setWorkingDirectory(launch.workingDirectory);
    QStringList all = launch.command + arguments;
    process.start(all.takeFirst(), all);
}

// Permissions do not stop root, so where the tests run as root the program runs as nobody. That
// user may not even enter the checkout (home folders are often private), so it runs a copy of
// the program from a folder anyone may read, and reads copies of its videos and of the
// sanitizers' suppression files from there. As any other user the program runs as the test does.
class AsNobody {
public:
    AsNobody() {
        if (!isRoot())
            return;
        // Whatever fails here, startFailure() says.
        QFile::setPermissions(folder_.path(), kReadable | QFileDevice::ExeOwner |
                                                  QFileDevice::ExeGroup | QFileDevice::ExeOther);
        launch_.command =
            QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                        QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")}
            << readable(QStringLiteral(KF_EXECUTABLE));
        launch_.workingDirectory = folder_.path();
        static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
            QString options = launch_.environment.value(QLatin1String(name));
            const QRegularExpressionMatch match = suppressions.match(options);
            if (!match.hasMatch())
                continue;
            options.replace(match.capturedStart(1), match.capturedLength(1),
                            readable(match.captured(1)));
            launch_.environment.insert(QLatin1String(name), options);
        }
    }

    // `path` where the program can read it: a copy beside the program's when it runs as nobody.
    QString readable(const QString& path) {
        if (!isRoot())
            return path;
        const QString copy = folder_.filePath(QFileInfo(path).fileName());
        if (!QFileInfo::exists(copy) &&
            !(QFile::copy(path, copy) &&
              QFile::setPermissions(copy, kReadable | QFileDevice::ExeOwner |
                                              QFileDevice::ExeGroup | QFileDevice::ExeOther)))
            qWarning("could not copy %s for nobody", qPrintable(path));
        return copy;
    }

    const Launch& launch() const { return launch_; }

    // Why the program does not start at all as that user, or nothing when it does: a test that
    // expects the program to fail must not pass on a program that never ran.
    QString startFailure() const {
        QProcess process;
        start(process, launch_, {QStringLiteral("version")});
        process.waitForFinished(kTimeout);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
            out.contains(QLatin1String(KF_VERSION)))
            return {};
        return QStringLiteral("the program did not start as %1: %2")
            .arg(isRoot() ? QStringLiteral("nobody") : QStringLiteral("this user"),
                 process.errorString() + QLatin1Char(' ') +
                     QString::fromUtf8(process.readAllStandardError()));
    }

private:
    static constexpr QFileDevice::Permissions kReadable{
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
        QFileDevice::ReadOther};

    QTemporaryDir folder_;
    Launch launch_;
};

// One run of the program that the test follows event by event (--json) and can act on while
// it runs. `setup` runs in the child between fork and exec.
class WatchedRun {
public:
    WatchedRun(const QStringList& arguments, const Launch& launch = {},
               std::function<void()> setup = {}) {
        if (setup)
            process_.setChildProcessModifier(std::move(setup));
        start(process_, launch, arguments);
    }
    ~WatchedRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kTimeout);
        }
    }

    // Waits until the program has reported `count` written files; false when it ended first.
    bool waitForWritten(int count) {
        while (written_.size() < count) {
            if (readLines())
                continue;
            if (!process_.waitForReadyRead(kTimeout)) {
                readLines();
                return written_.size() >= count;
            }
        }
        return true;
    }

    void kill() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(kTimeout);
    }

    ProgramRun finish() {
        process_.waitForFinished(kTimeout);
        while (readLines()) {
        }
        ProgramRun run;
        run.crashed = process_.state() != QProcess::NotRunning ||
                      process_.exitStatus() != QProcess::NormalExit;
        run.exitCode = run.crashed ? -1 : process_.exitCode();
        run.err = QString::fromUtf8(process_.readAllStandardError());
        return run;
    }

    const QStringList& written() const { return written_; }
    // The result event of a run that ended, empty before.
    const QJsonObject& result() const { return result_; }
    const QStringList& failureLines() const { return failures_; }

private:
    bool readLines() {
        bool any = false;
        while (process_.canReadLine()) {
            any = true;
            const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
            const QString kind = event[QStringLiteral("event")].toString();
            const QString last = event[QStringLiteral("lastWritten")].toString();
            if (kind == QLatin1String("progress") && !last.isEmpty() &&
                (written_.isEmpty() || written_.back() != last))
                written_ << last;
            else if (kind == QLatin1String("frameFailed"))
                failures_ << event[QStringLiteral("message")].toString();
            else if (kind == QLatin1String("result"))
                result_ = event;
        }
        return any;
    }

    QProcess process_;
    QStringList written_;
    QStringList failures_;
    QJsonObject result_;
};

QStringList exportEvery(double seconds, const QString& folder, const QString& video) {
    return {"export", "--json", "--every", QString::number(seconds), "--pattern", "f{frame}",
            "-o",     folder,   video};
}

// A mount namespace of the test's own, so that mounts made for one test vanish with it.
bool ownMountNamespace() {
    static const bool made = isRoot() && ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

} // namespace

class ExportFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!longClip().isEmpty());
        QVERIFY(!growingClip().isEmpty());
    }

    // A power cut or a kill at any moment: every name holds its whole frame, and nothing else
    // is left. The same export again writes everything anew beside it, replacing nothing; with
    // --resume it writes only what is missing, under the names the killed run would have used.
    void killedMidRunLosesNothing_data() {
        QTest::addColumn<int>("killAfter");
        QTest::addColumn<bool>("resume");
        for (const bool resume : {false, true}) {
            const char* again = resume ? ", resumed" : ", run again";
            QTest::addRow("after the first file%s", again) << 1 << resume;
            QTest::addRow("after 7 files%s", again) << 7 << resume;
            QTest::addRow("after 23 files%s", again) << 23 << resume;
        }
    }
    void killedMidRunLosesNothing() {
        QFETCH(int, killAfter);
        QFETCH(bool, resume);
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("out"), false);
        const QStringList arguments = exportEvery(0.1, out, longClip());
        {
            WatchedRun run(arguments);
            QVERIFY(run.waitForWritten(killAfter));
            run.kill();
        }
        const QStringList first = entriesOf(out);
        QVERIFY(first.size() >= killAfter);
        verifyWholeFrames(out, {640, 360});
        QHash<QString, QByteArray> before;
        for (const QString& name : first)
            before.insert(name, digestOf(out + QLatin1Char('/') + name));

        WatchedRun again(resume ? arguments + QStringList{QStringLiteral("--resume")} : arguments);
        QCOMPARE(again.finish().exitCode, 0);
        const int planned = again.result()["total"].toInt();
        QVERIFY(planned > 150);
        const QStringList all = entriesOf(out);
        if (resume) {
            QCOMPARE(again.written().size(), planned - first.size());
            QCOMPARE(all.size(), planned);
            QVERIFY2(!all.join(' ').contains('_'), qPrintable(all.join(' ')));
        } else {
            QCOMPARE(again.written().size(), planned);
            QCOMPARE(all.size(), first.size() + planned);
        }
        for (const QString& name : first) {
            QCOMPARE(digestOf(out + QLatin1Char('/') + name), before.value(name));
            if (!resume)
                QVERIFY2(all.contains(QString(name).replace(".png", "_1.png")), qPrintable(name));
        }
        verifyWholeFrames(out, {640, 360});
    }

    // A file-size limit fails writes as a full disk does (SIGXFSZ ignored, as a shell with a
    // limit would leave it): the run says why, stops at once, and leaves no partial file.
    void fileSizeLimitStopsTheRun() {
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("out"), false);
        WatchedRun run(exportEvery(0.5, out, growingClip()), {}, [] {
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        const ProgramRun ended = run.finish();
        QCOMPARE(ended.exitCode, 1);
        const QString reason = QStringLiteral("Failed to write image: File too large");
        // Two grey frames fit; the first noisy one ends the run, and no later frame is tried.
        QCOMPARE(run.written().size(), 2);
        QCOMPARE(run.failureLines(), QStringList{"write failed for f0010.png: " + reason});
        QCOMPARE(run.result()["stoppedBy"].toString(), reason);
        QCOMPARE(run.result()["status"].toString(),
                 "Stopped \u2014 wrote 2 of 7 PNGs, 1 failed (" + reason + ")");
        QCOMPARE(entriesOf(out), QStringList({"f0000.png", "f0005.png"}));
        verifyWholeFrames(out, {320, 240}, kNotIndexed);

        // Without --json the status line says the same.
        QTemporaryDir plain;
        QProcess process;
        process.setChildProcessModifier([] {
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        process.start(QStringLiteral(KF_EXECUTABLE),
                      {"export", "--every", "0.5", "-o", plain.path(), growingClip()});
        QVERIFY(process.waitForFinished(kTimeout));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed().split('\n').last(),
                 "Stopped \u2014 wrote 2 of 7 PNGs, 1 failed (" + reason + ")");
    }

    // A batch stops at the first video whose disk is full instead of failing every video after
    // it one by one, says where it got to, and --resume finishes it once there is room.
    void fullDiskStopsTheBatchAndResumeFinishesIt() {
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("out"), false);
        QStringList videos;
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
            videos << work.filePath(name);
            QVERIFY(QFile::copy(growingClip(), videos.back()));
        }
        const QStringList arguments =
            QStringList{"export",   "--every", "0.5",          "--pattern",
                        "f{frame}", "-o",      out + "/{name}"} +
            videos;
        QProcess full;
        full.setChildProcessModifier([] {
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        full.start(QStringLiteral(KF_EXECUTABLE), arguments);
        QVERIFY(full.waitForFinished(kTimeout));
        QCOMPARE(full.exitCode(), 1);
        const QString err = QString::fromUtf8(full.readAllStandardError());
        QVERIFY2(err.contains("Stopped at \u201C" + videos[0] +
                              "\u201D after frame 5: Failed to write image: File too large."),
                 qPrintable(err));
        QCOMPARE(entriesOf(out + "/a"), QStringList({"f0000.png", "f0005.png"}));
        QVERIFY(entriesOf(out + "/b").isEmpty());
        QVERIFY(entriesOf(out + "/c").isEmpty());

        const ProgramRun resumed = kf::test::runProgram(arguments + QStringList{"--resume"});
        QCOMPARE(resumed.exitCode, 0);
        for (const char* name : {"a", "b", "c"}) {
            const QStringList files = entriesOf(out + '/' + name);
            QCOMPARE(files.size(), 7);
            QVERIFY2(!files.join(' ').contains('_'), qPrintable(files.join(' ')));
            verifyWholeFrames(out + '/' + name, {320, 240}, kNotIndexed);
        }
    }

    // A real full disk: a small file system of our own.
    void fullDiskStopsTheRun() {
        if (!ownMountNamespace())
            QSKIP("no mount namespace of our own here (needs root and CAP_SYS_ADMIN); the "
                  "file-size limit test covers the same path");
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("small"), false);
        const QByteArray path = QFile::encodeName(out);
        QCOMPARE(::mount("tmpfs", path.constData(), "tmpfs", 0, "size=640k"), 0);
        const auto unmount = qScopeGuard([&] { ::umount2(path.constData(), MNT_DETACH); });

        WatchedRun run(exportEvery(0.25, out, growingClip()));
        const ProgramRun ended = run.finish();
        QCOMPARE(ended.exitCode, 1);
        const QString reason = QStringLiteral("Failed to write image: No space left on device");
        QCOMPARE(run.result()["stoppedBy"].toString(), reason);
        QCOMPARE(run.failureLines().size(), 1);
        QVERIFY2(run.failureLines()[0].endsWith(": " + reason), qPrintable(run.failureLines()[0]));
        QVERIFY(run.written().size() >= 4); // the grey second, at least
        QVERIFY(run.written().size() < 13);
        QCOMPARE(entriesOf(out).size(), run.written().size());
        verifyWholeFrames(out, {320, 240}, kNotIndexed);
    }

    void folderGoneMidRunStopsTheRun_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed") << "removed"
                                 << "Failed to create output file: No such file or directory";
        QTest::newRow("renamed") << "renamed"
                                 << "Failed to create output file: No such file or directory";
        QTest::newRow("made read-only") << "read-only"
                                        << "Failed to create output file: Permission denied";
    }
    void folderGoneMidRunStopsTheRun() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("out"));
        const QString moved = work.filePath(QStringLiteral("moved"));
        AsNobody asNobody;
        const QString failure = asNobody.startFailure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        WatchedRun run(exportEvery(0.1, out, asNobody.readable(longClip())), asNobody.launch());
        QVERIFY(run.waitForWritten(3));
        if (fault == QLatin1String("removed")) {
            // Moved aside first, in one step, so that the program cannot add to it while it
            // is being emptied.
            const QString doomed = work.filePath(QStringLiteral("doomed"));
            QVERIFY(QDir().rename(out, doomed));
            QVERIFY(QDir(doomed).removeRecursively());
        } else if (fault == QLatin1String("renamed")) {
            QVERIFY(QDir().rename(out, moved));
        } else {
            QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
        }
        const ProgramRun ended = run.finish();
        QCOMPARE(ended.exitCode, 1);
        QCOMPARE(run.result()["stoppedBy"].toString(), reason);
        QCOMPARE(run.failureLines().size(), 1);
        const int written = run.written().size();
        const int planned = run.result()["total"].toInt();
        QVERIFY(written >= 3 && written < planned);
        QCOMPARE(run.result()["status"].toString(),
                 QStringLiteral("Stopped \u2014 wrote %1 of %2 PNGs, 1 failed (%3)")
                     .arg(written)
                     .arg(planned)
                     .arg(reason));
        // Nothing comes back under the old name; what was written stays whole where it went.
        if (fault == QLatin1String("renamed")) {
            QVERIFY(!QFileInfo::exists(out));
            QCOMPARE(entriesOf(moved).size(), written);
            verifyWholeFrames(moved, {640, 360});
        } else if (fault == QLatin1String("read-only")) {
            QCOMPARE(entriesOf(out).size(), written);
            verifyWholeFrames(out, {640, 360});
        } else {
            QVERIFY(!QFileInfo::exists(out));
        }
    }

    // The source shortened, swapped or overwritten while it is read: no crash, and whatever is
    // written is a whole, true frame.
    void sourceChangedMidRun_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("replaced by another file") << "replaced";
        QTest::newRow("overwritten in place") << "overwritten";
    }
    void sourceChangedMidRun() {
        QFETCH(QString, fault);
        QTemporaryDir work;
        const QString out = folderFor(work, QStringLiteral("out"), false);
        const QString source = work.filePath(QStringLiteral("take.mp4"));
        QVERIFY(QFile::copy(longClip(), source));
        WatchedRun run(exportEvery(0.1, out, source));
        QVERIFY(run.waitForWritten(3));
        const QByteArray garbage(int(QFileInfo(source).size()), '\x5a');
        if (fault == QLatin1String("truncated")) {
            QVERIFY(QFile::resize(source, QFileInfo(source).size() / 3));
        } else if (fault == QLatin1String("replaced")) {
            const QString other = work.filePath(QStringLiteral("other.mp4"));
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
            file.close();
            QVERIFY(::rename(QFile::encodeName(other), QFile::encodeName(source)) == 0);
        } else {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.write(garbage) == garbage.size());
        }
        const ProgramRun ended = run.finish();
        QVERIFY2(!ended.crashed && (ended.exitCode == 0 || ended.exitCode == 1),
                 qPrintable(ended.err));
        if (ended.exitCode == 1)
            QVERIFY(!run.failureLines().isEmpty());
        if (fault == QLatin1String("replaced")) // the open file is still the old one
            QCOMPARE(ended.exitCode, 0);
        QCOMPARE(entriesOf(out).size(), run.written().size());
        // A decoder may conceal damage it meets with an older picture, so only a file read
        // before the change, or from an unchanged file, must show its own frame.
        verifyWholeFrames(out, {640, 360},
                          fault == QLatin1String("replaced") ? kLongClipLastFrame : kNotIndexed);
    }

    // The folder check itself, for a person without write permission, before anything runs.
    void unwritableFolderIsRefusedUpFront() {
        if (!isRoot() && ::access("/", W_OK) == 0)
            QSKIP("this user may write everywhere");
        QTemporaryDir work;
        const QString locked = folderFor(work, QStringLiteral("locked"), false);
        if (!isRoot())
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        AsNobody asNobody;
        const QString failure = asNobody.startFailure();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QProcess process;
        start(process, asNobody.launch(),
              {"export", "--every", "1", "-o", locked, asNobody.readable(longClip())});
        QVERIFY(process.waitForFinished(kTimeout));
        QCOMPARE(process.exitCode(), 3);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.contains(QString::fromUtf8("Output folder “locked” is missing or not "
                                                "writable — choose another folder.")),
                 qPrintable(err));
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QVERIFY(entriesOf(locked).isEmpty());
    }

    void nothingToExportIsSaidInOneLine_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QStringList>("mode");
        QTest::addColumn<QString>("reason");
        kf::test::IndexedClip faststart;
        faststart.outputOptions = {QStringLiteral("-movflags"), QStringLiteral("+faststart")};
        QTest::newRow("mp4 cut after its header")
            << kf::test::truncatedAfter(
                   kf::test::indexedClip(QStringLiteral("faststart.mp4"), faststart), "mdat", 64,
                   QStringLiteral("cut.mp4"))
            << QStringList{"--every", "1"}
            << "No frames to export: none of the planned frames could be decoded (";
        QTest::newRow("camera avi cut after its header")
            << kf::test::truncatedAfter(
                   kf::test::fixture(QStringLiteral("camera.avi"),
                                     {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30", "-t",
                                      "2", "-c:v", "mjpeg"}),
                   "movi", 64, QStringLiteral("cut.avi"))
            << QStringList{"--every", "1"}
            << "No frames to export: none of the planned frames could be decoded (";
        QTest::newRow("every time past the end")
            << kf::test::indexedClip(QStringLiteral("faststart.mp4"), faststart)
            << QStringList{"--at", "10,20"}
            << "No frames to export: every chosen time lies past the end of the video (00:04.000)";
        QTest::newRow("interval shorter than a frame")
            << kf::test::indexedClip(QStringLiteral("faststart.mp4"), faststart)
            << QStringList{"--every", "0.01"}
            << QString::fromUtf8("No frames to export: an interval of 0.01 s is shorter than one "
                                 "frame at 30 fps — use at least 0.034 s, or count the interval "
                                 "in frames");
    }
    void nothingToExportIsSaidInOneLine() {
        QFETCH(QString, video);
        QFETCH(QStringList, mode);
        QFETCH(QString, reason);
        QVERIFY(!video.isEmpty());
        QTemporaryDir out;
        const ProgramRun run = kf::test::runProgram(QStringList{"export", "-o", out.path()} + mode +
                                                    QStringList{video});
        QCOMPARE(run.exitCode, 3);
        // Nothing on standard output: no line per failed frame, no "Done".
        QCOMPARE(run.out, QString());
        // Standard error may carry the media library's own complaints; ours is one line.
        QStringList ours;
        for (const QString& line : run.err.split('\n'))
            if (line.startsWith(video))
                ours << line;
        QCOMPARE(ours.size(), 1);
        QVERIFY2(ours[0].startsWith(video + ": " + reason), qPrintable(ours[0]));
        QVERIFY(entriesOf(out.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ExportFaultsTest)
#include "tst_exportfaults.moc"
