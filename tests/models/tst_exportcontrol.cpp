/*
 * Tests ExportControl, the part of the view model that turns settings, manual captures and the
 * loaded video into an extraction request. It also starts and cancels the export job and keeps the
 * status line, progress, last error and written files. Most tests drive a ModelUnderTest through
 * its settings, captures and video, then read the control back. Some run the real pipeline on
 * small generated clips. Others give the model a Script whose ScriptedRun objects block until the
 * test releases them, so the test fixes the order of reports, ends and unloads. A ScriptedRun's
 * mutex and condition variable are shared between the releasing test thread and the worker running
 * it.
 */
#include "support/Fixtures.h"
#include "support/ShotClips.h"
#include "support/ViewModelHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

using namespace kf;
using test::ModelUnderTest;
using Progress = ExtractionPipeline::Progress;

namespace {

// The interval rows count on this clip running two seconds. Every 0.5 s, both ends included, gives
// 5 frames, and every 0.1 s gives 21.
QString clip() {
    return test::indexedClip(QStringLiteral("vm-clip.mp4"), 2);
}

// One second of pictures in a three-second file: times past the first second have no frame.
QString clipWithLongerAudio() {
    // The arguments ask for a one-second 64x48 test picture at 10 frames a second beside a
    // three-second sine tone. This lets the rows tell the end of the picture from the end of the
    // file.
    return test::fixture(QStringLiteral("vm-long-audio.mp4"),
                         {"-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=10", "-f", "lavfi", "-i",
                          "sine=d=3", "-c:v", "libx264", "-c:a", "aac"});
}

// Lists only plain files, by name, so the count is the number of stills a run left in the folder.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files);
}

// A stand-in for the pipeline whose end the test decides: it reports what it is given, then
// waits to be released and ends with `outcome`, or with the cancellation when it was stopped.
struct ScriptedRun {
    // Delivered through the progress callback after release and before the run ends. A cancelled
    // run still delivers them.
    std::vector<Progress> reportsAfterRelease;
    // Returned only when no stop was requested. Tests that leave it default-constructed expect a
    // run that wrote nothing.
    ExtractionPipeline::Outcome outcome;

    // Guards isReleased and ended, which the test thread and the worker both touch.
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    bool started = false;
    bool ended = false;

    // The flag is set under the same mutex the predicate wait reads it with. A release that
    // happens before the worker starts waiting is therefore still seen, and no wakeup is lost.
    void release() {
        std::lock_guard lock(mutex);
        isReleased = true;
        released.notify_all();
    }

    // Blocks until released, delivers the scripted reports, then decides its end. Because the stop
    // token is checked only after the reports, a run cancelled by an unload still sends its late
    // report. The stale-run test depends on this.
    ExtractionPipeline::Outcome run(const ExtractionPipeline::ProgressCallback& progress,
                                    std::stop_token stop) {
        {
            std::unique_lock lock(mutex);
            started = true;
            // The predicate wait returns on release or after 30 seconds. On a timeout the run
            // carries on as if released, so a test that never releases cannot hang forever.
            released.wait_for(lock, std::chrono::seconds(30), [this] { return isReleased; });
        }
        // Reports are sent without holding the mutex, so a release from another thread is never
        // blocked behind a slow receiver.
        for (const Progress& p : reportsAfterRelease)
            progress(p);
        std::lock_guard lock(mutex);
        ended = true;
        // Throwing CancelledError makes a stopped run end as cancelled rather than with the
        // scripted outcome.
        if (stop.stop_requested())
            throw CancelledError();
        return outcome;
    }

    bool hasEnded() {
        std::lock_guard lock(mutex);
        return ended;
    }
};

// Hands each export of a model the next scripted run.
struct Script {
    // Handed out in export order. The first startExport gets runs[0], the second runs[1], and so
    // on.
    std::vector<std::shared_ptr<ScriptedRun>> runs;
    // Held through a shared pointer so that every copy of the runner advances the same counter.
    std::shared_ptr<std::atomic_int> next = std::make_shared<std::atomic_int>(0);

    // The lambda copies the vector of shared pointers and the counter pointer, so it stays usable
    // after the Script goes. It calls the same ScriptedRun objects the test releases. at() throws
    // when a model starts more exports than there are runs.
    ExportJob::Runner runner() {
        return [runs = runs, next = next](const ExtractionRequest&,
                                          const ExtractionPipeline::ProgressCallback& progress,
                                          std::stop_token stop) {
            return runs.at(next->fetch_add(1))->run(progress, stop);
        };
    }
    // Lets every run end, so that no test leaves a thread waiting.
    ~Script() {
        // Runs a test never released would otherwise keep a worker waiting up to 30 seconds after
        // the test is over.
        for (const auto& run : runs)
            run->release();
    }
};

} // namespace

// Lets these enums serve as QTest data columns and QVariant payloads.
Q_DECLARE_METATYPE(kf::ExtractionMode)
Q_DECLARE_METATYPE(kf::ExtractionTab)
Q_DECLARE_METATYPE(kf::IntervalUnit)
Q_DECLARE_METATYPE(kf::ExportFormat)

class ExportControlTest : public QObject {
    Q_OBJECT
private:
    // Root of every per-test output folder. Each run gets its own subfolder here.
    QTemporaryDir out_;

    // A model with the clip loaded and a fresh output folder.
    static bool prepare(ModelUnderTest& m, const QString& video, const QString& folder) {
        // Fails when the load fails or when the loaded source is not the requested file. Every
        // later check therefore concerns the intended video.
        if (!m.load(video) || m.vm->video().sourceURL() != video)
            return false;
        // The folder is created before it is set, so folder checks see an existing, writable
        // folder.
        QDir().mkpath(folder);
        m.vm->settings().setOutputFolder(folder);
        return true;
    }

