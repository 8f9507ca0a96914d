/*
 * Qt Test suite for the right-hand settings pane, run against a real view model and not against
 * mocks of its parts. Each test builds a PaneUnderTest: a ModelUnderTest, a RightPaneView bound to
 * that model's settings, video, captures, shots and export control, and a temporary output folder,
 * with a short generated clip loaded when a frame rate is given. Tests drive the pane by clicks,
 * keys and settings setters, then check both what is stored and what is on screen. footerLines and
 * buttonsShown turn the visible parts of the footer into string lists that can be compared.
 * SteppedRun stands in for the export runner, so the runner thread blocks until the test releases
 * its progress and then its result, one step at a time.
 */
#include "media/Player.h"
#include "settings/SettingsPaneTexts.h"
#include "settings/widgets/ExportFooter.h"
#include "settings/widgets/FilenamePatternGroup.h"
#include "settings/widgets/FormatSection.h"
#include "settings/widgets/IntervalFields.h"
#include "settings/widgets/IntervalSection.h"
#include "settings/widgets/ManualTimeRow.h"
#include "settings/widgets/ManualTimesSection.h"
#include "settings/widgets/ModeSection.h"
#include "settings/widgets/OptionsSection.h"
#include "settings/widgets/OutputFolderSection.h"
#include "settings/widgets/QualityRow.h"
#include "settings/widgets/RightPaneView.h"
#include "settings/widgets/ScenesSection.h"
#include "settings/widgets/TimestampOptions.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "support/ShotClips.h"
#include "support/ViewModelHarness.h"
#include "ui/AppPalette.h"
#include "ui/DisclosureButton.h"
#include "ui/ElidedLabel.h"
#include "ui/NumberField.h"
#include "ui/ProButtonStyle.h"
#include "ui/ProSegmented.h"
#include "ui/SmallButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <condition_variable>
#include <mutex>

using namespace kf;
using kf::test::seekAndWait;
using test::ModelUnderTest;
using Progress = ExtractionPipeline::Progress;

namespace {

// Two-second clips at the rates the texts depend on.
QString clipAt(const QString& rate) {
    // An empty rate means "no video": PaneUnderTest and the data rows pass an empty string to get
    // a pane with nothing loaded, and this returns an empty path for it.
    if (rate.isEmpty())
        return {};
    // Every clip is 160×120 and two seconds long, so 25 fps gives 50 frames; later tests rely on
    // that size when they crop written stills and on that length when they count frames.
    test::IndexedClip options;
    options.width = 160;
    options.height = 120;
    options.seconds = 2;
    options.rate = rate;
    // The '/' of a rational rate is swapped for '-' so that each rate gets its own valid file
    // name, for example "30000/1001" becomes "rightpane-30000-1001.mp4". The copy is needed
    // because replace() changes the string it is called on.
    return test::indexedClip(
        QStringLiteral("rightpane-%1.mp4").arg(QString(rate).replace('/', '-')), options);
}

// NTSC's rational rate of about 29.97 fps; the pane's hints show it rounded to 30 fps.
const QString ntsc = QStringLiteral("30000/1001");

// A model (with `rate`'s clip loaded unless `rate` is empty) and its pane, shown and active so
// that shortcuts reach it.
struct PaneUnderTest {
    // Declared before pane because pane's initializer reads m.vm, and members are built in the
    // order they are declared.
    ModelUnderTest m;
    // An empty optional acts as a cancelled folder panel, so the stored folder stays as it is.
    std::optional<QString> nextFolder; // what "Change…" answers
    RightPaneView pane;
    // Deleted with the fixture; chooseOutputFolder points the settings at it so that exports can
    // write real files.
    QTemporaryDir out;

    // runExport is handed to the model as its export runner. Tests that need to control an
    // export's timing pass SteppedRun::runner(); the rest leave it empty.
    explicit PaneUnderTest(const QString& rate = {}, ExportJob::Runner runExport = {})
        : m(std::move(runExport)),
          pane(m.vm->settings(), m.vm->video(), m.vm->captures(), m.vm->shots(),
               m.vm->exportControl(), [this](QWidget*) { return nextFolder; }) {
        // 360 px wide is the pane's size hint, and the height leaves room for every section.
        pane.resize(360, 900);
        pane.show();
        pane.activateWindow();
        // Keyboard shortcuts such as Ctrl+Return and Escape reach the pane only when its window is
        // active, so a failed activation is recorded in loaded, and every test that uses it checks
        // it first.
        loaded = QTest::qWaitForWindowActive(&pane);
        // With a rate, the clip must also load and report metadata; otherwise loaded becomes
        // false.
        if (!rate.isEmpty())
            loaded = loaded && m.load(clipAt(rate)) && m.vm->video().metadata().has_value();
    }
    // Declared after the constructor, yet it is still set to true before the constructor body
    // runs, because all members are initialized before the body assigns to it.
    bool loaded = true;

    ExtractionViewModel& vm() { return *m.vm; }
    ExportFooter& footer() { return pane.footer(); }

