/*
 * Runs ExtractionPipeline::run end to end on generated clips and checks what lands in the output
 * folder, what the outcome and the progress reports say, and how runs end. The helpers build an
 * ExtractionRequest from a video, a folder and a mode, list the folder without the run's manifest,
 * and read each frame's index back from a written image. Cases cover interval, timestamp and scene
 * plans; names built from time, frame and counter; never replacing files; the error for a plan
 * that is empty or where nothing decodes; folders that vanish or are read-only; and cancellation,
 * after which no still written ahead may remain in the process.
 */
#include "extraction/EarlyStills.h"
#include "extraction/ExportManifest.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/TimeLabels.h"
#include "extraction/VideoMetadata.h"
#include "media/MediaAsset.h"
#include "support/Fixtures.h"
#include "support/ShotClips.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace kf;
// Registers ExtractionMode so data rows can carry a mode.
Q_DECLARE_METATYPE(kf::ExtractionMode)
namespace fs = std::filesystem;

namespace {

QString clip() {
    // A 4-second indexed clip whose frames frameIndexOf can read back, as the checks below expect.
    return test::indexedClip(QStringLiteral("pipeline-clip.mp4"), 4);
}

ExtractionRequest requestFor(const QString& video, const QTemporaryDir& out, ExtractionMode mode) {
    ExtractionRequest request;
    request.sourceURL = video.toStdString();
    request.outputFolder = out.path().toStdString();
    request.mode = std::move(mode);
    return request;
}

// Everything in the folder but the run's manifest.
QStringList fileNames(const QTemporaryDir& dir) {
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Removes the manifest by its fixed name, so comparisons see only the image files.
    names.removeAll(QLatin1String(ExportManifest::fileName));
    return names;
}

int indexInFile(const fs::path& path) {
    // Reads the written image back and returns the frame index drawn in it.
    return test::frameIndexOf(QImage(QString::fromStdString(path.string())));
}

} // namespace

class PipelineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty path means the fixture could not be made; checking it here stops every later case
    // early.
    void initTestCase() { QVERIFY(!clip().isEmpty()); }

    void writesTheExactFramesInPlanOrder() {
        QTemporaryDir out;
        QList<ExtractionPipeline::Progress> reports;
        // A 1 s interval over 4 s plans 0, 1, 2, 3 and 4 s, five frames in all.
        const auto outcome =
            ExtractionPipeline::run(requestFor(clip(), out, IntervalSeconds{1}),
                                    [&](const ExtractionPipeline::Progress& p) { reports << p; });

        QCOMPARE(outcome.total, 5);
        QCOMPARE(outcome.failed, 0);
        QVERIFY(!outcome.firstError);
        // 4.0 s is the end of the clip: its nearest frame is the last one, and the name says so.
        QCOMPARE(fileNames(out),
                 QStringList({"pipeline-clip_00-00-00-00.png", "pipeline-clip_00-00-01-00.png",
                              "pipeline-clip_00-00-02-00.png", "pipeline-clip_00-00-03-00.png",
                              "pipeline-clip_00-00-03-29.png"}));
        QList<int> frames;
        for (const fs::path& path : outcome.written)
            frames << indexInFile(path);
        // At 30 fps those times give frames 0, 30, 60 and 90, and 4.0 s gives the last frame, 119,
        // named 03-29 (second 3, frame 29).
        QCOMPARE(frames, QList<int>({0, 30, 60, 90, 119}));

        // One report per frame, in order, each naming the file just written.
        QCOMPARE(reports.size(), 5);
        for (int i = 0; i < reports.size(); ++i) {
            QCOMPARE(reports[i].completed, i + 1);
            QCOMPARE(reports[i].total, 5);
            QCOMPARE(reports[i].lastWritten, std::optional(outcome.written[size_t(i)]));
        }
    }

    // A caller that opened the video already (to measure its shots) hands it over; the run must
    // read that and not open the request's path again, which here leads nowhere.
    void readsTheVideoItIsGivenOpen() {
        QTemporaryDir out;
        // Opened once here and passed as the last argument of run.
        const auto asset = MediaAsset::open(clip().toStdString());
        // The request names a file that is no video: opened again, it would fail the run. (Its
        // bytes are still read, for the folder's record of what was written.)
        const QString named = test::notAVideo(QStringLiteral("given.mp4"));

        const auto outcome =
            ExtractionPipeline::run(requestFor(named, out, IntervalSeconds{2}), {}, {}, {}, asset);

        QCOMPARE(outcome.failed, 0);
        QList<int> frames;
        for (const fs::path& path : outcome.written)
            frames << indexInFile(path);
        QCOMPARE(frames, QList<int>({0, 60, 119}));
    }

    // The request carries the quality and the effort apart; the encoder reads the one that its
    // form is tuned by and ignores the other.
    void encoderReadsTheSettingOfItsForm_data() {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<bool>("changeEffort"); // else the quality changes
        QTest::addColumn<bool>("matters");
        QTest::newRow("lossy WebP, quality") << false << false << true;
        QTest::newRow("lossy WebP, effort") << false << true << false;
        QTest::newRow("lossless WebP, effort") << true << true << true;
        QTest::newRow("lossless WebP, quality") << true << false << false;
    }
    void encoderReadsTheSettingOfItsForm() {
        QFETCH(bool, lossless);
        QFETCH(bool, changeEffort);
        QFETCH(bool, matters);
        QList<QByteArray> files;
        // Two runs that differ only in the chosen setting, 0.0 and then 1.0.
        for (const double value : {0.0, 1.0}) {
            QTemporaryDir out;
            auto request = requestFor(clip(), out, Timestamps{{MediaTime::fromSeconds(1)}});
            request.format = ExportFormat::webp;
            request.lossless = lossless;
            (changeEffort ? request.effort : request.quality) = value;
            const auto outcome = ExtractionPipeline::run(request, {});
            QCOMPARE(outcome.written.size(), size_t(1));
            QFile file(QString::fromStdString(outcome.written[0].string()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            files << file.readAll();
        }
        QVERIFY(!files[0].isEmpty());
        // The two files differ exactly when the changed setting is the one that form reads.
        QCOMPARE(files[0] != files[1], matters);
    }

    void neverReplacesAnExistingFile() {
        QTemporaryDir out;
        const auto request = requestFor(clip(), out, Timestamps{{MediaTime::fromSeconds(2)}});
        // Three runs of the same one-frame request into one folder.
        for (int run = 0; run < 3; ++run)
            ExtractionPipeline::run(request, {});
        // The later runs take _1 and _2 instead of replacing the first file.
        QCOMPARE(fileNames(out),
                 QStringList({"pipeline-clip_00-00-02-00.png", "pipeline-clip_00-00-02-00_1.png",
                              "pipeline-clip_00-00-02-00_2.png"}));
    }

    void withoutNumberingNamesComeFromTheTime() {
        QTemporaryDir out;
        auto request = requestFor(clip(), out, IntervalSeconds{2});
        request.numbering.enabled = false;
        request.format = ExportFormat::jpeg;
        const auto outcome = ExtractionPipeline::run(request, {});
        QCOMPARE(outcome.written.size(), size_t(3));
        // Names are time labels: 0 s, 2 s, and the last frame, 119/30 = 3.9666… s, shown as
        // 03.966.
        QCOMPARE(fileNames(out), QStringList({"00-00.000.jpg", "00-02.000.jpg", "00-03.966.jpg"}));
    }

    // The plan asks for times; the files are named, labelled and described by the frames that
    // those times give.
    void namesAndRecordsDescribeTheFrameWritten() {
        test::IndexedClip options;
        options.seconds = 1;
        const QString thirtyFrames =
            test::indexedClip(QStringLiteral("thirty-frames.mp4"), options);
        QVERIFY(!thirtyFrames.isEmpty());
        QTemporaryDir out;
        auto request = requestFor(thirtyFrames, out, IntervalSeconds{0.5});
        // The outputs show 1 and 4 as the counter's start and the padding width, so frames appear
        // as four digits.
        request.numbering.templater = {QStringLiteral("{frame}_{seconds}"), 1, 4};
        const auto outcome = ExtractionPipeline::run(request, {});

        // 0.5 s steps over a one-second, 30 fps clip plan 0, 0.5 and 1.0 s; the last gives frame
        // 29 at 0.966 s.
        QCOMPARE(fileNames(out),
                 QStringList({"0000_00-00-000.png", "0015_00-00-500.png", "0029_00-00-966.png"}));
        QCOMPARE(outcome.writtenFrames.size(), size_t(3));
        const FrameProvenance& last = outcome.writtenFrames.back();
        QCOMPARE(last.frameNumber, 29);
        QCOMPARE(secondsLabel(last.time), QStringLiteral("00:00.966"));
        QCOMPARE(indexInFile(outcome.written.back()), 29);
    }

    // Two planned times that give the same frame give one file.
    void aFrameIsWrittenOnce() {
        QTemporaryDir out;
        QList<ExtractionPipeline::Progress> reports;
        // MediaTime(605, 600) is about 1.008 s, which gives the same frame as 1 s.
        const auto outcome = ExtractionPipeline::run(
            requestFor(clip(), out,
                       Timestamps{{MediaTime::fromSeconds(1), MediaTime(605, 600),
                                   MediaTime::fromSeconds(2)}}),
            [&](const ExtractionPipeline::Progress& p) { reports << p; });
        QCOMPARE(fileNames(out),
                 QStringList({"pipeline-clip_00-00-01-00.png", "pipeline-clip_00-00-02-00.png"}));
        // Three planned times, one of them repeated: two files, while progress still counts all
        // three.
        QCOMPARE(outcome.total, 3);
        QCOMPARE(outcome.repeated, 1);
        QCOMPARE(outcome.failed, 0);
        QCOMPARE(reports.last().completed, 3);
    }

    // Sound that runs on past the picture does not stretch an interval plan past the last frame,
    // whether the container says where the picture ends (MP4) or not (Matroska).
    void intervalPlanEndsWithThePicture_data() {
        QTest::addColumn<QString>("video");
        for (const char* extension : {"mp4", "mkv"}) {
            const QString name = QStringLiteral("longer-sound.") + extension;
            // A 1.9 s picture with 2.0 s of sound; the mp4 row uses AAC and the mkv row FLAC.
            QTest::newRow(extension) << test::fixture(
                name, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=30:duration=1.9", "-f",
                       "lavfi", "-i", "sine=duration=2.0", "-c:v", "libx264", "-c:a",
                       extension == QLatin1String("mp4") ? "aac" : "flac"});
        }
    }
    void intervalPlanEndsWithThePicture() {
        QFETCH(QString, video);
        QVERIFY(!video.isEmpty());
        const VideoMetadata metadata = VideoMetadata::load(video.toStdString());
        // The reported duration follows the longer sound, so a plan built from it alone would
        // overshoot the picture.
        QVERIFY(metadata.duration >= 2.0);
        QTemporaryDir out;
        QStringList lines;
        const auto outcome =
            ExtractionPipeline::run(requestFor(video, out, IntervalSeconds{0.5}), {}, {},
                                    [&](const QString& line) { lines << line; });
        QCOMPARE(outcome.failed, 0);
        QCOMPARE(lines, QStringList());
        // Half-second steps within 1.9 s give 0, 0.5, 1.0 and 1.5 s: four frames, and no log line.
        QCOMPARE(outcome.total, 4);
        QCOMPARE(outcome.written.size(), size_t(4));
    }

    void counterCountsWrittenFiles() {
        QTemporaryDir out;
        auto request = requestFor(clip(), out, IntervalSeconds{1.5});
        // The counter starts at 7 with three digits; a 1.5 s interval gives frames 0, 45 and 90.
        request.numbering.templater = {QStringLiteral("{counter}-{frame}"), 7, 3};
        ExtractionPipeline::run(request, {});
        QCOMPARE(fileNames(out), QStringList({"007-000.png", "008-045.png", "009-090.png"}));
    }

    void emptyPlanIsNoExport_data() {
        QTest::addColumn<ExtractionMode>("mode");
        QTest::addColumn<QString>("reason");
        // 60 s against a 4-second clip: every chosen time lies past the end.
        QTest::newRow("every time past the end")
            << ExtractionMode(Timestamps{{MediaTime::fromSeconds(60)}})
            << QStringLiteral(
                   "No frames to export: every chosen time lies past the end of the video "
                   "(00:04.000)");
        // One 30 fps frame lasts 0.0333… s, which the message rounds up to 0.034 s.
        QTest::newRow("interval shorter than a frame")
            << ExtractionMode(IntervalSeconds{0.01})
            << QStringLiteral("No frames to export: an interval of 0.01 s is shorter than one "
                              "frame at 30 fps \u2014 use at least 0.034 s, or count the interval "
                              "in frames");
        QTest::newRow("no interval")
            << ExtractionMode(IntervalSeconds{0})
            << QStringLiteral("No frames to export: the interval is not a positive number of "
                              "seconds");
    }
    void emptyPlanIsNoExport() {
        QFETCH(ExtractionMode, mode);
        QFETCH(QString, reason);
        QTemporaryDir out;
        int reports = 0;
        try {
            ExtractionPipeline::run(requestFor(clip(), out, mode), [&](const auto&) { ++reports; });
            QFAIL("an empty plan is not a finished export");
        } catch (const ExtractionPipeline::ExtractionError& error) {
            QCOMPARE(error.kind(), ExtractionPipeline::ExtractionError::Kind::noFramesToExport);
            QCOMPARE(error.text(), reason);
        }
        // No progress was reported and no file made before the error.
        QCOMPARE(reports, 0);
        QVERIFY(fileNames(out).isEmpty());
    }

    // A damaged file whose header promises frames that are not there.
    void noDecodableFrameIsNoExport_data() {
        QTest::addColumn<QString>("video");
        test::IndexedClip faststart;
        faststart.outputOptions = {QStringLiteral("-movflags"), QStringLiteral("+faststart")};
        // +faststart puts the header before the media data, so a file cut just after mdat keeps
        // its whole header.
        QTest::newRow("mp4 cut after its header")
            << test::truncatedAfter(test::indexedClip(QStringLiteral("faststart.mp4"), faststart),
                                    "mdat", 64, QStringLiteral("cut.mp4"));
        QTest::newRow("avi cut after its header") << test::truncatedAfter(
            test::fixture(
                QStringLiteral("camera.avi"),
                {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30", "-t", "2", "-c:v", "mjpeg"}),
            "movi", 64, QStringLiteral("cut.avi"));
    }
    void noDecodableFrameIsNoExport() {
        QFETCH(QString, video);
        QVERIFY(!video.isEmpty());
        QTemporaryDir out;
        QStringList lines;
        try {
            ExtractionPipeline::run(requestFor(video, out, IntervalSeconds{1}), {}, {},
                                    [&](const QString& line) { lines << line; });
            QFAIL("nothing could be exported");
        } catch (const ExtractionPipeline::ExtractionError& error) {
            QCOMPARE(error.kind(), ExtractionPipeline::ExtractionError::Kind::noFramesToExport);
            QVERIFY2(error.text().startsWith(
                         "No frames to export: none of the planned frames could be decoded ("),
                     qPrintable(error.text()));
        }
        // One line for the whole run, not one per frame.
        QCOMPARE(lines, QStringList());
        QVERIFY(fileNames(out).isEmpty());
    }

    // Both the video path and the Stills folder are missing; the error must name Stills, so the
    // folder is checked first.
    void missingFolderFailsBeforeTheVideoIsOpened() {
        QTemporaryDir out;
        auto request =
            requestFor(QStringLiteral("/nonexistent/video.mp4"), out, IntervalSeconds{1});
        request.outputFolder = fs::path(out.path().toStdString()) / "Stills";
        try {
            ExtractionPipeline::run(request, {});
            QFAIL("the run should not start");
        } catch (const ExtractionPipeline::ExtractionError& error) {
            QCOMPARE(error.name(), QStringLiteral("Stills"));
        }
    }

    void videoWithoutPicturesFails() {
        QTemporaryDir out;
        const QString audio = test::audioWithCoverArt();
        QVERIFY(!audio.isEmpty());
        try {
            ExtractionPipeline::run(requestFor(audio, out, IntervalSeconds{1}), {});
            QFAIL("the run should not start");
        } catch (const Error& error) {
            // Audio with cover art has no video track; the error is caught as the base Error type.
            QCOMPARE(error.text(), QStringLiteral("File has no video track"));
        }
        QVERIFY(fileNames(out).isEmpty());
    }

    // Scenes write their stills while the video is read, and name them afterwards: a name that
    // cannot be given fails as the plain export's does, naming the still's own frame.
    void folderDeletedMidRunStopsTheRun_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<ExtractionMode>("mode");
        QTest::newRow("interval") << clip() << ExtractionMode(IntervalSeconds{1});
        QTest::newRow("scenes") << test::sixShotsClip() << ExtractionMode(Scenes{});
    }
    void folderDeletedMidRunStopsTheRun() {
        QFETCH(QString, video);
        QFETCH(ExtractionMode, mode);
        QTemporaryDir whole;
        // An undisturbed run first, to learn the total and the name of the second file.
        const auto finished = ExtractionPipeline::run(requestFor(video, whole, mode), {});
        QVERIFY(finished.written.size() >= 3);

        QTemporaryDir parent;
        const fs::path folder = fs::path(parent.path().toStdString()) / "out";
        fs::create_directory(folder);
        ExtractionRequest request;
        request.sourceURL = video.toStdString();
        request.outputFolder = folder;
        request.mode = mode;
        QStringList lines;
        QList<ExtractionPipeline::Progress> reports;
        const auto outcome = ExtractionPipeline::run(
            request,
            [&](const ExtractionPipeline::Progress& p) {
                reports << p;
                // Once the first file is reported, the folder is removed from under the run.
                if (p.completed == 1)
                    fs::remove_all(folder);
            },
            {}, [&](const QString& line) { lines << line; });
        // The second file cannot be made, and no later one could: one failure, then the end.
        QCOMPARE(outcome.written.size(), size_t(1));
        // The plan is unchanged; one failed write is counted and the run stops.
        QCOMPARE(outcome.total, finished.total);
        QCOMPARE(outcome.failed, 1);
        const QString reason = QStringLiteral("Failed to create output file: No such file or "
                                              "directory");
        QCOMPARE(outcome.firstError, std::optional(reason));
        QCOMPARE(outcome.stoppedBy, std::optional(reason));
        // One report for the written file and one for the failed write, then none.
        QCOMPARE(reports.size(), 2);
        const QString second = QString::fromStdString(finished.written[1].filename().string());
        // One log line, naming the file that the undisturbed run wrote second.
        QCOMPARE(lines, QStringList{"write failed for " + second + ": " + reason});
        QVERIFY(!fs::exists(folder));
        // Stills written ahead count against the open files of the whole process until they go.
        QCOMPARE(EarlyStills::stillsInProcess(), size_t(0));
    }

    void readOnlyFolderIsRefusedUpFront() {
        // Permissions do not stop root, so the folder is a read-only mount of our own where
        // the system allows one; the command-line tests try it as an unprivileged user too.
        if (::geteuid() != 0)
            QSKIP("covered by the unprivileged command-line tests");
        QTemporaryDir out;
        const QByteArray path = out.path().toLocal8Bit();
        // A private mount namespace, private propagation so nothing reaches the host, then a
        // read-only bind of the folder onto itself; if any step fails the test is skipped.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr) != 0)
            QSKIP("this sandbox allows no mount namespace of our own");
        // Removes the bind mount even if a check fails.
        const auto unmount = qScopeGuard([&] { ::umount(path.constData()); });
        try {
            ExtractionPipeline::run(requestFor(clip(), out, IntervalSeconds{1}), {});
            QFAIL("a read-only folder cannot take an export");
        } catch (const ExtractionPipeline::ExtractionError& error) {
            QCOMPARE(error.kind(),
                     ExtractionPipeline::ExtractionError::Kind::outputFolderUnavailable);
        }
        QVERIFY(fileNames(out).isEmpty());
    }

    void cancellationStopsBeforeTheNextFrameAndKeepsFiles_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<ExtractionMode>("mode");
        QTest::addColumn<int>("total");
        // 0.5 s steps over 4 s plan nine frames; the scene row expects five.
        QTest::newRow("interval") << clip() << ExtractionMode(IntervalSeconds{0.5}) << 9;
        QTest::newRow("scenes") << test::sixShotsClip() << ExtractionMode(Scenes{}) << 5;
    }
    void cancellationStopsBeforeTheNextFrameAndKeepsFiles() {
        QFETCH(QString, video);
        QFETCH(ExtractionMode, mode);
        QFETCH(int, total);
        QTemporaryDir out;
        std::stop_source stop;
        try {
            ExtractionPipeline::run(
                requestFor(video, out, mode),
                [&](const ExtractionPipeline::Progress& p) {
                    // Stop is requested inside the second report, so exactly two files exist
                    // before the next frame.
                    if (p.completed == 2)
                        stop.request_stop();
                },
                stop.get_token());
            QFAIL("the run should have been cancelled");
        } catch (const ExtractionPipeline::Cancelled& cancelled) {
            // What was done is told: the files written and the plan they came from.
            QCOMPARE(cancelled.partial().written.size(), size_t(2));
            QCOMPARE(cancelled.partial().total, total);
        }
        // Two complete files, no temporary ones: the stills written ahead and never named are
        // gone.
        QCOMPARE(fileNames(out).size(), 2);
        // Every name must be a finished image; a name starting with a dot would be a temporary.
        for (const QString& name : fileNames(out))
            QVERIFY(name.endsWith(".png") && !name.startsWith('.'));
        QCOMPARE(EarlyStills::stillsInProcess(), size_t(0));
    }

    // Stopped while the shots are measured, a scene export leaves no file at all, not even the
    // stills of the shots measured by then.
    void cancelledWhileMeasuringLeavesNothing() {
        QTemporaryDir out;
        std::stop_source stop;
        // The last argument is called with a done value; stopping once it reaches 0.7 cancels
        // while the shots are still being measured.
        QVERIFY_THROWS_EXCEPTION(
            CancelledError, ExtractionPipeline::run(requestFor(test::sixShotsClip(), out, Scenes{}),
                                                    {}, stop.get_token(), {}, {}, [&](double done) {
                                                        if (done >= 0.7)
                                                            stop.request_stop();
                                                    }));
        QCOMPARE(fileNames(out), QStringList());
        QCOMPARE(EarlyStills::stillsInProcess(), size_t(0));
    }

    void stopAfterTheLastFrameIsNotACancellation() {
        QTemporaryDir out;
        std::stop_source stop;
        const auto outcome = ExtractionPipeline::run(
            requestFor(clip(), out, IntervalSeconds{2}),
            [&](const ExtractionPipeline::Progress& p) {
                // Stop is requested only inside the last report, so the run returns normally with
                // all three files.
                if (p.completed == p.total)
                    stop.request_stop();
            },
            stop.get_token());
        QCOMPARE(outcome.written.size(), size_t(3));
    }
};

QTEST_MAIN(PipelineTest)
#include "tst_pipeline.moc"