    // Named after the test function and data row, for example "statusLineOfAFinishedRun-one JPEG".
    // Each row then counts only its own files. Only prepare creates the folder.
    QString freshFolder() {
        return out_.filePath(QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('-') +
                             QString::fromUtf8(QTest::currentDataTag()));
    }

private Q_SLOTS:
    // The clip helpers return an empty string when they cannot make their file.
    void initTestCase() {
        QVERIFY(!clip().isEmpty());
        QVERIFY(!clipWithLongerAudio().isEmpty());
    }

    // Each row sets the tab, unit, interval fields and number of manual captures, and gives
    // whether a mode results and which one.
    void modeFromSettings_data() {
        QTest::addColumn<ExtractionTab>("tab");
        QTest::addColumn<IntervalUnit>("unit");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("captures");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<ExtractionMode>("mode"); // when complete

        const auto S = ExtractionTab::interval;
        const auto M = ExtractionTab::manual;
        const auto sec = IntervalUnit::seconds;
        const auto fr = IntervalUnit::frames;
        const bool yes = true;
        const bool no = false;
        // A default mode fills the last column of incomplete rows. It is never compared, since the
        // check runs only when complete.
        const ExtractionMode unused;
        QTest::newRow("seconds") << S << sec << 1.5 << qint64(0) << 0 << yes
                                 << ExtractionMode(IntervalSeconds{1.5});
        // Zero seconds leave the mode incomplete even though the frame field and captures are
        // valid. The tab and unit pick which single field counts.
        QTest::newRow("zero seconds") << S << sec << 0.0 << qint64(10) << 3 << no << unused;
        QTest::newRow("negative seconds") << S << sec << -1.0 << qint64(10) << 3 << no << unused;
        // In frames, 12 gives IntervalFrames{12}, whatever the seconds field holds.
        QTest::newRow("frames") << S << fr << 0.0 << qint64(12) << 0 << yes
                                << ExtractionMode(IntervalFrames{12});
        QTest::newRow("zero frames") << S << fr << 2.0 << qint64(0) << 3 << no << unused;
        // 0.01 s is refused as shorter than a frame of this clip, while 1/30 s in the next row is
        // accepted.
        QTest::newRow("seconds shorter than a frame")
            << S << sec << 0.01 << qint64(10) << 3 << no << unused;
        QTest::newRow("one frame in seconds") << S << sec << 1.0 / 30 << qint64(10) << 0 << yes
                                              << ExtractionMode(IntervalSeconds{1.0 / 30});
        // The manual tab ignores both interval fields. Two captures at MediaTime(1, 1) and
        // MediaTime(2, 1) become Timestamps in capture order.
        QTest::newRow("manual") << M << sec << 0.0 << qint64(0) << 2 << yes
                                << ExtractionMode(Timestamps{{MediaTime(1, 1), MediaTime(2, 1)}});
        // Without captures the manual tab has no mode, even with a valid frame interval set.
        QTest::newRow("manual without captures")
            << M << fr << 2.0 << qint64(12) << 0 << no << unused;
    }

    void modeFromSettings() {
        QFETCH(ExtractionTab, tab);
        QFETCH(IntervalUnit, unit);
        QFETCH(double, seconds);
        QFETCH(qint64, frames);
        QFETCH(int, captures);
        QFETCH(bool, complete);
        QFETCH(ExtractionMode, mode);

        ModelUnderTest m;
        const QString folder = freshFolder();
        QVERIFY(prepare(m, clip(), folder));
        // Spying starts before any setting changes, so every later availability change is
        // recorded.
        QSignalSpy availability(&m.vm->exportControl(), &ExportControl::canExportChanged);
        m.vm->settings().setTab(tab);
        m.vm->settings().setIntervalUnit(unit);
        m.vm->settings().setIntervalSeconds(seconds);
        m.vm->settings().setIntervalFrames(frames);
        // Captures are added after the settings, so the mode checked below reflects all of them.
        for (int i = 1; i <= captures; ++i)
            m.vm->captures().addManualTime(MediaTime(i, 1));
        QCOMPARE(m.vm->exportControl().currentMode().has_value(), complete);
        if (complete)
            QVERIFY(*m.vm->exportControl().currentMode() == mode);
        QCOMPARE(m.vm->exportControl().canExport(), complete);
        QCOMPARE(m.vm->exportControl().buildRequest().has_value(), complete);
        // Exporting was possible under the first-launch settings; every change since was told.
        QCOMPARE(availability.isEmpty() ? true : availability.last()[0].toBool(), complete);

        // Without a folder or without a video nothing can be exported, whatever the mode.
        m.vm->settings().setOutputFolder(QString());
        QVERIFY(!m.vm->exportControl().canExport());
        QVERIFY(!m.vm->exportControl().buildRequest());
        m.vm->settings().setOutputFolder(folder);
        m.vm->video().unloadVideo();
        QVERIFY(!m.vm->exportControl().canExport());
        QVERIFY(!m.vm->exportControl().buildRequest());
    }

    // encoderReads is what encoderSetting returns: the effort (0.6) for lossless WebP, and
    // otherwise the quality (0.9).
    void requestCarriesTheSettings_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<double>("encoderReads");