    // Many tests call this so that the footer does not also show the reason about a missing output
    // folder.
    void chooseOutputFolder() { vm().settings().setOutputFolder(out.path()); }
};

bool shown(const QWidget& widget) {
    // Asks whether the widget would be visible whenever its own window is, so the answer depends
    // only on the widget and its ancestors inside the pane, not on the window's state.
    return widget.isVisibleTo(widget.window());
}

// What the footer says, line by line, as the user sees it.
QStringList footerLines(ExportFooter& footer) {
    QStringList lines;
    if (shown(footer.summary()))
        lines << footer.summary().text();
    if (shown(footer.progressBar()))
        lines << (footer.progressBar().maximum() == 0 ? QStringLiteral("[busy]")
                                                      : QStringLiteral("[%1/%2]")
                                                            .arg(footer.progressBar().value())
                                                            .arg(footer.progressBar().maximum()));
    if (shown(footer.progressLine()))
        lines << footer.progressLine().text();
    if (shown(footer.status()))
        lines << footer.status().text();
    if (shown(footer.unavailableReason()))
        lines << footer.unavailableReason().text();
    return lines;
}

// Lists the visible footer buttons in a fixed order, marking disabled ones with " (off)", for
// example {"Export (off)", "Cancel"} while an export runs.
QStringList buttonsShown(ExportFooter& footer) {
    QStringList buttons;
    for (QPushButton* button :
         {&footer.exportButton(), &footer.cancelButton(), &footer.showInFileManagerButton()}) {
        if (shown(*button))
            buttons << button->text() +
                           (button->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return buttons;
}

// An export whose steps the test releases one at a time: it waits, reports `progress`, waits
// again and ends with `outcome`, or as soon as it is stopped with the cancellation that carries
// `outcome` as what it had done.
struct SteppedRun {
    // Reported in order once the first step is allowed.
    std::vector<Progress> progress;
    // Returned after the second step, or carried by the Cancelled exception when the run is
    // stopped first.
    ExtractionPipeline::Outcome outcome;

    std::mutex mutex;
    std::condition_variable_any stepped;
    // Counts the calls to step(); the mutex guards it because the test and the runner touch it
    // from different threads.
    int allowedSteps = 0;

    // Called by the test; notify_all wakes the runner, which then checks again whether its step
    // has been allowed.
    void step() {
        std::lock_guard lock(mutex);
        ++allowedSteps;
        stepped.notify_all();
    }

    // Blocks until step() is called, so it has to run on a thread other than the one calling
    // step(). Before the first step nothing has been reported, and the footer shows a busy bar.
    ExtractionPipeline::Outcome run(const ExtractionPipeline::ProgressCallback& report,
                                    std::stop_token stop) {
        awaitStep(1, stop);
        for (const Progress& p : progress)
            report(p);
        awaitStep(2, stop);
        return outcome;
    }

    // The stop check comes after the wait, so a stop request wins even when the step has already
    // been allowed.
    void awaitStep(int n, std::stop_token stop) {
        std::unique_lock lock(mutex);
        // condition_variable_any is used because only it has a wait that also wakes when the
        // stop_token is triggered. The predicate protects against spurious wakeups.
        stepped.wait(lock, stop, [&] { return allowedSteps >= n; });
        if (stop.stop_requested())
            throw ExtractionPipeline::Cancelled(outcome);
    }

    // The lambda captures this, so the SteppedRun has to outlive the export. Tests declare it
    // before the PaneUnderTest, so it is destroyed after the pane and model. The request is
    // ignored: the reports and the outcome are fixed by the test.
    ExportJob::Runner runner() {
        return [this](const ExtractionRequest&, const ExtractionPipeline::ProgressCallback& report,
                      std::stop_token stop) { return run(report, stop); };
    }
};

// Presses Ctrl+Return and reports whether an export started; the shortcut clicks the button
// with its short press animation, so the start comes a moment later.
bool ctrlReturnStartsExport(QWidget& widget, ExtractionViewModel& vm) {
    // The spy is attached before the key press so that no emission of isRunningChanged is missed.
    QSignalSpy running(&vm.exportControl(), &ExportControl::isRunningChanged);
    QTest::keyClick(&widget, Qt::Key_Return, Qt::ControlModifier);
    // Without an emission within one second, the result is false; this is how a disabled Export
    // button is seen. Otherwise the first emission must report that the export is running.
    return running.wait(1000) && running.first().first().toBool();
}

// The Cancel button takes Escape while it is shown.
void pressEscape(QWidget& widget) {
    QTest::keyClick(&widget, Qt::Key_Escape);
}

// Replaces the field's text by typing `keys`, as a person would after selecting all.
void retype(QLineEdit& field, const QString& keys) {
    // Focus comes first so that the keys go to this field, and so that clearing focus later ends
    // the edit.
    field.setFocus();
    field.selectAll();
    // Select all followed by Backspace empties the field. An empty keys string therefore leaves
    // the field empty, which is how a test clears the in and out points.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, keys);
}

} // namespace

// QTest data columns and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(kf::ExtractionTab)
Q_DECLARE_METATYPE(kf::IntervalUnit)
Q_DECLARE_METATYPE(kf::ExportFormat)
Q_DECLARE_METATYPE(kf::ExtractionPipeline::Outcome)

class TestRightPane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A fixed style and light palette keep pixel grabs and text widths the same from one
        // machine to the next; followsAppearance and the disclosure check compare pixels.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(
            AppPalette::forScheme(ColorScheme::light).toQPalette(ColorScheme::light));
        // Fixes the default locale so that number and text formatting do not depend on the machine
        // running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Every clip the tests use is created here first, so a problem with the media tools fails
        // at the start, not partway through a test.
        for (const QString& rate : {QStringLiteral("25"), QStringLiteral("30"), ntsc})
            QVERIFY(!clipAt(rate).isEmpty());
    }

    void modeShowsItsSection() {
        PaneUnderTest t;
        ProSegmented& mode = t.pane.modeSection().modeControl();
        QCOMPARE(mode.segment(0)->text(), QStringLiteral("Interval"));
        QCOMPARE(mode.segment(1)->text(), QStringLiteral("Manual"));
        QVERIFY(shown(t.pane.intervalSection()));
        QVERIFY(!shown(t.pane.manualTimesSection()));

        // Segment 1 is Manual; the click stores the manual tab and swaps which section is shown.
        QTest::mouseClick(mode.segment(1), Qt::LeftButton);
        QCOMPARE(t.vm().settings().tab(), ExtractionTab::manual);
        QVERIFY(!shown(t.pane.intervalSection()));
        QVERIFY(shown(t.pane.manualTimesSection()));

        ProSegmented& unit = t.pane.intervalSection().unitControl();
        // The pane also follows changes made to the settings directly, not only its own clicks.
        t.vm().settings().setTab(ExtractionTab::interval);
        QVERIFY(shown(t.pane.intervalSection()));
        QCOMPARE(unit.segment(0)->text(), QStringLiteral("Seconds"));
        // Segment 1 of the unit control is frames; in frames, only the frames field is shown.
        QTest::mouseClick(unit.segment(1), Qt::LeftButton);
        QCOMPARE(t.vm().settings().intervalUnit(), IntervalUnit::frames);
        QVERIFY(shown(t.pane.intervalSection().framesField()));
        QVERIFY(!shown(t.pane.intervalSection().secondsField()));
    }

    // Scenes beside Interval and Manual, with its own section; its settings and the two
    // options are stored as they are chosen.
    void scenesAndTheOptionsAreStored() {
        PaneUnderTest t;
        ProSegmented& mode = t.pane.modeSection().modeControl();
        QCOMPARE(mode.segment(2)->text(), QStringLiteral("Scenes"));
        ScenesSection& scenes = t.pane.scenesSection();
        QVERIFY(!shown(scenes));
        // Defaults shown before anything is chosen: 50% sensitivity and a 1-second shortest shot.
        QCOMPARE(scenes.sensitivityValue().text(), QStringLiteral("50%"));
        QCOMPARE(scenes.shortestShotField().value(), 1.0);

        OptionsSection& options = t.pane.optionsSection();
        // Enabled on the default interval tab; the scenes tab turns it off below.
        QVERIFY(options.sharpestNearbyToggle().isEnabled());
        QTest::mouseClick(mode.segment(2), Qt::LeftButton);
        QCOMPARE(t.vm().settings().tab(), ExtractionTab::scenes);
        QVERIFY(shown(scenes));
        QVERIFY(!shown(t.pane.intervalSection()));
        QVERIFY(!shown(t.pane.manualTimesSection()));
        // Scenes take the sharpest frame early in each shot by themselves.
        QVERIFY(!options.sharpestNearbyToggle().isEnabled());
        QVERIFY(!options.nearestKeyframesToggle().isEnabled());
        // Skip-similar remains available on the scenes tab, while both ways of choosing frames are
        // switched off.
        QVERIFY(options.skipSimilarToggle().isEnabled());

        // The slider moves in 5% steps, so position 16 stores 16 × 0.05 = 0.8.
        scenes.sensitivitySlider().setValue(16);
        QCOMPARE(t.vm().settings().sceneCuts().sensitivity, 0.8);
        QCOMPARE(scenes.sensitivityValue().text(), QStringLiteral("80%"));
        scenes.shortestShotField().setValue(2.5);
        QCOMPARE(t.vm().settings().sceneCuts().minimumShotSeconds, 2.5);
        QTest::mouseClick(&options.skipSimilarToggle(), Qt::LeftButton);
        QVERIFY(t.vm().settings().skipSimilar());

        // The manual tab turns off all three options.
        t.vm().settings().setTab(ExtractionTab::manual);
        QVERIFY(!options.sharpestNearbyToggle().isEnabled());
        QVERIFY(!options.skipSimilarToggle().isEnabled());
        QVERIFY(!options.nearestKeyframesToggle().isEnabled());
        t.vm().settings().setTab(ExtractionTab::interval);
        // Back on the interval tab, the toggles take input again.
        QTest::mouseClick(&options.nearestKeyframesToggle(), Qt::LeftButton);
        QVERIFY(t.vm().settings().nearestKeyframes());
        // The two ways of choosing frames exclude each other, on screen as in the settings.
        QTest::mouseClick(&options.sharpestNearbyToggle(), Qt::LeftButton);
        QVERIFY(t.vm().settings().sharpestNearby());
        QVERIFY(!t.vm().settings().nearestKeyframes());
        QVERIFY(!options.nearestKeyframesToggle().isChecked());
        // Switched to scenes again so that the stored tab checked below is scenes.
        t.vm().settings().setTab(ExtractionTab::scenes);

        // A later session finds them all again.
        const QString file = t.m.home.filePath(QStringLiteral("settings.ini"));
        // Saving may come some time after the change, so this retries until the last option set is
        // in the file; the file is then read once more for the full check.
        QTRY_VERIFY(SettingsStore(file).load().sharpestNearby);
        const ExportSettings stored = SettingsStore(file).load();
        QCOMPARE(stored.tab, ExtractionTab::scenes);
        QVERIFY(stored.sceneCuts == (CutSettings{.sensitivity = 0.8, .minimumShotSeconds = 2.5}));
        QVERIFY(stored.skipSimilar);

        // Values set elsewhere show without being stored back.
        t.vm().settings().setSceneCuts({.sensitivity = 0.35, .minimumShotSeconds = 0});
        QCOMPARE(scenes.sensitivitySlider().value(), 7);
        QCOMPARE(scenes.sensitivityValue().text(), QStringLiteral("35%"));
        QCOMPARE(scenes.shortestShotField().value(), 0.0);
    }

    // The footer follows the analysis, then counts the shots; the count follows the sensitivity
    // without a second reading.
    void footerWhileTheShotsAreFound() {
        PaneUnderTest t;
        QVERIFY(t.m.load(test::sixShotsClip()));
        t.chooseOutputFolder();
        t.vm().settings().setTab(ExtractionTab::scenes);
        // Read straight after switching to scenes, while the shots are still being measured: a
        // progress percentage and the reason export must wait.
        const QStringList finding = footerLines(t.footer());
        QCOMPARE(finding.size(), 2);
        QVERIFY2(finding[0].startsWith(QStringLiteral("Finding shots… ")) &&
                     finding[0].endsWith(QStringLiteral(" %")),
                 qPrintable(finding[0]));
        QCOMPARE(finding[1], QStringLiteral("Export can start once the shots are found."));
        QCOMPARE(buttonsShown(t.footer()), QStringList{"Export (off)"});

        // Export becomes possible only once the analysis is done, which can take a while.
        QTRY_VERIFY_WITH_TIMEOUT(t.vm().exportControl().canExport(), test::kTimeout);
        const std::size_t shots = t.vm().shots().shots().size();
        // Either 5 or 6 shots is accepted from the six-shot clip at the default settings.
        QVERIFY(shots == 5 || shots == 6);
        QCOMPARE(footerLines(t.footer()),
                 QStringList{QStringLiteral("%1 shots → %1 frames").arg(shots)});
        QCOMPARE(buttonsShown(t.footer()), QStringList{"Export"});

        // A 6-second shortest shot merges the clip down to 2 shots. Measuring stays off, so the
        // new count comes from the measurement that is already stored.
        t.vm().settings().setSceneCuts({.sensitivity = 0.5, .minimumShotSeconds = 6});
        QVERIFY(!t.vm().shots().isMeasuring());
        QCOMPARE(footerLines(t.footer()), QStringList{"2 shots → 2 frames"});
    }

    // Loading another video mid-analysis turns the analysis to it: the count is the new
    // video's, never the old one's.
    void anotherVideoTakesTheAnalysisOver() {
        PaneUnderTest t;
        t.vm().settings().setTab(ExtractionTab::scenes);
        QVERIFY(t.m.load(test::sixShotsClip()));
        // On the scenes tab, loading a video starts the measurement straight away.
        QVERIFY(t.vm().shots().isMeasuring());
        const QString other = clipAt(QStringLiteral("25"));
        QVERIFY(t.m.load(other));
        QCOMPARE(t.vm().shots().video(), other);
        QTRY_VERIFY_WITH_TIMEOUT(t.vm().shots().measured(), test::kTimeout);
        // The 25 fps clip lasts 2 seconds, so its measurement holds one time for each of its 2 ×
        // 25 = 50 frames.
        QCOMPARE(t.vm().shots().measured()->times.size(), std::size_t(2 * 25));
        QCOMPARE(footerLines(t.footer()),
                 (QStringList{"1 shot → 1 frame", "Choose an output folder to export to."}));

        // Unloading stops the measurement and hides the count.
        t.vm().video().unloadVideo();
        QVERIFY(!t.vm().shots().isMeasuring());
        QVERIFY(!shown(t.footer().summary()));
    }

    // One still per shot, each the exact frame its name says: the sharpest of its shot's first
    // second (only frame 51 of the second shot is sharp).
    void scenesExportWritesOneStillPerShot() {
        PaneUnderTest t;
        QVERIFY(t.m.load(test::indexedShotsClip()));
        t.chooseOutputFolder();
        NumberingSettings numbering = t.vm().settings().numbering();
        // With the pattern "{frame}", each file name is the index of the frame written, which lets
        // the name be checked against the picture.
        numbering.templater.pattern = QStringLiteral("{frame}");
        t.vm().settings().setNumbering(numbering);
        t.vm().settings().setTab(ExtractionTab::scenes);
        QTRY_VERIFY_WITH_TIMEOUT(t.vm().exportControl().canExport(), test::kTimeout);
        QCOMPARE(footerLines(t.footer()), QStringList{"2 shots → 2 frames"});

        QTest::mouseClick(&t.footer().exportButton(), Qt::LeftButton);
        // A direct click starts the export at once, unlike Ctrl+Return, which waits for the
        // button's press animation.
        QVERIFY(t.vm().exportControl().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!t.vm().exportControl().isRunning(), test::kTimeout);
        QCOMPARE(t.vm().exportControl().statusMessage(), QStringLiteral("Done — wrote 2 PNGs"));
        const QFileInfoList files =
            QDir(t.out.path()).entryInfoList({"*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        std::vector<int> frames;
        for (const QFileInfo& file : files) {
            // Crops the clip's 160×120 area from the still and reads the frame index encoded in
            // its pixels; that index must match the file name.
            const int frame =
                test::frameIndexOf(QImage(file.filePath()).copy(QRect(0, 0, 160, 120)));
            QCOMPARE(frame, file.completeBaseName().toInt());
            frames.push_back(frame);
        }
        // Sorted as numbers because the directory listing sorts names as text.
        std::sort(frames.begin(), frames.end());
        // The first shot's pick lies within its first second, under 25 frames at 25 fps; in the
        // second shot only frame 51 is sharp.
        QVERIFY(frames[0] < 25);
        QCOMPARE(frames[1], 51);
    }

    void intervalHint_data() {
        QTest::addColumn<QString>("rate"); // empty: no video
        QTest::addColumn<IntervalUnit>("unit");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QString>("hint"); // empty: none shown

        const auto sec = IntervalUnit::seconds;
        const auto fr = IntervalUnit::frames;
        // Without a video there is no frame rate, so no hint is shown in either unit.
        QTest::newRow("no video") << QString() << sec << 2.0 << qint64(60) << QString();
        QTest::newRow("no video, frames") << QString() << fr << 2.0 << qint64(60) << QString();
        // 2 s × 25 fps = 50 frames.
        QTest::newRow("2 s at 25")
            << "25" << sec << 2.0 << qint64(60) << "≈ every 50 frames at 25 fps";
        // 0.5 s × 29.97 ≈ 14.985, shown as 15, with the rate shown rounded to 30 fps.
        QTest::newRow("0.5 s at 29.97")
            << ntsc << sec << 0.5 << qint64(60) << "≈ every 15 frames at 30 fps";
        // 0.01 s is under one frame at 30 fps (1/30 ≈ 0.0333 s); the smallest interval it suggests
        // is 0.034 s.
        QTest::newRow("shorter than a frame at 30")
            << "30" << sec << 0.01 << qint64(60)
            << "Shorter than one frame at 30 fps \u2014 use at least 0.034 seconds, or count in "
               "frames";
        // Zero and negative intervals show no hint; the footer gives the reason instead.
        QTest::newRow("0 s") << "25" << sec << 0.0 << qint64(60) << QString();
        QTest::newRow("negative s") << "25" << sec << -1.0 << qint64(60) << QString();
        // 1 frame / 25 fps = 0.04 s.
        QTest::newRow("1 frame at 25")
            << "25" << fr << 2.0 << qint64(1) << "≈ every 0.04s at 25 fps";
        // 12 frames / 29.97 fps ≈ 0.4004 s, shown as 0.40s.
        QTest::newRow("12 frames at 29.97")
            << ntsc << fr << 2.0 << qint64(12) << "≈ every 0.40s at 30 fps";
        QTest::newRow("0 frames") << "25" << fr << 2.0 << qint64(0) << QString();
    }

    void intervalHint() {
        QFETCH(QString, rate);
        QFETCH(IntervalUnit, unit);
        QFETCH(double, seconds);
        QFETCH(qint64, frames);
        QFETCH(QString, hint);

        PaneUnderTest t(rate);
        QVERIFY(t.loaded);
        // Both the seconds and the frames value are set on every row, so the unit alone decides
        // which one the hint describes.
        t.vm().settings().setIntervalUnit(unit);
        t.vm().settings().setIntervalSeconds(seconds);
        t.vm().settings().setIntervalFrames(frames);
        PaneLabel& shownHint = t.pane.intervalSection().hint();
        QCOMPARE(shown(shownHint) ? shownHint.text() : QString(), hint);
    }

    void exportSummaryAndButton_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<ExtractionTab>("tab");
        QTest::addColumn<IntervalUnit>("unit");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QList<double>>("captures");
        QTest::addColumn<QString>("summary"); // empty: not shown
        QTest::addColumn<bool>("canExport");
        QTest::addColumn<QString>("reason"); // why Export is unavailable; empty: not shown

        const auto I = ExtractionTab::interval;
        const auto M = ExtractionTab::manual;
        const auto sec = IntervalUnit::seconds;
        const auto fr = IntervalUnit::frames;
        QTest::newRow("no video") << QString() << I << sec << 0.7 << qint64(12) << QList<double>{}
                                  << QString() << false << "Load a video to export its frames.";
        // Over a 2-second clip, every 0.7 s gives times 0, 0.7 and 1.4, so 3 frames.
        QTest::newRow("every 0.7 s of 2 s")
            << "25" << I << sec << 0.7 << qint64(12) << QList<double>{}
            << "3 frames will be exported" << true << QString();
        // 50 frames, every 12: frames 0, 12, 24, 36 and 48, so 5.
        QTest::newRow("every 12 frames at 25")
            << "25" << I << fr << 0.7 << qint64(12) << QList<double>{}
            << "5 frames will be exported" << true << QString();
        // Settings that describe no export have no count, only the reason.
        QTest::newRow("0 frames") << "25" << I << fr << 0.7 << qint64(0) << QList<double>{}
                                  << QString() << false << "The interval must be at least 1 frame.";
        QTest::newRow("0 seconds")
            << "25" << I << sec << 0.0 << qint64(12) << QList<double>{} << QString() << false
            << "The interval must be more than 0 seconds.";
        QTest::newRow("negative seconds")
            << "25" << I << sec << -1.0 << qint64(12) << QList<double>{} << QString() << false
            << "The interval must be more than 0 seconds.";
        QTest::newRow("shorter than a frame")
            << "30" << I << sec << 0.01 << qint64(12) << QList<double>{} << QString() << false
            << "The interval is shorter than one frame of this video.";
        // An interval of exactly one frame at 30 fps: the count covers times 0 through 2 s in 60
        // steps of 1/30 s, so 61.
        QTest::newRow("one frame in seconds")
            << "30" << I << sec << 1.0 / 30 << qint64(12) << QList<double>{}
            << "61 frames will be exported" << true << QString();
        QTest::newRow("one capture") << "25" << M << sec << 0.7 << qint64(12) << QList<double>{1.0}
                                     << "1 frame will be exported" << true << QString();
        QTest::newRow("two captures")
            << "25" << M << sec << 0.7 << qint64(12) << QList<double>{0.5, 1.0}
            << "2 frames will be exported" << true << QString();
        QTest::newRow("no captures")
            << "25" << M << sec << 0.7 << qint64(12) << QList<double>{} << QString() << false
            << "No frames captured yet \u2014 press Q on the player to add one.";
        // A capture past the end counts 0 frames, yet Export stays enabled.
        QTest::newRow("capture past the end")
            << "25" << M << sec << 0.7 << qint64(12) << QList<double>{9.0}
            << "0 frames will be exported" << true << QString();
    }

    void exportSummaryAndButton() {
        QFETCH(QString, rate);
        QFETCH(ExtractionTab, tab);
        QFETCH(IntervalUnit, unit);
        QFETCH(double, seconds);
        QFETCH(qint64, frames);
        QFETCH(QList<double>, captures);
        QFETCH(QString, summary);
        QFETCH(bool, canExport);
        QFETCH(QString, reason);

        PaneUnderTest t(rate);
        QVERIFY(t.loaded);
        // With a folder chosen, any reason that shows is the one the row expects.
        t.chooseOutputFolder();
        t.vm().settings().setTab(tab);
        t.vm().settings().setIntervalUnit(unit);
        t.vm().settings().setIntervalSeconds(seconds);
        t.vm().settings().setIntervalFrames(frames);
        // Captures are added whatever the tab, so the interval rows show that captures do not
        // change their count.
        for (double s : captures)
            t.vm().captures().addManualTime(MediaTime::fromSeconds(s));

        // The expected lines follow footerLines' order: the summary, then the reason.
        QStringList lines;
        if (!summary.isEmpty())
            lines << summary;
        if (!reason.isEmpty())
            lines << reason;
        QCOMPARE(footerLines(t.footer()), lines);
        QCOMPARE(t.vm().exportControl().canExport(), canExport);
        QPushButton& exportButton = t.footer().exportButton();
        QCOMPARE(exportButton.isEnabled(), canExport);
        QCOMPARE(ProButtonStyle::isOn(exportButton), canExport);
        QCOMPARE(buttonsShown(t.footer()), QStringList{canExport ? QStringLiteral("Export")
                                                                 : QStringLiteral("Export (off)")});

        // Ctrl+Return starts an export exactly when the button is enabled.
        QCOMPARE(ctrlReturnStartsExport(t.pane, t.vm()), canExport);
        // Stops any export that Ctrl+Return started, and waits for it to end, so no export is left
        // running.
        t.vm().exportControl().cancelExport();
        QTRY_VERIFY(!t.vm().exportControl().isRunning());
    }

    // Text that is no interval leaves nothing to count or export until it is a number again.
    void refusedIntervalTextGivesNoCount() {
        // A 2-second clip at 30 fps, where the default interval in the seconds field applies.
        PaneUnderTest t(QStringLiteral("30"));
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        SecondsField& field = t.pane.intervalSection().secondsField();
        // Unparsable text gives no count and no export, only a prompt to type a number.
        retype(field, QStringLiteral("abc"));
        QCOMPARE(footerLines(t.footer()),
                 QStringList{QStringLiteral("Type the interval as a number of seconds.")});
        QVERIFY(!t.footer().exportButton().isEnabled());
        QVERIFY(!ctrlReturnStartsExport(t.pane, t.vm()));

        // Every 1 s over 2 s gives times 0, 1 and 2, so 3 frames.
        retype(field, QStringLiteral("1"));
        QCOMPARE(footerLines(t.footer()), QStringList{QStringLiteral("3 frames will be exported")});
        QVERIFY(t.footer().exportButton().isEnabled());
    }

    // The start and end fields bound the interval: the count follows, and what they cannot take
    // is said.
    void inAndOutPointsBoundTheCount() {
        PaneUnderTest t(QStringLiteral("25"));
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        // Every 0.7 s over the whole 2-second clip gives 3 frames.
        t.vm().settings().setIntervalSeconds(0.7);
        IntervalSection& section = t.pane.intervalSection();
        QCOMPARE(footerLines(t.footer()), QStringList{QStringLiteral("3 frames will be exported")});

        // "0:01" is read as minutes and seconds, 1.0 s, with no out point set.
        retype(section.inPointField(), QStringLiteral("0:01"));
        QCOMPARE(t.vm().settings().inOutPoints(), (InOutPoints{1.0, std::nullopt}));
        // From 1.0 s to the end: times 1.0 and 1.7, so 2 frames.
        QCOMPARE(footerLines(t.footer()), QStringList{QStringLiteral("2 frames will be exported")});
        retype(section.outPointField(), QStringLiteral("1.5"));
        // From 1.0 s to 1.5 s, only time 1.0 remains.
        QCOMPARE(footerLines(t.footer()), QStringList{QStringLiteral("1 frame will be exported")});

        // An out point before the in point gives no count and disables Export.
        retype(section.outPointField(), QStringLiteral("0.5"));
        QCOMPARE(footerLines(t.footer()),
                 QStringList{QStringLiteral("The out point must come after the in point.")});
        QVERIFY(!t.footer().exportButton().isEnabled());

        retype(section.inPointField(), QStringLiteral("soon"));
        // The field's prompt appears where the interval's hint goes, and the footer names the
        // field.
        QCOMPARE(section.hint().text(), QStringLiteral("Type a time, such as 1:30 or 90"));
        QCOMPARE(footerLines(t.footer()),
                 QStringList{QStringLiteral("Type the start as a time, such as 1:30.")});

        // Emptied fields are the whole video again; leaving a field shows what it holds.
        retype(section.inPointField(), QString());
        retype(section.outPointField(), QString());
        QVERIFY(t.vm().settings().inOutPoints().isWholeVideo());
        QCOMPARE(footerLines(t.footer()), QStringList{QStringLiteral("3 frames will be exported")});
        // Values set through the model are shown as minutes:seconds.milliseconds, so 90.25 s
        // appears as 01:30.250.
        t.vm().settings().setInPoint(90.25);
        QCOMPARE(section.inPointField().text(), QStringLiteral("01:30.250"));
        // Shown as typed, not cut short by the double's error (13.2 is 13.1999…).
        t.vm().settings().setOutPoint(13.2);
        QCOMPARE(section.outPointField().text(), QStringLiteral("00:13.200"));
    }

    // The reason is read whole at the pane's narrowest, not cut off at its edge.
    void unavailableReasonIsShownInFull() {
        PaneUnderTest t(QStringLiteral("25"));
        QVERIFY(t.loaded);
        // The pane's minimum width is where the reason has the least room.
        t.pane.resize(t.pane.minimumWidth(), 900);
        t.chooseOutputFolder();
        t.vm().settings().setTab(ExtractionTab::manual);
        QCOMPARE(footerLines(t.footer()),
                 QStringList{QStringLiteral(
                     "No frames captured yet \u2014 press Q on the player to add one.")});
        PaneLabel& reason = t.footer().unavailableReason();
        // Waits for the layout to give the label a size.
        QTRY_VERIFY(reason.width() > 0);
        const QRect room = reason.contentsRect();
        // Measures the reason wrapped at the label's content width, with a height far above any
        // real need, so the result is the height the wrapped text takes. Both sizes must fit
        // inside the label.
        const QRect needed = reason.fontMetrics().boundingRect(QRect(0, 0, room.width(), 10'000),
                                                               Qt::TextWordWrap, reason.text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1×%2, has %3×%4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    void manualTimes_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QList<double>>("captures");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("none") << "25" << QList<double>{} << QStringList{};
        // With no video, timecodes use 30 fps: 1.5 s is 1 second and 15 frames, and 61 s is 1:01
        // and 0 frames.
        QTest::newRow("no video: 30 fps")
            << QString() << QList<double>{1.5, 61.0} << QStringList{"00:00:01:15", "00:01:01:00"};
        // Rows are sorted by time whatever order they were added in. At 25 fps, 0.04 s is frame 1,
        // and 1.5 s is 1 second plus 12.5 frames, shown as 13.
        QTest::newRow("25 fps") << "25" << QList<double>{1.5, 0.04}
                                << QStringList{"00:00:00:01", "00:00:01:13"};
        // 60 s × 29.97 fps ≈ 1798.2, so frame 1798. Counted at 30 frames per second, that is 59
        // seconds and 28 frames.
        QTest::newRow("29.97 fps") << ntsc << QList<double>{60.0} << QStringList{"00:00:59:28"};
    }

    void manualTimes() {
        QFETCH(QString, rate);
        QFETCH(QList<double>, captures);
        QFETCH(QStringList, rows);

        PaneUnderTest t(rate);
        QVERIFY(t.loaded);
        t.vm().settings().setTab(ExtractionTab::manual);
        for (double s : captures)
            t.vm().captures().addManualTime(MediaTime::fromSeconds(s));

        ManualTimesSection& section = t.pane.manualTimesSection();
        QStringList shownRows;
        // Every row carries the same tooltip and an icon on its remove button.
        for (ManualTimeRow* row : section.rows()) {
            shownRows << row->timecode().text();
            QCOMPARE(row->timecode().toolTip(),
                     QStringLiteral("Captured position (hours:minutes:seconds:frames)"));
            QVERIFY(!row->removeButton().icon().isNull());
        }
        QCOMPARE(shownRows, rows);
        // The empty text is shown exactly when there are no rows, though its wording is always
        // set.
        QCOMPARE(shown(section.emptyText()), rows.isEmpty());
        QCOMPARE(section.emptyText().text(),
                 QStringLiteral("Scrub the player and press Q to add frames to the queue."));

        // Each row's button removes its own time; the last removal brings the empty text back.
        while (!section.rows().isEmpty()) {
            const std::vector<MediaTime> before = t.vm().captures().manualTimes();
            QTest::mouseClick(&section.rows().last()->removeButton(), Qt::LeftButton);
            QCOMPARE(t.vm().captures().manualTimes(),
                     std::vector<MediaTime>(before.begin(), before.end() - 1));
            QCOMPARE(section.rows().size(), qsizetype(before.size() - 1));
        }
        QVERIFY(shown(section.emptyText()));
    }

    // A click on a captured time shows that frame in the player; its remove button does not.
    void clickedTimeShowsInThePlayer() {
        PaneUnderTest t(QStringLiteral("25"));
        QVERIFY(t.loaded);
        t.vm().settings().setTab(ExtractionTab::manual);
        // Frames 10 and 40 at 25 fps, that is 0.4 s and 1.6 s.
        t.vm().captures().addManualTime(MediaTime(10, 25));
        t.vm().captures().addManualTime(MediaTime(40, 25));
        Player& player = *t.vm().video().player();
        // Starting from frame 5 means that a jump to frame 40 can be seen.
        QVERIFY(seekAndWait(player, MediaTime(5, 25)));

        ManualTimeRow& later = *t.pane.manualTimesSection().rows().last();
        // Clicks near the row's left edge, at half its height.
        QTest::mouseClick(&later, Qt::LeftButton, {}, QPoint(4, later.height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(player.currentTime(), MediaTime(40, 25), test::kTimeout);

        QTest::mouseClick(&later.removeButton(), Qt::LeftButton);
        QCOMPARE(t.vm().captures().manualTimes(), std::vector<MediaTime>{MediaTime(10, 25)});
        // Removing the row leaves the player where the earlier click put it.
        QCOMPARE(player.currentTime(), MediaTime(40, 25));
    }

    void outputFolder() {
        PaneUnderTest t;
        OutputFolderSection& section = t.pane.outputFolderSection();
        // With no folder chosen, the placeholder is shown in the secondary tone.
        QCOMPARE(section.path().text(), QStringLiteral("no folder chosen"));
        QCOMPARE(section.path().tone(), PaneLabel::Tone::secondary);
        QCOMPARE(section.changeButton().text(), QStringLiteral("Change…"));

        // A cancelled panel changes nothing; a chosen folder is stored and shown.
        QTest::mouseClick(&section.changeButton(), Qt::LeftButton);
        QCOMPARE(t.vm().settings().outputFolder(), QString());
        const QString deep =
            t.out.path() + QStringLiteral("/a-rather-long-folder-name/with/several/levels/"
                                          "that/cannot/fit/in/the/pane/at/all/Stills");
        t.nextFolder = deep;
        QTest::mouseClick(&section.changeButton(), Qt::LeftButton);
        QCOMPARE(t.vm().settings().outputFolder(), deep);
        QCOMPARE(section.path().text(), deep);
        QCOMPARE(section.path().tone(), PaneLabel::Tone::primary);

        // Too long for the pane: one line, shortened in the middle, both ends kept.
        const QStringList lines = section.path().shownLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QChar(0x2026)), qPrintable(lines[0]));
        QVERIFY(lines[0].startsWith(deep.left(4)));
        QVERIFY(lines[0].endsWith(QStringLiteral("Stills")));
        QCOMPARE(section.path().height(), section.path().fontMetrics().height());

        // A cancel after a folder is chosen keeps that folder.
        t.nextFolder.reset();
        QTest::mouseClick(&section.changeButton(), Qt::LeftButton);
        QCOMPARE(t.vm().settings().outputFolder(), deep);
    }

    void formatControls_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<bool>("losslessShown");
        QTest::addColumn<QString>("sliderTitle"); // empty: no slider row

        QTest::newRow("PNG") << ExportFormat::png << false << false << QString();
        // PNG never shows the lossless toggle, even when lossless is stored.
        QTest::newRow("PNG, lossless set") << ExportFormat::png << true << false << QString();
        QTest::newRow("JPEG") << ExportFormat::jpeg << false << false << "Quality";
        // The lossless setting applies only to WebP: for HEIC the toggle stays hidden and the
        // slider remains Quality.
        QTest::newRow("HEIC, lossless set") << ExportFormat::heic << true << false << "Quality";
        QTest::newRow("lossy WebP") << ExportFormat::webp << false << true << "Quality";
        // Lossless WebP turns the slider into Effort.
        QTest::newRow("lossless WebP") << ExportFormat::webp << true << true << "Effort";
    }

    void formatControls() {
        QFETCH(ExportFormat, format);
        QFETCH(bool, lossless);
        QFETCH(bool, losslessShown);
        QFETCH(QString, sliderTitle);

        PaneUnderTest t;
        FormatSection& section = t.pane.formatSection();
        QStringList titles;
        for (SmallButton* chip : section.chips())
            titles << chip->text();
        QCOMPARE(titles, (QStringList{"PNG", "JPG", "HEIC", "WebP"}));

        t.vm().settings().setExportLossless(lossless);
        // Chips are indexed by the ExportFormat value, so the enum's order must match the chip
        // order PNG, JPG, HEIC, WebP.
        QTest::mouseClick(section.chips()[qsizetype(format)], Qt::LeftButton);
        QCOMPARE(t.vm().settings().exportFormat(), format);
        // Only the chosen format's chip uses the accent tint.
        for (qsizetype i = 0; i < section.chips().size(); ++i)
            QCOMPARE(section.chips()[i]->tint(), i == qsizetype(format)
                                                     ? SmallButton::Tint::accent
                                                     : SmallButton::Tint::secondary);

        QCheckBox& toggle = section.losslessToggle();
        QCOMPARE(shown(toggle), losslessShown);
        // The toggle shows the stored lossless value even while it is hidden.
        QCOMPARE(toggle.isChecked(), lossless);
        QCOMPARE(toggle.text(), QStringLiteral("Lossless"));
        QVERIFY(toggle.toolTip().startsWith(
            QStringLiteral("Lossless WebP — visually identical to the source (within ~2%)")));
        QCheckBox& sixteenBit = section.sixteenBitToggle();
        QCOMPARE(shown(sixteenBit), format == ExportFormat::png);
        QCOMPARE(sixteenBit.text(), QStringLiteral("16-bit"));
        if (format == ExportFormat::png) {
            QTest::mouseClick(&sixteenBit, Qt::LeftButton);
            QCOMPARE(t.vm().settings().exportBitDepth(), 16);
            // Setting 8 bits through the model clears the box, so the box follows the settings
            // both ways.
            t.vm().settings().setExportBitDepth(8);
            QVERIFY(!sixteenBit.isChecked());
        }
        QualityRow& row = section.qualityRow();
        QCOMPARE(shown(row), !sliderTitle.isEmpty());
        if (sliderTitle.isEmpty())
            return;
        QCOMPARE(row.title().text(), sliderTitle);

        // The slider moves the value its title names and leaves the other alone.
        const bool effort = sliderTitle == QLatin1String("Effort");
        // The starting values are 75% effort and 85% quality, and one Right press below adds one
        // 5% step to the value the slider names.
        QCOMPARE(row.value().text(), effort ? QStringLiteral("75%") : QStringLiteral("85%"));
        row.slider().setFocus();
        QTest::keyClick(&row.slider(), Qt::Key_Right);
        QCOMPARE(t.vm().settings().exportQuality(), effort ? 0.85 : 0.9);
        QCOMPARE(t.vm().settings().exportEffort(), effort ? 0.8 : 0.75);
        QCOMPARE(row.value().text(), effort ? QStringLiteral("80%") : QStringLiteral("90%"));
    }

    void qualitySlider_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("position");

        // Slider position = (stored − 0.1) / 0.05; 0.85 gives 15 and 1.0 gives 18.
        QTest::newRow("0.85") << 0.85 << "85%" << 15;
        QTest::newRow("lowest") << 0.1 << "10%" << 0;
        QTest::newRow("highest") << 1.0 << "100%" << 18;
        // 0.87 lies between steps: the label shows 87%, while the slider sits at step 15.
        QTest::newRow("between steps") << 0.87 << "87%" << 15;
        // Below 10%, the slider stays at 0 while the label still shows the stored 2%.
        QTest::newRow("below the range") << 0.02 << "2%" << 0;
    }

    void qualitySlider() {
        QFETCH(double, stored);
        QFETCH(QString, percent);
        QFETCH(int, position);

        PaneUnderTest t;
        t.vm().settings().setExportFormat(ExportFormat::jpeg);
        t.vm().settings().setExportQuality(stored);
        QualityRow& row = t.pane.formatSection().qualityRow();
        QCOMPARE(row.value().text(), percent);
        QCOMPARE(row.slider().value(), position);
        QCOMPARE(t.vm().settings().exportQuality(), stored); // showing it stored nothing back

        // The slider ends at 10 % and 100 % and moves in steps of 5 %.
        row.slider().setFocus();
        // Home goes to 10%, and one Right press gives 15%; further presses past either end leave
        // the value alone.
        QTest::keyClick(&row.slider(), Qt::Key_Home);
        QTest::keyClick(&row.slider(), Qt::Key_Right);
        QCOMPARE(t.vm().settings().exportQuality(), 0.15);
        QTest::keyClick(&row.slider(), Qt::Key_Left);
        QCOMPARE(t.vm().settings().exportQuality(), 0.1);
        QTest::keyClick(&row.slider(), Qt::Key_Left);
        QCOMPARE(t.vm().settings().exportQuality(), 0.1);
        QTest::keyClick(&row.slider(), Qt::Key_End);
        QCOMPARE(t.vm().settings().exportQuality(), 1.0);
        QCOMPARE(row.value().text(), QStringLiteral("100%"));
        QTest::keyClick(&row.slider(), Qt::Key_Right);
        QCOMPARE(t.vm().settings().exportQuality(), 1.0);
    }

    void timestampOptions() {
        PaneUnderTest t;
        OptionsSection& options = t.pane.optionsSection();
        QCOMPARE(options.timestampToggle().text(), QStringLiteral("Burn timestamp into image"));
        QCOMPARE(options.disclosure().text(), QStringLiteral("Options…"));
        QVERIFY(!shown(options.details())); // collapsed at first
        DisclosureButton& disclosure = options.disclosure();
        // Grabbed while closed, so the open look can be compared pixel by pixel.
        const QImage closed = disclosure.grab().toImage();
        QTest::mouseClick(&disclosure, Qt::LeftButton);
        QVERIFY(shown(options.details()));
        QVERIFY(disclosure.isExpanded());
        // Open, it keeps its look: the title is drawn as before and only the triangle turns.
        const QImage open = disclosure.grab().toImage();
        // The title is compared from x = 12 onward; the leftmost 10 px, where the triangle is
        // drawn, must differ.
        const QRect title(12, 0, closed.width() - 12, closed.height());
        QCOMPARE(open.copy(title), closed.copy(title));
        QVERIFY(open.copy(0, 0, 10, open.height()) != closed.copy(0, 0, 10, closed.height()));

        TimestampOptions& timestamp = options.timestampOptions();
        QStringList arrows;
        for (int i = 0; i < 4; ++i)
            arrows << timestamp.positionControl().segment(i)->text();
        QCOMPARE(arrows, (QStringList{"↖", "↗", "↙", "↘"}));

        OverlaySettings overlay;
        overlay.enabled = false;
        overlay.position = OverlayPosition::topRight;
        // fontPercent is a fraction of the image height. The slider counts in ten-thousandths, so
        // 0.03 appears as 300 and as "3.0% of height".
        overlay.fontPercent = 0.03;
        t.vm().settings().setOverlay(overlay);
        QCOMPARE(timestamp.fontSizeValue().text(), QStringLiteral("3.0% of height"));
        // Off: both controls keep their values but take no input.
        QVERIFY(!timestamp.positionControl().isEnabled());
        QVERIFY(!timestamp.fontSizeSlider().isEnabled());
        QVERIFY(!timestamp.styleControl().isEnabled());
        QCOMPARE(timestamp.positionControl().selection().toInt(), int(OverlayPosition::topRight));
        // With the timestamp off, the controls are disabled but still show the stored values.
        QCOMPARE(timestamp.fontSizeSlider().value(), 300);

        QTest::mouseClick(&options.timestampToggle(), Qt::LeftButton);
        QVERIFY(t.vm().settings().overlay().enabled);
        QVERIFY(timestamp.positionControl().isEnabled());
        QVERIFY(timestamp.fontSizeSlider().isEnabled());
        QTest::mouseClick(timestamp.positionControl().segment(2), Qt::LeftButton);
        QCOMPARE(t.vm().settings().overlay().position, OverlayPosition::bottomLeft);
        // 450 / 10000 = 0.045.
        timestamp.fontSizeSlider().setValue(450);
        QCOMPARE(t.vm().settings().overlay().fontPercent, 0.045);
        QCOMPARE(timestamp.fontSizeValue().text(), QStringLiteral("4.5% of height"));
        // 5000 is beyond the range, and the stored size stops at 0.08.
        timestamp.fontSizeSlider().setValue(5000);
        QCOMPARE(t.vm().settings().overlay().fontPercent, 0.08);
        // Outline is the style chosen at the start; segment 1 selects backdrop.
        QCOMPARE(timestamp.styleControl().selection().toInt(), int(OverlayStyle::outline));
        QTest::mouseClick(timestamp.styleControl().segment(1), Qt::LeftButton);
        QCOMPARE(t.vm().settings().overlay().style, OverlayStyle::backdrop);
        QCOMPARE(timestamp.styleControl().selection().toInt(), int(OverlayStyle::backdrop));
    }

    void patternChips_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("result");

        // Chips index into the token list {name}, {counter}, {index}, {timecode}, {frame},
        // {seconds}, {date}, {time}. Each click appends its token to the end of the pattern, with
        // no separator added.
        QTest::newRow("{date} after {name}") << "{name}" << 6 << "{name}{date}";
        QTest::newRow("into an empty pattern") << "" << 1 << "{counter}";
        QTest::newRow("no separator added") << "shot-" << 3 << "shot-{timecode}";
        QTest::newRow("last chip") << "{name}_" << 7 << "{name}_{time}";
    }

    void patternChips() {
        QFETCH(QString, pattern);
        QFETCH(int, chip);
        QFETCH(QString, result);

        PaneUnderTest t;
        // The disclosure is opened so that the pattern group is laid out and shown.
        QTest::mouseClick(&t.pane.optionsSection().disclosure(), Qt::LeftButton);
        FilenamePatternGroup& group = t.pane.optionsSection().patternGroup();
        QStringList tokens;
        for (SmallButton* button : group.tokenChips())
            tokens << button->text();
        QCOMPARE(tokens, (QStringList{"{name}", "{counter}", "{index}", "{timecode}", "{frame}",
                                      "{seconds}", "{date}", "{time}"}));
        // Four to a row: the fifth chip starts the second row.
        QCOMPARE(group.tokenChips()[3]->y(), group.tokenChips()[0]->y());
        QVERIFY(group.tokenChips()[4]->y() > group.tokenChips()[0]->y());
        QCOMPARE(group.tokenChips()[4]->x(), group.tokenChips()[0]->x());
        QVERIFY(group.patternField().toolTip().startsWith(
            QStringLiteral("Available tokens:\n{name} — source video filename\n")));

        NumberingSettings numbering;
        numbering.templater.pattern = pattern;
        // A start index of 7 checks that a chip click changes only the pattern and leaves the
        // other numbering settings as they are.
        numbering.templater.startIndex = 7;
        t.vm().settings().setNumbering(numbering);
        QCOMPARE(group.patternField().text(), pattern);
        QTest::mouseClick(group.tokenChips()[chip], Qt::LeftButton);
        QCOMPARE(t.vm().settings().numbering().templater.pattern, result);
        QCOMPARE(t.vm().settings().numbering().templater.startIndex, 7);
        QCOMPARE(group.patternField().text(), result);

        // With numbering off, neither the field nor any chip takes input.
        QTest::mouseClick(&t.pane.optionsSection().numberingToggle(), Qt::LeftButton);
        QVERIFY(!t.vm().settings().numbering().enabled);
        QVERIFY(!group.patternField().isEnabled());
        for (SmallButton* button : group.tokenChips())
            QVERIFY(!button->isEnabled());
        QTest::mouseClick(group.tokenChips()[0], Qt::LeftButton);
        QCOMPARE(t.vm().settings().numbering().templater.pattern, result);
    }

    void patternIsStoredAsTyped() {
        PaneUnderTest t;
        QTest::mouseClick(&t.pane.optionsSection().disclosure(), Qt::LeftButton);
        QLineEdit& field = t.pane.optionsSection().patternGroup().patternField();
        retype(field, QStringLiteral("still {frame}"));
        QCOMPARE(t.vm().settings().numbering().templater.pattern, QStringLiteral("still {frame}"));
        // Moving left once puts the cursor before the closing brace. Every keystroke is stored
        // straight away, so the stored pattern becomes "still {frame!}".
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClicks(&field, QStringLiteral("!"));
        QCOMPARE(t.vm().settings().numbering().templater.pattern, QStringLiteral("still {frame!}"));
    }

    // Text typed → text shown → value stored → hint, then the text once editing ends.
    void numberFields_data() {
        QTest::addColumn<IntervalUnit>("unit");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("afterEditing");

        const auto sec = IntervalUnit::seconds;
        const auto fr = IntervalUnit::frames;
        // First launch: 2 seconds, 60 frames. The tests run in the C locale.
        QTest::newRow("seconds") << sec << "1.5"
                                 << "1.5" << 1.5 << false << "1.5";
        // A decimal comma is accepted as 1.5, and the text is kept as typed.
        QTest::newRow("decimal comma") << sec << "1,5"
                                       << "1,5" << 1.5 << false << "1,5";
        QTest::newRow("trailing zero kept while typing") << sec << "1.50"
                                                         << "1.50" << 1.5 << false << "1.50";
        // Unparsable text stores 0 and shows a hint; once editing ends, the field shows the stored
        // value.
        QTest::newRow("letters refused") << sec << "abc"
                                         << "abc" << 0.0 << true << "0";
        // Only the leading "1" of "1e5" is taken as the value, and the exponent brings a hint.
        QTest::newRow("exponent refused") << sec << "1e5"
                                          << "1e5" << 1.0 << true << "1";
        // A lone sign stores 0 without a hint, since typing may not be finished.
        QTest::newRow("only a sign") << sec << "-"
                                     << "-" << 0.0 << false << "0";
        QTest::newRow("zero is a number") << sec << "0"
                                          << "0" << 0.0 << false << "0";
        // Negative values are clamped at once, in the text as well as the value.
        QTest::newRow("negative clamped") << sec << "-3"
                                          << "0" << 0.0 << false << "0";
        // Seconds are capped at 86400, one day.
        QTest::newRow("beyond a day clamped") << sec << "100000"
                                              << "86400" << 86400.0 << false << "86400";
        // The comma is read as the decimal mark, so the value stops at 1.2 and the rest brings a
        // hint.
        QTest::newRow("grouping is not a number") << sec << "1,200.25"
                                                  << "1,200.25" << 1.2 << true << "1.2";
        QTest::newRow("frames") << fr << "12"
                                << "12" << 12.0 << false << "12";
        // Frames take whole numbers: 1.5 stores 1 and shows a hint.
        QTest::newRow("no fraction of a frame") << fr << "1.5"
                                                << "1.5" << 1.0 << true << "1";
        QTest::newRow("letters in frames") << fr << "x"
                                           << "x" << 0.0 << true << "0";
        QTest::newRow("negative frames clamped") << fr << "-3"
                                                 << "0" << 0.0 << false << "0";
        // Frames are capped at 10,000,000.
        QTest::newRow("beyond the range") << fr << "99999999999"
                                          << "10000000" << 1e7 << false << "10000000";
    }

    void numberFields() {
        QFETCH(IntervalUnit, unit);
        QFETCH(QString, keys);
        QFETCH(QString, whileTyping);
        QFETCH(double, stored);
        QFETCH(bool, hint);
        QFETCH(QString, afterEditing);

        PaneUnderTest t;
        t.vm().settings().setIntervalUnit(unit);
        IntervalSection& section = t.pane.intervalSection();
        // Cast to the shared NumberField base so that both branches of the conditional have one
        // type.
        NumberField& field = unit == IntervalUnit::seconds
                                 ? static_cast<NumberField&>(section.secondsField())
                                 : section.framesField();
        QCOMPARE(field.placeholderText(), unit == IntervalUnit::seconds ? QStringLiteral("Seconds")
                                                                        : QStringLiteral("Frames"));
        retype(field, keys);
        QCOMPARE(field.text(), whileTyping);
        const double value = unit == IntervalUnit::seconds
                                 ? t.vm().settings().intervalSeconds()
                                 : double(t.vm().settings().intervalFrames());
        QCOMPARE(value, stored);
        // A refused text says why where the interval's hint is.
        QCOMPARE(!field.hint().isEmpty(), hint);
        QCOMPARE(shown(section.hint()), hint);
        if (hint)
            QCOMPARE(section.hint().text(), field.hint());
        // Leaving the field ends the edit: the text is rewritten from the stored value and the
        // hint is cleared.
        field.clearFocus();
        QCOMPARE(field.text(), afterEditing);
        QVERIFY(field.hint().isEmpty());
    }

    void footerDuringAndAfterRun_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<ExtractionPipeline::Outcome>("outcome");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("reveal");

        // A run with written files shows Show in File Manager afterwards; the rows where nothing
        // was written do not.
        QTest::newRow("all written")
            << false
            << ExtractionPipeline::Outcome{.written = {"/o/a.png", "/o/b.png", "/o/c.png"},
                                           .total = 3}
            << "Done — wrote 3 PNGs" << true;
        // A partial run reports written of planned, the number failed, and the first error.
        QTest::newRow("some failed")
            << false
            << ExtractionPipeline::Outcome{.written = {"/o/a.png", "/o/b.png"},
                                           .total = 4,
                                           .failed = 2,
                                           .firstError = QStringLiteral("E")}
            << "Done — wrote 2 of 4 PNGs, 2 failed (E)" << true;
        // An empty outcome still reports Done with 0 written, and no button to reveal files.
        QTest::newRow("nothing planned")
            << false << ExtractionPipeline::Outcome{} << "Done — wrote 0 PNGs" << false;
        // With nothing written and every frame failed, the status begins "Failed".
        QTest::newRow("all failed")
            << false
            << ExtractionPipeline::Outcome{.total = 3,
                                           .failed = 3,
                                           .firstError = QStringLiteral("E")}
            << "Failed: No frames written — all 3 failed (E)" << false;
        // A stop that carries a reason reads "Stopped", and a single file uses the singular "PNG".
        QTest::newRow("stopped by a full disk")
            << false
            << ExtractionPipeline::Outcome{.written = {"/o/a.png"},
                                           .total = 4,
                                           .failed = 1,
                                           .firstError = QStringLiteral("F"),
                                           .stoppedBy = QStringLiteral("F")}
            << "Stopped — wrote 1 of 4 PNG, 1 failed (F)" << true;
        // The files written before Escape are counted and one click away.
        QTest::newRow("cancelled with Escape")
            << true
            << ExtractionPipeline::Outcome{.written = {"/o/a.png", "/o/b.png", "/o/c.png"},
                                           .total = 12}
            << "Cancelled — wrote 3 of 12 PNGs" << true;
    }

    void footerDuringAndAfterRun() {
        QFETCH(bool, cancel);
        QFETCH(ExtractionPipeline::Outcome, outcome);
        QFETCH(QString, status);
        QFETCH(bool, reveal);

        SteppedRun run;
        // The first report has 0 of 12 and no file; the second has 3 of 12 and names the file
        // shown in the progress line.
        run.progress = {{0, 12, std::nullopt}, {3, 12, std::filesystem::path("/o/clip_0003.png")}};
        run.outcome = outcome;
        // The stepped runner ignores the request, so its totals of 12 differ from the 3 frames the
        // settings count.
        PaneUnderTest t(QStringLiteral("25"), run.runner());
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        t.vm().settings().setIntervalSeconds(0.7);
        ExportFooter& footer = t.footer();
        QCOMPARE(footerLines(footer), QStringList{"3 frames will be exported"});

        QVERIFY(ctrlReturnStartsExport(t.pane, t.vm()));
        // Nothing has arrived yet: a busy bar, no summary, no status.
        QCOMPARE(footerLines(footer), QStringList{"[busy]"});
        QCOMPARE(buttonsShown(footer), (QStringList{"Export (off)", "Cancel"}));
        QVERIFY(!ProButtonStyle::isOn(footer.exportButton()));

        run.step();
        // Reports come from the runner's thread, so this retries until the second report has
        // reached the view model.
        QTRY_VERIFY(t.vm().exportControl().progress() &&
                    t.vm().exportControl().progress()->completed == 3);
        // 3 of 12 is a quarter of the bar's 10000 units.
        QCOMPARE(footerLines(footer), (QStringList{"[2500/10000]", "3/12 — clip_0003.png"}));
        QCOMPARE(buttonsShown(footer), (QStringList{"Export (off)", "Cancel"}));

        // Escape stops the run during its second wait, and it ends with the Cancelled exception
        // carrying the outcome; without Escape, the second step returns the outcome.
        if (cancel)
            pressEscape(t.pane);
        else
            run.step();
        QTRY_VERIFY_WITH_TIMEOUT(!t.vm().exportControl().isRunning(), test::kTimeout);
        // After the run, the count returns above the run's status.
        QCOMPARE(footerLines(footer), (QStringList{"3 frames will be exported", status}));
        QStringList buttons{"Export"};
        if (reveal)
            buttons << "Show in File Manager";
        QCOMPARE(buttonsShown(footer), buttons);
    }

    // Another video loaded while an export runs: the footer keeps to the export and names its
    // video, and the files stay one click away afterwards.
    void footerNamesAnotherVideosExport() {
        SteppedRun run;
        run.progress = {{3, 12, std::filesystem::path("/o/clip_0003.png")}};
        run.outcome = {.written = {"/o/a.png", "/o/b.png", "/o/c.png"}, .total = 3};
        PaneUnderTest t(QStringLiteral("25"), run.runner());
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        t.vm().settings().setIntervalSeconds(0.7);
        // The exported clip's name is taken before another clip replaces it.
        const QString exported = QFileInfo(t.vm().video().sourceURL()).fileName();
        ExportFooter& footer = t.footer();

        QVERIFY(ctrlReturnStartsExport(t.pane, t.vm()));
        // A video loaded during the run does not stop the export.
        QVERIFY(t.m.load(clipAt(ntsc)));
        QVERIFY(t.vm().exportControl().isRunning());
        QCOMPARE(footerLines(footer), (QStringList{"[busy]", "Exporting " + exported}));
        run.step();
        QTRY_VERIFY(t.vm().exportControl().progress().has_value());
        // While another video is loaded, the progress line names the exported clip, followed by
        // the count.
        QCOMPARE(footerLines(footer),
                 (QStringList{"[2500/10000]", "Exporting " + exported + " \u2014 3/12"}));

        run.step();
        QTRY_VERIFY_WITH_TIMEOUT(!t.vm().exportControl().isRunning(), test::kTimeout);
        // The final status is prefixed with the exported clip's name.
        QCOMPARE(footerLines(footer).last(), exported + ": Done \u2014 wrote 3 PNGs");
        QVERIFY(shown(footer.showInFileManagerButton()));
        // The tooltip names the folder of the written files, here "/o".
        QVERIFY(footer.showInFileManagerButton().toolTip().contains(QStringLiteral("/o")));

        // Loading yet another video keeps the way to the files.
        QVERIFY(t.m.load(clipAt(QStringLiteral("25"))));
        QVERIFY(shown(footer.showInFileManagerButton()));
        QTest::mouseClick(&footer.showInFileManagerButton(), Qt::LeftButton);
        // The revealer receives the written paths from the finished run, even though another video
        // has been loaded since.
        QCOMPARE(t.m.revealer->calls.last(), (QStringList{"/o/a.png", "/o/b.png", "/o/c.png"}));
    }

    // Nothing on the desktop shows folders: the footer says so and offers the path instead.
    void revealWithoutFileManager() {
        SteppedRun run;
        PaneUnderTest t(QStringLiteral("25"), run.runner());
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        const QString written = t.out.filePath(QStringLiteral("a.png"));
        // Set after the fixture is built, but before the run reads it at its second step.
        run.outcome = {.written = {written.toStdString()}, .total = 1};
        QVERIFY(ctrlReturnStartsExport(t.pane, t.vm()));
        // The first step releases an empty progress list and the second returns the outcome.
        run.step();
        run.step();
        QTRY_VERIFY_WITH_TIMEOUT(!t.vm().exportControl().isRunning(), test::kTimeout);
        ExportFooter& footer = t.footer();
        QVERIFY(!shown(footer.unrevealedNotice()));

        // The revealer now reports that nothing showed the files, so the footer offers the folder
        // path to copy instead.
        t.m.revealer->nothingShows = true;
        QTest::mouseClick(&footer.showInFileManagerButton(), Qt::LeftButton);
        QVERIFY(shown(footer.unrevealedNotice()));
        QVERIFY(footer.unrevealedNotice().text().contains(t.out.path()));
        QVERIFY(shown(footer.copyFolderPathButton()));
        QTest::mouseClick(&footer.copyFolderPathButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), t.out.path());

        // The next attempt starts afresh.
        t.m.revealer->nothingShows = false;
        QTest::mouseClick(&footer.showInFileManagerButton(), Qt::LeftButton);
        QVERIFY(!shown(footer.unrevealedNotice()));
    }

    void longStatusKeepsToTwoLines() {
        PaneUnderTest t;
        ElidedLabel& status = t.footer().status();
        // Far too long for two lines at the pane's width.
        status.setText(QString(QStringLiteral("Failed: a very long explanation ")).repeated(12));
        status.setVisible(true);
        // Forces layout now so that the label has its final size before its lines are read.
        t.pane.layout()->activate();
        const QStringList lines = status.shownLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].endsWith(QChar(0x2026)));
        // Two lines tall, with the second one elided.
        QCOMPARE(status.height(), 2 * status.fontMetrics().lineSpacing());
    }

    void followsAppearance() {
        PaneUnderTest t;
        const AppPalette dark = AppPalette::forScheme(ColorScheme::dark);
        // The palette is set on the pane alone, and its labels and footer pick it up from there.
        t.pane.setPalette(dark.toQPalette(ColorScheme::dark));
        PaneLabel& hint = t.pane.intervalSection().hint();
        QCOMPARE(hint.palette().color(QPalette::WindowText), dark.textSecondary);
        QCOMPARE(t.pane.outputFolderSection().path().palette().color(QPalette::WindowText),
                 dark.textSecondary);
        const QImage footer = t.footer().grab().toImage();
        // Samples near the corners, where the footer's raised panel and the pane's background are
        // drawn.
        QCOMPARE(footer.pixelColor(2, 2), dark.panelRaised);
        const QImage pane = t.pane.grab().toImage();
        QCOMPARE(pane.pixelColor(4, 4), dark.panelBackground);

        const AppPalette light = AppPalette::forScheme(ColorScheme::light);
        t.pane.setPalette(light.toQPalette(ColorScheme::light));
        QCOMPARE(hint.palette().color(QPalette::WindowText), light.textSecondary);
        QCOMPARE(t.footer().grab().toImage().pixelColor(2, 2), light.panelRaised);
    }

    void widthStaysInItsRange() {
        PaneUnderTest t;
        // The allowed widths run from 320 to 480, with 360 preferred.
        QCOMPARE(t.pane.minimumWidth(), 320);
        QCOMPARE(t.pane.maximumWidth(), 480);
        QCOMPARE(t.pane.sizeHint().width(), 360);
        // At the narrowest width every section still fits without a horizontal scroll bar.
        t.pane.resize(320, 900);
        // The options are opened so that their contents are included in the width check.
        QTest::mouseClick(&t.pane.optionsSection().disclosure(), Qt::LeftButton);
        QWidget* content = t.pane.scrollArea().widget();
        // The content's minimum width must fit in the viewport, so no horizontal scroll bar is
        // needed.
        QVERIFY(content->minimumSizeHint().width() <= t.pane.scrollArea().viewport()->width());
    }

    void exportsFromTheButton() {
        // No runner is passed, so this export writes real files into the temporary folder.
        PaneUnderTest t(QStringLiteral("30"));
        QVERIFY(t.loaded);
        t.chooseOutputFolder();
        t.vm().settings().setIntervalSeconds(0.7);
        // Every 0.7 s over 2 seconds gives 3 frames: 0, 0.7 and 1.4.
        QCOMPARE(footerLines(t.footer()), QStringList{"3 frames will be exported"});

        QTest::mouseClick(&t.footer().exportButton(), Qt::LeftButton);
        QVERIFY(t.vm().exportControl().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!t.vm().exportControl().isRunning(), test::kTimeout);

        QCOMPARE(footerLines(t.footer()),
                 (QStringList{"3 frames will be exported", "Done — wrote 3 PNGs"}));
        const QStringList files = QDir(t.out.path()).entryList({"*.png"}, QDir::Files);
        QCOMPARE(files.size(), 3);
        QPushButton& reveal = t.footer().showInFileManagerButton();
        QVERIFY(shown(reveal));
        QVERIFY(reveal.isEnabled());
        // The tooltip names the folder the files are in.
        QCOMPARE(reveal.toolTip(),
                 QStringLiteral("Reveal the exported frames in the file manager: ") + t.out.path());
        QVERIFY(!reveal.icon().isNull());
        QTest::mouseClick(&reveal, Qt::LeftButton);
        QCOMPARE(t.m.revealer->calls.size(), 1);
        // The revealer receives exactly the files the export reports as written.
        QCOMPARE(t.m.revealer->calls[0], t.vm().exportControl().lastExportedURLs());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRightPane)
#include "tst_rightpane.moc"