        QTest::newRow("lossless WebP sends the effort") << ExportFormat::webp << true << 0.6;
        QTest::newRow("lossy WebP sends the quality") << ExportFormat::webp << false << 0.9;
        QTest::newRow("lossless ignored for PNG") << ExportFormat::png << true << 0.9;
        QTest::newRow("JPEG") << ExportFormat::jpeg << false << 0.9;
    }

    void requestCarriesTheSettings() {
        QFETCH(ExportFormat, format);
        QFETCH(bool, lossless);
        QFETCH(double, encoderReads);

        ModelUnderTest m;
        const QString folder = freshFolder();
        QVERIFY(prepare(m, clip(), folder));
        m.vm->settings().setExportFormat(format);
        m.vm->settings().setExportLossless(lossless);
        m.vm->settings().setExportQuality(0.9);
        m.vm->settings().setExportEffort(0.6);
        // Asks for 16 bits, which the request keeps only for PNG, as checked below.
        m.vm->settings().setExportBitDepth(16);
        const OverlaySettings overlay{true, OverlayPosition::topRight, 0.05};
        // Numbering turned off with a "{frame}" pattern and two numbers. The request must carry it
        // unchanged.
        const NumberingSettings numbering{false, {QStringLiteral("{frame}"), 3, 2}};
        m.vm->settings().setOverlay(overlay);
        m.vm->settings().setNumbering(numbering);
        // The unit is switched after the frames value is set. The tab is left at its default,
        // which the IntervalFrames check below shows to be the interval.
        m.vm->settings().setIntervalFrames(15);
        m.vm->settings().setIntervalUnit(IntervalUnit::frames);

        const std::optional<ExtractionRequest> request = m.vm->exportControl().buildRequest();
        QVERIFY(request);
        QCOMPARE(request->quality, 0.9);
        QCOMPARE(request->effort, 0.6);
        QCOMPARE(encoderSetting(*request), encoderReads);
        QCOMPARE(request->lossless, lossless);
        QCOMPARE(request->format, format);
        // 16 bits per sample are a PNG matter; the other encoders take 8.
        QCOMPARE(request->bitDepth, format == ExportFormat::png ? 16 : 8);
        QCOMPARE(request->sourceURL, std::filesystem::path(clip().toStdString()));
        QCOMPARE(request->outputFolder, std::filesystem::path(folder.toStdString()));
        QVERIFY(request->mode == ExtractionMode(IntervalFrames{15}));
        QVERIFY(request->overlay == overlay);
        QVERIFY(request->numbering == numbering);
        // The window's requests always ask for an exact time match.
        QCOMPARE(request->tolerance, MediaTime::zero());
    }

    // Scenes need the shots of the loaded video: found in the background once the mode is
    // chosen, and kept, so that choosing the mode again does not read the video again.
    void scenesWaitForTheShots() {
        ModelUnderTest m;
        QVERIFY(prepare(m, test::sixShotsClip(), freshFolder()));
        m.vm->settings().setTab(ExtractionTab::scenes);
        // Choosing the scenes tab alone starts measuring the shots.
        QVERIFY(m.vm->shots().isMeasuring());
        QVERIFY(!m.vm->exportControl().currentMode());
        QVERIFY(!m.vm->exportControl().canExport());
        // While shots are measured, this reason is given rather than a missing-folder or
        // missing-video one.
        QCOMPARE(m.vm->exportControl().exportUnavailableReason(),
                 QStringLiteral("Export can start once the shots are found."));
        QTRY_VERIFY_WITH_TIMEOUT(m.vm->exportControl().canExport(), test::kTimeout);
        const std::optional<ExtractionMode> mode = m.vm->exportControl().currentMode();
        QVERIFY(mode && std::holds_alternative<Scenes>(*mode));
        // The mode carries the very measurement the shots model holds, not a copy taken earlier.
        QCOMPARE(std::get<Scenes>(*mode).measured, m.vm->shots().measured());

        const CutSettings cuts{.sensitivity = 0.2, .minimumShotSeconds = 2.5};
        // New cut settings reach both the mode and the shots model at once, without measuring
        // again.
        m.vm->settings().setSceneCuts(cuts);
        QVERIFY(std::get<Scenes>(*m.vm->exportControl().currentMode()).cuts == cuts);
        QVERIFY(m.vm->shots().cutSettings() == cuts);

        // Leaving and re-entering the tab must reuse the kept shots, so no measuring starts.
        m.vm->settings().setTab(ExtractionTab::interval);
        m.vm->settings().setTab(ExtractionTab::scenes);
        QVERIFY(!m.vm->shots().isMeasuring());
        QVERIFY(m.vm->exportControl().canExport());

        // Unloading drops the measured shots, so a later video cannot be exported with another
        // video's shots.
        m.vm->video().unloadVideo();
        QVERIFY(!m.vm->shots().measured());
        QVERIFY(!m.vm->exportControl().currentMode());
    }

    // The window's export takes the shots that the strip marks, from the window's own analysis:
    // one still for each marked shot, lying inside it.
    void exportsOneStillInEachMarkedShot() {
        ModelUnderTest m;
        const QString folder = freshFolder();
        QVERIFY(prepare(m, test::sixShotsClip(), folder));
        // Names each file after its frame number alone, so baseName().toULong() below reads the
        // frame back.
        m.vm->settings().setNumbering({true, {QStringLiteral("{frame}"), 1, 0}});
        m.vm->settings().setTab(ExtractionTab::scenes);
        QTRY_VERIFY_WITH_TIMEOUT(m.vm->exportControl().canExport(), test::kTimeout);
        const std::vector<Shot> shots = m.vm->shots().shots();
        QVERIFY(shots.size() >= 2);
        m.vm->exportControl().startExport();
        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        QVERIFY(!m.vm->exportControl().lastError());
        std::vector<std::size_t> frames;
        for (const QString& file : filesIn(folder))
            frames.push_back(QFileInfo(file).baseName().toULong());
        std::sort(frames.begin(), frames.end());
        // Sorted frames are paired with shots by index. Exactly one still per shot means the k-th
        // frame must fall inside the k-th shot.
        QCOMPARE(frames.size(), shots.size());
        for (std::size_t k = 0; k < shots.size(); ++k)
            QVERIFY2(frames[k] >= shots[k].firstFrame &&
                         frames[k] < shots[k].firstFrame + shots[k].frameCount,
                     qPrintable(QString::number(frames[k])));
    }

    // "Sharpest nearby" and "Fast: nearest keyframes" go with the interval, "skip near-duplicates"
    // with every automatic mode; a frame captured by hand is always written as it is.
    void optionsFollowTheMode_data() {
        QTest::addColumn<ExtractionTab>("tab");
        QTest::addColumn<bool>("sharpest");
        QTest::addColumn<bool>("skip");
        // Interval keeps both options, manual keeps neither, and scenes keeps only skipping
        // near-duplicates.
        QTest::newRow("interval") << ExtractionTab::interval << true << true;
        QTest::newRow("manual") << ExtractionTab::manual << false << false;
        QTest::newRow("scenes") << ExtractionTab::scenes << false << true;
    }

    void optionsFollowTheMode() {
        QFETCH(ExtractionTab, tab);
        QFETCH(bool, sharpest);
        QFETCH(bool, skip);
        ModelUnderTest m;
        QVERIFY(prepare(m, clip(), freshFolder()));
        // One capture lets the manual row export too. The other tabs ignore it.
        m.vm->captures().addManualTime(MediaTime(1, 1));
        m.vm->settings().setTab(tab);
        QTRY_VERIFY_WITH_TIMEOUT(m.vm->exportControl().canExport(), test::kTimeout);
        // With both options still off, no tab's request carries them.
        QVERIFY(!m.vm->exportControl().buildRequest()->sharpestNearby);
        QVERIFY(!m.vm->exportControl().buildRequest()->skipSimilar);

        m.vm->settings().setSharpestNearby(true);
        m.vm->settings().setSkipSimilar(true);
        const std::optional<ExtractionRequest> request = m.vm->exportControl().buildRequest();
        // When on, the request carries 0.5 and 4 as the option values, but only in tabs that allow
        // them. The others get nullopt.
        QCOMPARE(request->sharpestNearby, sharpest ? std::optional(0.5) : std::nullopt);
        QCOMPARE(request->skipSimilar, skip ? std::optional(4) : std::nullopt);
        QVERIFY(!request->nearestKeyframes);

        // The fast option displaces the sharpest search, so even the interval request now has no
        // sharpestNearby. Fast is set only where the sharpest search was allowed.
        m.vm->settings().setNearestKeyframes(true);
        const std::optional<ExtractionRequest> fast = m.vm->exportControl().buildRequest();
        QCOMPARE(fast->nearestKeyframes, sharpest);
        QVERIFY(!fast->sharpestNearby);
    }

    // Real runs on small clips; `status` ending in "(" is a prefix (the error text that follows
    // is the decoder's own).
    void statusLineOfAFinishedRun_data() {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QList<double>>("manual"); // empty: every 0.5 s
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("written");
        QTest::addColumn<bool>("errorSet");

        // Common prefix of every successful status line. The rows add the count and the file type,
        // singular for one file.
        const QString d = QStringLiteral("Done \u2014 wrote ");
        // Every 0.5 s of the two-second clip, both ends included: 0, 0.5, 1, 1.5 and 2, so 5 PNGs.
        QTest::newRow("all written") << clip() << QList<double>{} << ExportFormat::png << false
                                     << d + "5 PNGs" << 5 << false;
        QTest::newRow("one JPEG") << clip() << QList<double>{1.0} << ExportFormat::jpeg << false
                                  << d + "1 JPG" << 1 << false;
        // Both captures lie past the two-second end, so nothing is written and the run fails with
        // an error.
        QTest::newRow("captures beyond the end")
            << clip() << QList<double>{10, 20} << ExportFormat::png << false
            << QStringLiteral("Failed: No frames to export: every chosen time lies past the end "
                              "of the video (")
            << 0 << true;
        // The picture ends after one second although the sound goes on.
        QTest::newRow("captures past the picture are left out")
            << clipWithLongerAudio() << QList<double>{0.5, 2.0, 2.5} << ExportFormat::png << false
            << d + "1 PNG" << 1 << false;
        // With every capture past the picture the run fails, and the message gives the picture's
        // end, one second.
        QTest::newRow("every capture past the picture")
            << clipWithLongerAudio() << QList<double>{2.0, 2.5} << ExportFormat::webp << false
            << QStringLiteral("Failed: No frames to export: every chosen time lies past the end "
                              "of the video (00:01.000)")
            << 0 << true;
        // The interval runs only over the picture: 0, 0.5 and 1 s, so 3 PNGs, not the seven a
        // three-second file would give.
        QTest::newRow("interval past the picture")
            << clipWithLongerAudio() << QList<double>{} << ExportFormat::png << false
            << d + "3 PNGs" << 3 << false;
        // %1 is filled in with the folder's name once the folder is removed.
        QTest::newRow("folder gone")
            << clip() << QList<double>{} << ExportFormat::png << true
            << QStringLiteral("Failed: Output folder \u201C%1\u201D is missing or not writable "
                              "\u2014 choose another folder.")
            << 0 << true;
    }

    void statusLineOfAFinishedRun() {
        QFETCH(QString, video);
        QFETCH(QList<double>, manual);
        QFETCH(ExportFormat, format);
        QFETCH(bool, removeFolder);
        QFETCH(QString, status);
        QFETCH(int, written);
        QFETCH(bool, errorSet);

        ModelUnderTest m;
        const QString folder = freshFolder();
        QVERIFY(prepare(m, video, folder));
        m.vm->settings().setExportFormat(format);
        m.vm->settings().setIntervalSeconds(0.5);
        // An empty list keeps the interval tab, so the row exports every 0.5 s.
        if (!manual.isEmpty()) {
            m.vm->settings().setTab(ExtractionTab::manual);
            for (double s : manual)
                m.vm->captures().addManualTime(MediaTime::fromSeconds(s));
        }
        // Removed after prepare, so the settings still name the folder and the failure shows only
        // when the run starts.
        if (removeFolder) {
            QVERIFY(QDir(folder).removeRecursively());
            status = status.arg(QFileInfo(folder).fileName());
        }

        // Attached before the start so that every report of the run is counted.
        QSignalSpy reports(&m.vm->exportControl(), &ExportControl::progressChanged);
        m.vm->exportControl().startExport();
        // startExport marks the run as running and sets the status line before returning, so these
        // checks need no waiting.
        QVERIFY(m.vm->exportControl().isRunning());
        QVERIFY(!m.vm->exportControl().canExport());
        QCOMPARE(m.vm->exportControl().statusMessage(), QStringLiteral("Extracting\u2026"));
        m.vm->exportControl().startExport(); // refused while running: nothing changes
        QCOMPARE(m.vm->exportControl().statusMessage(), QStringLiteral("Extracting\u2026"));

        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        QVERIFY2(status.endsWith('(') ? m.vm->exportControl().statusMessage().startsWith(status)
                                      : m.vm->exportControl().statusMessage() == status,
                 qPrintable(m.vm->exportControl().statusMessage()));
        // The error is the status line without its "Failed: " prefix, so the two always agree.
        QCOMPARE(m.vm->exportControl().lastError().has_value(), errorSet);
        if (errorSet)
            QCOMPARE(QStringLiteral("Failed: ") + *m.vm->exportControl().lastError(),
                     m.vm->exportControl().statusMessage());
        QCOMPARE(m.vm->exportControl().lastExportedURLs().size(), written);
        for (const QString& file : m.vm->exportControl().lastExportedURLs())
            QVERIFY2(QFileInfo(file).isFile() && QFileInfo(file).path() == folder,
                     qPrintable(file));
        // The listing is skipped when the folder was removed, since there is nothing to list.
        if (!removeFolder)
            QCOMPARE(filesIn(folder).size(), written);

        // Reports arrive one by one, in order, and the last one covers every planned frame.
        if (m.vm->exportControl().progress()) {
            const qint64 total = m.vm->exportControl().progress()->total;
            QCOMPARE(m.vm->exportControl().progress()->completed, total);
            QCOMPARE(m.vm->exportControl().progressFraction(), 1.0);
            // One signal per frame: the i-th report says i + 1 completed, ending at total.
            QCOMPARE(reports.count(), total);
            for (qint64 i = 0; i < total; ++i)
                QCOMPARE(reports[i][0].value<std::optional<Progress>>()->completed, i + 1);
        }
        // Once the run is over, exporting is available again.
        QVERIFY(m.vm->exportControl().canExport());
    }

    void cancelledRunKeepsItsFiles() {
        ModelUnderTest m;
        const QString folder = freshFolder();
        QVERIFY(prepare(m, clip(), folder));
        m.vm->settings().setIntervalSeconds(0.1);
        // Runs on the GUI thread as each report arrives, and cancels when the second frame is
        // reported.
        connect(&m.vm->exportControl(), &ExportControl::progressChanged, &m.vm->exportControl(),
                [&m](const std::optional<Progress>& p) {
                    if (p && p->completed == 2)
                        m.vm->exportControl().cancelExport();
                });
        m.vm->exportControl().startExport();
        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        // Every 0.1 s of two seconds, both ends included, is 21 frames.
        QCOMPARE(m.vm->exportControl().statusMessage(),
                 QStringLiteral("Cancelled \u2014 wrote 2 of 21 PNGs"));
        QVERIFY(!m.vm->exportControl().lastError());
        // Progress stops at the cancelling report, so later work does not count.
        QCOMPARE(m.vm->exportControl().progress()->completed, 2);
        QCOMPARE(filesIn(folder).size(), 2);

        // The files written before the cancellation are the ones shown.
        QCOMPARE(m.vm->exportControl().lastExportedURLs().size(), 2);
        // With files written, showing passes exactly those files to the revealer.
        m.vm->exportControl().showInFinder();
        QCOMPARE(m.revealer->calls, QList<QStringList>{m.vm->exportControl().lastExportedURLs()});

        // The window's export records its files as the command line's does, so the same
        // settings resumed (as `export --resume` would) finish it without writing them again.
        std::optional<ExtractionRequest> request = m.vm->exportControl().buildRequest();
        QVERIFY(request);
        request->resume = true;
        // Run directly with no progress callback, outside the model, on the same request with
        // resume set.
        const ExtractionPipeline::Outcome rest = ExtractionPipeline::run(*request, {});
        // The two files from the window's run are kept and the other 19 written, 21 in all.
        QCOMPARE(rest.kept.size(), 2u);
        QCOMPARE(rest.written.size(), 19u);
        QCOMPARE(filesIn(folder).size(), 21);
    }

    void unloadDuringAnExportCancelsIt() {
        ModelUnderTest m;
        QVERIFY(prepare(m, clip(), freshFolder()));
        m.vm->settings().setIntervalSeconds(0.1);
        // The connection stays after the reload below. Without this flag it would unload again on
        // the next run's first report.
        bool unloaded = false;
        connect(&m.vm->exportControl(), &ExportControl::progressChanged, &m.vm->exportControl(),
                [&](const std::optional<Progress>& p) {
                    if (p && p->completed == 1 && !unloaded) {
                        unloaded = true;
                        // Unloading acts at once: the run is no longer running, the status line is
                        // empty and the player is gone. The cancellation message comes only when
                        // the worker ends.
                        m.vm->video().unloadVideo();
                        QVERIFY(!m.vm->exportControl().isRunning());
                        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
                        QVERIFY(!m.vm->video().player());
                    }
                });
        m.vm->exportControl().startExport();
        // Unloading does not ask; the line says what it did and what was written.
        QTRY_COMPARE_WITH_TIMEOUT(
            m.vm->exportControl().statusMessage(),
            QStringLiteral("Unloading the video cancelled the export \u2014 wrote 1 of 21 PNGs"),
            test::kTimeout);
        QVERIFY(unloaded);
        QVERIFY(!m.vm->exportControl().isRunning());
        QCOMPARE(m.vm->exportControl().lastExportedURLs().size(), 1);

        // A later Cancel of the person's own says only that.
        QVERIFY(m.load(clip()));
        // This one cancels at the first report, so the status gives the plain cancellation text.
        connect(&m.vm->exportControl(), &ExportControl::progressChanged, &m.vm->exportControl(),
                [&m](const std::optional<Progress>& p) {
                    if (p && p->completed == 1)
                        m.vm->exportControl().cancelExport();
                });
        m.vm->exportControl().startExport();
        QTRY_COMPARE_WITH_TIMEOUT(m.vm->exportControl().statusMessage(),
                                  QStringLiteral("Cancelled \u2014 wrote 1 of 21 PNGs"),
                                  test::kTimeout);
    }

    // The status line tells of loads while no export runs: "Loading…" while one lasts, and
    // "Failed to load" until it no longer applies, never beside an Export of the video that is
    // still loaded.
    void statusLineFollowsLoads() {
        QTemporaryDir dir;
        const QString broken = test::notAVideo(QStringLiteral("holiday.mp4"));
        QVERIFY(!broken.isEmpty());
        ModelUnderTest m;
        m.vm->settings().setOutputFolder(dir.path());
        m.vm->settings().setTab(ExtractionTab::interval);

        QSignalSpy loaded(&m.vm->video(), &LoadedVideo::loadFinished);
        m.vm->video().loadVideo(broken);
        // The loading text is set as soon as the load starts, before it finishes.
        QCOMPARE(m.vm->exportControl().statusMessage(), QStringLiteral("Loading\u2026"));
        QVERIFY(loaded.wait(test::kTimeout));
        QCOMPARE(m.vm->exportControl().statusMessage(),
                 QStringLiteral("Failed to load: ") + m.vm->video().loadFailure()->message());
        QVERIFY(m.vm->exportControl().lastError());
        // Dismissing the failure clears the status line and the error together.
        m.vm->video().dismissLoadFailure();
        QVERIFY(!m.vm->video().loadFailure());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QVERIFY(!m.vm->exportControl().lastError());

        QVERIFY(m.load(broken));
        // A successful load clears the failure left by the broken one before it.
        QVERIFY(m.load(clip()));
        QVERIFY(!m.vm->video().loadFailure());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QVERIFY(!m.vm->exportControl().lastError());
        QVERIFY(m.vm->exportControl().canExport());

        // A failed load while a video is loaded keeps that video and stays out of the status line
        // and lastError. The loaded clip remains exportable.
        QVERIFY(m.load(broken));
        QVERIFY(m.vm->video().loadFailure());
        QCOMPARE(m.vm->video().sourceURL(), clip());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QVERIFY(!m.vm->exportControl().lastError());

        // A file that is not a video at all says so without a load, and keeps the status line
        // of the video still loaded.
        QSignalSpy loads(&m.vm->video(), &LoadedVideo::loadFinished);
        const QString notes = dir.filePath(QStringLiteral("notes.txt"));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("words\n") > 0);
        text.close();
        // The file is refused without any load, so loadFinished never fires.
        m.vm->video().refuseFile(notes);
        QCOMPARE(m.vm->video().loadFailure()->text,
                 QStringLiteral("This file is not a video Kestrel Frames can read."));
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QCOMPARE(loads.count(), 0);
    }

    // The reason names the first piece missing: the video, then what to export, then where.
    void unavailableReasonNamesTheMissingPiece_data() {
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<ExtractionTab>("tab");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("refused"); // a field of the interval refuses its text
        QTest::addColumn<int>("captures");
        QTest::addColumn<QList<double>>("points"); // in and out point; empty: the whole video
        QTest::addColumn<QString>("reason");       // empty: Export is available

        const auto I = ExtractionTab::interval;
        const auto M = ExtractionTab::manual;
        const QList<double> whole;
        const QString noFolder = QStringLiteral("Choose an output folder to export to.");
        const QString noCaptures =
            QStringLiteral("No frames captured yet \u2014 press Q on the player to add one.");
        // Without a video the reason names the video first, even with a folder and a valid
        // interval.
        QTest::newRow("no video") << false << true << I << 2.0 << false << 0 << whole
                                  << "Load a video to export its frames.";
        QTest::newRow("captures, no folder")
            << true << false << M << 2.0 << false << 3 << whole << noFolder;
        QTest::newRow("no captures")
            << true << true << M << 2.0 << false << 0 << whole << noCaptures;
        // Missing captures are named before a missing folder: what to export comes before where.
        QTest::newRow("no captures, no folder")
            << true << false << M << 2.0 << false << 0 << whole << noCaptures;
        QTest::newRow("interval, no folder")
            << true << false << I << 2.0 << false << 0 << whole << noFolder;
        QTest::newRow("shorter than a frame")
            << true << true << I << 0.01 << false << 0 << whole
            << "The interval is shorter than one frame of this video.";
        // The refusal text set by the entry field becomes the reason word for word.
        QTest::newRow("entry refused")
            << true << true << I << 2.0 << true << 0 << whole << "Type it right.";
        // The manual tab does not use the interval field, so its refusal does not stop the export.
        QTest::newRow("refused text does not hold back manual captures")
            << true << true << M << 2.0 << true << 1 << whole << QString();
        // Points are in seconds on the two-second clip. An out point of 0.5 before an in point of
        // 1.5 is refused.
        QTest::newRow("out point before in point")
            << true << true << I << 0.5 << false << 0 << QList<double>{1.5, 0.5}
            << "The out point must come after the in point.";
        // An in point of 2.5 lies past the end of the two-second clip.
        QTest::newRow("in point past the picture")
            << true << true << I << 0.5 << false << 0 << QList<double>{2.5, 3.0}
            << "The in point lies past the end of the video.";
        QTest::newRow("in and out points")
            << true << true << I << 0.5 << false << 0 << QList<double>{0.5, 1.5} << QString();
        QTest::newRow("complete") << true << true << I << 2.0 << false << 0 << whole << QString();
    }

    void unavailableReasonNamesTheMissingPiece() {
        QFETCH(bool, video);
        QFETCH(bool, folder);
        QFETCH(ExtractionTab, tab);
        QFETCH(double, seconds);
        QFETCH(bool, refused);
        QFETCH(int, captures);
        QFETCH(QList<double>, points);
        QFETCH(QString, reason);

        ModelUnderTest m;
        // Rows without a video leave the model unloaded.
        if (video)
            QVERIFY(m.load(clip()));
        m.vm->settings().setOutputFolder(folder ? out_.path() : QString());
        m.vm->settings().setTab(tab);
        m.vm->settings().setIntervalSeconds(seconds);
        if (refused)
            m.vm->settings().setIntervalEntryRefusal(QStringLiteral("Type it right."));
        // A pair of in and out points, in seconds.
        if (!points.isEmpty())
            m.vm->settings().setInOutPoints({points[0], points[1]});
        for (int i = 1; i <= captures; ++i)
            m.vm->captures().addManualTime(MediaTime(i, 2));
        // value_or turns "available" into an empty string, matching rows with no reason.
        QCOMPARE(m.vm->exportControl().exportUnavailableReason().value_or(QString()), reason);
        QCOMPARE(m.vm->exportControl().canExport(), reason.isEmpty());
    }

    // A run cancelled by unloading that ends while a newer run is under way leaves the newer
    // run's state alone.
    void staleRunDoesNotTouchTheCurrentOne() {
        Script script;
        auto first = std::make_shared<ScriptedRun>();
        // After release the first run reports 1 of 99. It must not reach the newer run's progress.
        first->reportsAfterRelease = {Progress{1, 99, std::nullopt}};
        auto second = std::make_shared<ScriptedRun>();
        script.runs = {first, second};
        ModelUnderTest m(script.runner());
        QVERIFY(prepare(m, clip(), freshFolder()));

        m.vm->exportControl().startExport();
        QVERIFY(m.vm->exportControl().isRunning());
        // Unloading cancels the first run at once, though its worker is still waiting to be
        // released.
        m.vm->video().unloadVideo();
        QVERIFY(!m.vm->exportControl().isRunning());
        QVERIFY(m.load(clip()));
        // Starts the second scripted run while the first one's worker is still waiting.
        m.vm->exportControl().startExport();
        QVERIFY(m.vm->exportControl().isRunning());

        // Its report is queued before its end, so both have been delivered once it is over.
        QSignalSpy staleEnded(&m.vm->exportControl(), &ExportControl::staleExportEnded);
        // The first run now reports, sees its stop and throws. The control recognises it as stale
        // and emits staleExportEnded.
        first->release();
        QVERIFY(staleEnded.wait(test::kTimeout));
        // The second run is untouched: still running, still extracting, and the stale 1-of-99
        // report set no progress.
        QVERIFY(m.vm->exportControl().isRunning());
        QCOMPARE(m.vm->exportControl().statusMessage(), QStringLiteral("Extracting\u2026"));
        QVERIFY(!m.vm->exportControl().progress());

        second->release();
        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        // The second run's default outcome wrote nothing, so the line reports zero PNGs.
        QCOMPARE(m.vm->exportControl().statusMessage(), QStringLiteral("Done \u2014 wrote 0 PNGs"));
    }

    void progressFraction() {
        Script script;
        auto run = std::make_shared<ScriptedRun>();
        run->reportsAfterRelease = {Progress{3, 12, std::nullopt}};
        script.runs = {run};
        ModelUnderTest m(script.runner());
        QVERIFY(prepare(m, clip(), freshFolder()));
        // With no progress yet the fraction is 0.0.
        QCOMPARE(m.vm->exportControl().progressFraction(), 0.0);
        m.vm->exportControl().startExport();
        run->release();
        QTRY_VERIFY_WITH_TIMEOUT(m.vm->exportControl().progress().has_value(), test::kTimeout);
        // 3 of 12 completed gives 0.25.
        QCOMPARE(m.vm->exportControl().progressFraction(), 0.25);
    }

    void showInFinderShowsFilesElseTheFolder() {
        ModelUnderTest none;
        // Without a video, folder or exported files there is nothing to show, so the revealer is
        // not called.
        none.vm->exportControl().showInFinder();
        QVERIFY(none.revealer->calls.isEmpty());

        Script script;
        auto run = std::make_shared<ScriptedRun>();
        run->outcome.written = {"/out/a.png", "/out/b.png"};
        run->outcome.total = 2;
        script.runs = {run};
        ModelUnderTest m(script.runner());
        const QString folder = freshFolder();
        QVERIFY(prepare(m, clip(), folder));
        // Before any export the revealer is given the output folder.
        m.vm->exportControl().showInFinder();
        m.vm->exportControl().startExport();
        run->release();
        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        // After the run it is given the files from the scripted outcome instead of the folder.
        m.vm->exportControl().showInFinder();
        QCOMPARE(m.revealer->calls,
                 (QList<QStringList>{
                     {folder}, {QStringLiteral("/out/a.png"), QStringLiteral("/out/b.png")}}));
    }

    void newVideoClearsCapturesAndProgressButKeepsExports() {
        Script script;
        auto run = std::make_shared<ScriptedRun>();
        // The report names a written file, so progress is set when the run ends.
        run->reportsAfterRelease = {Progress{1, 1, std::filesystem::path("/out/a.png")}};
        run->outcome.written = {"/out/a.png"};
        run->outcome.total = 1;
        script.runs = {run};
        ModelUnderTest m(script.runner());
        QVERIFY(prepare(m, clip(), freshFolder()));
        // A non-default format, to see that loading a new video keeps settings.
        m.vm->settings().setExportFormat(ExportFormat::jpeg);
        m.vm->exportControl().startExport();
        run->release();
        QTRY_VERIFY_WITH_TIMEOUT(!m.vm->exportControl().isRunning(), test::kTimeout);
        QVERIFY(m.vm->exportControl().progress());
        // Added after the run, so only the reload below can clear it.
        m.vm->captures().addManualTime(MediaTime(1, 1));

        // Loading a video clears captures, progress and the status line, but keeps the last
        // exported files and the settings.
        QVERIFY(m.load(clip()));
        QVERIFY(m.vm->captures().manualTimes().empty());
        QVERIFY(!m.vm->exportControl().progress());
        QVERIFY(m.vm->exportControl().statusMessage().isEmpty());
        QCOMPARE(m.vm->exportControl().lastExportedURLs(),
                 QStringList{QStringLiteral("/out/a.png")});
        QCOMPARE(m.vm->settings().exportFormat(), ExportFormat::jpeg);
    }

    // The worker is blocked handing over a report that the GUI thread never takes: destroying
    // the job, or the model that owns it, stops the run without a deadlock, and the file the run
    // wrote before stays.
    void destroyedWhileTheRunWaitsForItsReport_data() {
        QTest::addColumn<bool>("throughTheModel");
        QTest::newRow("export job") << false;
        QTest::newRow("view model") << true;
    }

    void destroyedWhileTheRunWaitsForItsReport() {
        QFETCH(bool, throughTheModel);
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString written = folder + QStringLiteral("/frame.png");
        // Held by shared pointers because the runner is copied into the job and may outlive this
        // scope.
        auto handing = std::make_shared<std::promise<void>>();
        std::future<void> handed = handing->get_future();
        auto ended = std::make_shared<std::atomic_bool>(false);
        const ExportJob::Runner runner = [=](const ExtractionRequest&,
                                             const ExtractionPipeline::ProgressCallback& progress,
                                             std::stop_token stop) {
            // Writes a real file first, so the test can see that destruction leaves it in place.
            QFile file(written);
            if (file.open(QIODevice::WriteOnly))
                file.write("frame");
            file.close();
            // Signalled before the report, so the test knows the worker has reached the blocking
            // call.
            handing->set_value();
            // Blocks here, because the GUI thread processes no events while the test waits on the
            // future.
            progress(Progress{1, 2, std::filesystem::path(written.toStdString())});
            *ended = true;
            if (stop.stop_requested())
                throw CancelledError();
            return ExtractionPipeline::Outcome{};
        };
        // Waits on the future alone. A QTRY_ wait would run the event loop and let the GUI thread
        // take the report.
        const auto waitUntilHanding = [&] {
            // Not QTRY_: the GUI thread must not take the report.
            return handed.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        };

        if (throughTheModel) {
            ModelUnderTest m(runner);
            QVERIFY(prepare(m, clip(), folder));
            m.vm->exportControl().startExport();
            QVERIFY(waitUntilHanding());
            // Destroying the view model takes the export job it owns with it.
            m.vm.reset();
        } else {
            // Building the job starts the run by itself, so the worker reaches its report without
            // any startExport.
            auto job = std::make_unique<ExportJob>(ExtractionRequest{}, runner);
            QVERIFY(waitUntilHanding());
            job.reset();
        }
        // Read right after the reset returns, so the worker must have left its blocked report by
        // then.
        QVERIFY(ended->load());
        // The file written before the report survives the run being stopped.
        QVERIFY(QFileInfo(written).isFile());
    }
};

QTEST_MAIN(ExportControlTest)
#include "tst_exportcontrol.moc"
