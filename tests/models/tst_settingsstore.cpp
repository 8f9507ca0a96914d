/*
 * Tests SettingsStore and ExportSettingsModel, which keep the export settings in an INI file read
 * and written through QSettings. The tests cover defaults, the checks on each stored value, the
 * model's setters and change signals, deferred saving of bursts, removal of cleared keys, merging
 * with another instance's changes, and failed or crashed saves. Each test works on its own file in
 * a temporary directory. For cross-process cases, runAnotherInstance starts this executable again
 * with a marker argument. main then sends it to actAsAnotherInstance, which performs one scripted
 * action on the file and exits, and its exit code and standard error are read back.
 */
#include "app/AppSettings.h"
#include "app/AppearancePreference.h"
#include "state/ExportSettingsModel.h"
#include "state/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kf;

using Expectation = std::function<void(ExportSettings&)>;
// The declaration lets a std::function be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Expectation)

namespace {

// Truncates any old file and writes a single [General] key, with the raw text placed as is so the
// stored value is exactly the text being tested; QVERIFY returns from this void helper when the
// file cannot be opened.
void writeIni(const QString& path, const QString& key, const QString& raw) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[General]\n%1=%2\n").arg(key, raw).toUtf8());
}

// An empty array stands for a file that cannot be opened, so a missing file reads like an empty
// one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What is left beside the settings file: temporaries, locks, copies.
QStringList filesBeside(const QString& path) {
    const QFileInfo info(path);
    // The name plus '*', including hidden entries, lists the file itself and anything named after
    // it, such as settings.ini.lock or settings.ini.kfTmp1.
    return QDir(info.absolutePath())
        .entryList({info.fileName() + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden);
}

// The steps another instance of the program takes on the same settings file, run in a process
// of its own (this test program started again): an instance in this process would share Qt's
// cache of the file and could not show what happens between processes.
constexpr char kAnotherInstance[] = "--as-another-instance";

// Returns 0 when the action ran and 2 for an unknown action or a failed setup, so the parent can
// tell the two apart.
int actAsAnotherInstance(const QString& path, const QString& action) {
    if (action == QLatin1String("move-overlay")) {
        SettingsStore store(path);
        // Only the overlay position changes, from the overlay as this process loaded it, and the
        // whole overlay group is written.
        OverlaySettings overlay = store.load().overlay;
        overlay.position = OverlayPosition::topRight;
        store.writeOverlay(overlay);
        return 0;
    }
    if (action == QLatin1String("save-on-a-full-disk")) {
        // The file may not grow past 1 KiB: the new file's write fails part way.
        const rlimit limit{1024, 1024};
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the process by default;
        // ignoring it makes the write fail with an error that the store must handle.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        SettingsStore store(path);
        // The 600-character folder adds enough to the file that a 700-character pattern, still
        // under the limit, goes over it once rewritten.
        store.writeOutputFolder(QStringLiteral("/media/") + QString(600, QLatin1Char('v')));
        return 0;
    }
    if (action == QLatin1String("appearance-on-a-full-disk")) {
        // The appearance lives in the settings file of the config home.
        qputenv(
            "XDG_CONFIG_HOME",
            QFileInfo(path).dir().absolutePath().section(QLatin1Char('/'), 0, -2).toLocal8Bit());
        if (settingsFilePath() != path)
            return 2;
        const rlimit limit{1024, 1024};
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        storeAppearancePreference(AppearancePreference::light);
        return 0;
    }
    if (action == QLatin1String("die-while-saving")) {
        // What a save leaves when the process dies half way: its lock and a partial temporary.
        QLockFile lock(path + QStringLiteral(".lock"));
        // Takes the lock as a saver would, then writes a short, unterminated temporary.
        if (!lock.tryLock())
            return 2;
        QFile temporary(path + QStringLiteral(".kfTmp1"));
        if (!temporary.open(QIODevice::WriteOnly))
            return 2;
        temporary.write("[General]\ntab=man");
        temporary.flush();
        ::kill(::getpid(), SIGKILL);
    }
    // Reached by an unknown action and by a failed setup of the die-while-saving action.
    return 2;
}

struct InstanceRun {
    int exitCode = -1;
    bool killed = false;
    QString err;
};

// Waits up to 60 s; on a timeout the run keeps exitCode -1 and killed false, which the callers'
// checks reject.
InstanceRun runAnotherInstance(const QString& path, const char* action) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kAnotherInstance), path, QString::fromLatin1(action)});
    InstanceRun run;
    if (!process.waitForFinished(60'000))
        return run;
    // A death by signal counts as a crash, and then its exit code means nothing, so -1 is kept.
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.killed ? -1 : process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private:
    // The directory and every per-test file in it go away with the test object.
    QTemporaryDir dir_;
    // A file of its own for every test and row: QSettings caches a file within the process and
    // may miss a rewrite of the same size within one second.
    QString file() const {
        return dir_.filePath(QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('-') +
                             QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".ini"));
    }

private Q_SLOTS:
    void firstLaunchDefaults() {
        ExportSettingsModel settings(file());
        QCOMPARE(settings.tab(), ExtractionTab::interval);
        QCOMPARE(settings.intervalUnit(), IntervalUnit::seconds);
        QCOMPARE(settings.intervalSeconds(), 2.0);
        QCOMPARE(settings.intervalFrames(), 60);
        QCOMPARE(settings.overlay().enabled, false);
        QCOMPARE(settings.overlay().position, OverlayPosition::bottomLeft);
        QCOMPARE(settings.overlay().fontPercent, 0.035);
        QCOMPARE(settings.numbering().enabled, true);
        QCOMPARE(settings.numbering().templater.pattern, QStringLiteral("{name}_{timecode}"));
        QCOMPARE(settings.numbering().templater.startIndex, 1);
        QCOMPARE(settings.numbering().templater.zeroPadding, 4);
        QCOMPARE(settings.exportFormat(), ExportFormat::png);
        QCOMPARE(settings.exportQuality(), 0.85);
        QCOMPARE(settings.exportLossless(), false);
        QCOMPARE(settings.exportEffort(), 0.75);
        QCOMPARE(settings.exportBitDepth(), 8);
        QVERIFY(settings.outputFolder().isEmpty());
        // Reading writes nothing.
        QVERIFY(!QFile::exists(file()));
    }

    // Each row stores one raw value in the file and says what it reads back as; every other
    // setting must keep its first-launch value.
    void readsStoredValue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<Expectation>("expect");

        const auto row = [](const char* name, const char* key, const char* raw, Expectation e) {
            QTest::newRow(name) << QString::fromUtf8(key) << QString::fromUtf8(raw) << e;
        };
        // Leaves a default ExportSettings, so the row expects the whole load to equal the
        // first-launch values.
        const Expectation unchanged = [](ExportSettings&) {};

        row("tab manual", "tab", "manual", [](auto& s) { s.tab = ExtractionTab::manual; });
        // Enum names are read case-sensitively: "Manual" is refused while "manual" is read.
        row("tab other case", "tab", "Manual", unchanged);
        row("tab scenes", "tab", "scenes", [](auto& s) { s.tab = ExtractionTab::scenes; });
        row("sensitivity kept", "scenes.sensitivity", "0.8",
            [](auto& s) { s.sceneCuts.sensitivity = 0.8; });
        row("sensitivity zero", "scenes.sensitivity", "0",
            [](auto& s) { s.sceneCuts.sensitivity = 0; });
        // The sensitivity rows accept 0 and 0.8 but refuse 1.5 and nan.
        row("sensitivity above one", "scenes.sensitivity", "1.5", unchanged);
        row("sensitivity nan", "scenes.sensitivity", "nan", unchanged);
        row("shortest shot kept", "scenes.minimumShotSeconds", "2.5",
            [](auto& s) { s.sceneCuts.minimumShotSeconds = 2.5; });
        row("shortest shot zero", "scenes.minimumShotSeconds", "0",
            [](auto& s) { s.sceneCuts.minimumShotSeconds = 0; });
        row("shortest shot negative", "scenes.minimumShotSeconds", "-1", unchanged);
        row("shortest shot infinite", "scenes.minimumShotSeconds", "inf", unchanged);
        row("sharpest nearby on", "sharpestNearby", "true",
            [](auto& s) { s.sharpestNearby = true; });
        row("nearest keyframes on", "nearestKeyframes", "true",
            [](auto& s) { s.nearestKeyframes = true; });
        row("skip similar on", "skipSimilar", "true", [](auto& s) { s.skipSimilar = true; });
        row("skip similar not a bool", "skipSimilar", "yes", unchanged);
        row("unit frames", "intervalUnit", "frames",
            [](auto& s) { s.intervalUnit = IntervalUnit::frames; });
        row("unit unknown", "intervalUnit", "minutes", unchanged);
        row("seconds kept", "intervalSeconds", "0.5", [](auto& s) { s.intervalSeconds = 0.5; });
        // An interval must be a finite positive number; zero, negative, non-numeric, nan and inf
        // all fall back to 2 s.
        row("seconds zero", "intervalSeconds", "0", unchanged);
        row("seconds negative", "intervalSeconds", "-3", unchanged);
        row("seconds not a number", "intervalSeconds", "two", unchanged);
        row("seconds nan", "intervalSeconds", "nan", unchanged);
        row("seconds infinite", "intervalSeconds", "inf", unchanged);
        // "@Invalid()" is QSettings' INI form for an invalid QVariant, so the key exists but holds
        // no number.
        row("seconds wrong type", "intervalSeconds", "@Invalid()", unchanged);
        row("frames kept", "intervalFrames", "1", [](auto& s) { s.intervalFrames = 1; });
        row("frames zero", "intervalFrames", "0", unchanged);
        row("frames negative", "intervalFrames", "-10", unchanged);
        // A frame count must be a whole positive number, so 2.5 is refused rather than rounded.
        row("frames fractional", "intervalFrames", "2.5", unchanged);
        row("overlay on", "overlay.enabled", "true", [](auto& s) { s.overlay.enabled = true; });
        row("overlay not a bool", "overlay.enabled", "sometimes", unchanged);
        row("position kept", "overlay.position", "topRight",
            [](auto& s) { s.overlay.position = OverlayPosition::topRight; });
        row("position unknown", "overlay.position", "middle", unchanged);
        row("font kept", "overlay.fontPercent", "0.05",
            [](auto& s) { s.overlay.fontPercent = 0.05; });
        row("font zero", "overlay.fontPercent", "0", unchanged);
        row("style kept", "overlay.style", "backdrop",
            [](auto& s) { s.overlay.style = OverlayStyle::backdrop; });
        row("style unknown", "overlay.style", "shadow", unchanged);
        row("numbering off", "numbering.enabled", "false",
            [](auto& s) { s.numbering.enabled = false; });
        row("numbering not a bool", "numbering.enabled", "off", unchanged);
        row("pattern kept", "numbering.pattern", "{frame}",
            [](auto& s) { s.numbering.templater.pattern = QStringLiteral("{frame}"); });
        row("pattern empty", "numbering.pattern", "", unchanged);
        row("start kept", "numbering.startIndex", "7",
            [](auto& s) { s.numbering.templater.startIndex = 7; });
        row("start two", "numbering.startIndex", "2",
            [](auto& s) { s.numbering.templater.startIndex = 2; });
        row("start zero", "numbering.startIndex", "0", unchanged);
        row("start negative", "numbering.startIndex", "-4", unchanged);
        row("padding kept", "numbering.zeroPadding", "1",
            [](auto& s) { s.numbering.templater.zeroPadding = 1; });
        row("padding zero", "numbering.zeroPadding", "0", unchanged);
        // Format names are matched exactly as stored: "JPG" reads as jpeg, but "webp" in lower
        // case is refused.
        row("format JPG", "exportFormat", "JPG",
            [](auto& s) { s.exportFormat = ExportFormat::jpeg; });
        row("format HEIC", "exportFormat", "HEIC",
            [](auto& s) { s.exportFormat = ExportFormat::heic; });
        row("format WebP", "exportFormat", "WebP",
            [](auto& s) { s.exportFormat = ExportFormat::webp; });
        row("format lower case", "exportFormat", "webp", unchanged);
        row("quality kept", "exportQuality", "0.4", [](auto& s) { s.exportQuality = 0.4; });
        row("quality zero", "exportQuality", "0", unchanged);
        row("lossless on", "exportLossless", "true", [](auto& s) { s.exportLossless = true; });
        row("lossless not a bool", "exportLossless", "1.5", unchanged);
        row("effort kept", "exportEffort", "0.3", [](auto& s) { s.exportEffort = 0.3; });
        row("effort negative", "exportEffort", "-0.3", unchanged);
        row("16-bit PNG", "exportBitDepth", "16", [](auto& s) { s.exportBitDepth = 16; });
        // A bit depth of 16 is accepted while 10 and a non-number keep the default 8.
        row("depth 10", "exportBitDepth", "10", unchanged);
        row("depth not a number", "exportBitDepth", "deep", unchanged);
        row("in point kept", "inPoint", "60", [](auto& s) { s.inOutPoints.inPoint = 60.0; });
        row("out point kept", "outPoint", "150.5", [](auto& s) { s.inOutPoints.outPoint = 150.5; });
        row("in point negative", "inPoint", "-1", unchanged);
        row("out point not a number", "outPoint", "later", unchanged);
        row("out point infinite", "outPoint", "inf", unchanged);
        // A stored folder that does not exist is not restored; restoresAnExistingFolder shows that
        // an existing one is.
        row("folder missing", "outputFolderPath", "/no/such/folder/anywhere", unchanged);
        row("folder empty", "outputFolderPath", "", unchanged);
    }

    void readsStoredValue() {
        QFETCH(QString, key);
        QFETCH(QString, raw);
        QFETCH(Expectation, expect);
        writeIni(file(), key, raw);
        ExportSettings expected;
        expect(expected);
        // The whole loaded struct is compared with operator==, so one wrongly read key fails the
        // row.
        const ExportSettings read = SettingsStore(file()).load();
        QVERIFY(read == expected);
    }

    // Sharpest nearby and nearest keyframes choose the frames each their own way: one turns the
    // other off, and a file that has both (edited by hand) keeps the exact one.
    void oneWayOfChoosingFramesAtATime() {
        {
            ExportSettingsModel settings(file());
            QSignalSpy sharpestChanges(&settings, &ExportSettingsModel::sharpestNearbyChanged);
            settings.setSharpestNearby(true);
            settings.setNearestKeyframes(true);
            QVERIFY(settings.nearestKeyframes());
            QVERIFY(!settings.sharpestNearby());
            // The two changes are the switch to true and the switch back to false caused by
            // turning on nearest keyframes.
            QCOMPARE(sharpestChanges.size(), 2);
            QCOMPARE(sharpestChanges.last().at(0).toBool(), false);
            settings.setSharpestNearby(true);
            QVERIFY(!settings.nearestKeyframes());
            // The model is destroyed here, and the file must then hold nearest keyframes on and
            // sharpest nearby off.
            settings.setNearestKeyframes(true);
        }
        QVERIFY(SettingsStore(file()).load().nearestKeyframes);
        QVERIFY(!SettingsStore(file()).load().sharpestNearby);

        const QString edited = file() + QStringLiteral("-edited.ini");
        QFile bothOn(edited);
        QVERIFY(bothOn.open(QIODevice::WriteOnly));
        bothOn.write("[General]\nsharpestNearby=true\nnearestKeyframes=true\n");
        bothOn.close();
        // A hand-edited file with both keys on loads with sharpest nearby kept and nearest
        // keyframes turned off.
        const ExportSettings both = SettingsStore(edited).load();
        QVERIFY(both.sharpestNearby);
        QVERIFY(!both.nearestKeyframes);
    }

    void restoresAnExistingFolder() {
        writeIni(file(), QStringLiteral("outputFolderPath"), dir_.path());
        QCOMPARE(SettingsStore(file()).load().outputFolder, dir_.path());
    }

    void assignmentWritesEvenWhenUnchangedButNotifiesOnlyChanges() {
        ExportSettingsModel settings(file());
        QSignalSpy tabs(&settings, &ExportSettingsModel::tabChanged);
        // Setting the current tab emits nothing; only the first setTab(manual) emits a change.
        settings.setTab(ExtractionTab::interval);
        QCOMPARE(tabs.count(), 0);
        settings.setTab(ExtractionTab::manual);
        settings.setTab(ExtractionTab::manual);
        QCOMPARE(tabs.count(), 1);

        QSignalSpy overlays(&settings, &ExportSettingsModel::overlayChanged);
        settings.setOverlay(settings.overlay());
        QCOMPARE(overlays.count(), 0);

        QSettings stored(file(), QSettings::IniFormat);
        // QTRY polls because the write to the file may be deferred.
        QTRY_COMPARE(stored.value("tab").toString(), QStringLiteral("manual"));
        // The groups go whole, even for an assignment that changes nothing.
        QCOMPARE(stored.value("overlay.enabled").toBool(), false);
        QCOMPARE(stored.value("overlay.position").toString(), QStringLiteral("bottomLeft"));
        QCOMPARE(stored.value("overlay.fontPercent").toDouble(), 0.035);
        // The numbering group stays unwritten until setNumbering runs, even with an unchanged
        // value.
        QVERIFY(!stored.contains("numbering.pattern"));
        settings.setNumbering(settings.numbering());
        for (const char* key : {"numbering.enabled", "numbering.pattern", "numbering.startIndex",
                                "numbering.zeroPadding"})
            QTRY_VERIFY2(stored.contains(key), key);
    }

    // A slider being dragged writes on every step: the steps hold at once, and the file is
    // saved once they pause, or when the store goes.
    void aBurstOfWritesIsSavedOnceItPauses() {
        const QString path = file();
        SettingsStore store(path);
        for (int step = 1; step <= 40; ++step)
            store.writeExportQuality(step / 40.0);
        QCOMPARE(store.load().exportQuality, 1.0);
        QVERIFY(!readAll(path).contains("exportQuality"));
        QTRY_VERIFY(readAll(path).contains("exportQuality=1"));

        {
            // Destroying the store saves at once, so the next check reads the file without
            // waiting.
            SettingsStore last(path);
            last.writeExportQuality(0.25);
        }
        QVERIFY(readAll(path).contains("exportQuality=0.25"));
    }

    void clearingAPointRemovesItsKey() {
        {
            ExportSettingsModel settings(file());
            settings.setInOutPoints({60.0, 90.0});
            // Clearing only the in point removes its key and keeps the out point of 90.
            settings.setInPoint(std::nullopt);
        }
        QCOMPARE(SettingsStore(file()).load().inOutPoints, (InOutPoints{std::nullopt, 90.0}));
        QVERIFY(!readAll(file()).contains("inPoint"));
    }

    void clearingTheFolderRemovesItsKey() {
        ExportSettingsModel settings(file());
        settings.setOutputFolder(dir_.path());
        QSettings stored(file(), QSettings::IniFormat);
        QTRY_COMPARE(stored.value("outputFolderPath").toString(), dir_.path());
        settings.setOutputFolder(QString());
        QTRY_VERIFY(!stored.contains("outputFolderPath"));
    }

    // Sets every setting to a non-default value, with a pattern holding a comma, quotes and a
    // non-ASCII dash that must survive the INI round trip.
    void settingsSurviveARestart() {
        ExportSettings chosen;
        chosen.outputFolder = dir_.path();
        chosen.tab = ExtractionTab::manual;
        chosen.intervalUnit = IntervalUnit::frames;
        chosen.intervalSeconds = 0.25;
        chosen.intervalFrames = 12;
        chosen.inOutPoints = {60.0, 150.0};
        chosen.overlay = {true, OverlayPosition::topLeft, 0.061};
        chosen.numbering = {false, {QStringLiteral("Ausflug, {counter} – \"{date}\""), 10, 6}};
        chosen.exportFormat = ExportFormat::webp;
        chosen.exportQuality = 0.4;
        chosen.exportLossless = true;
        chosen.exportEffort = 0.95;
        chosen.exportBitDepth = 16;
        chosen.sceneCuts = {.sensitivity = 0.35, .minimumShotSeconds = 2.0};
        chosen.sharpestNearby = true;
        chosen.skipSimilar = true;
        {
            ExportSettingsModel settings(file());
            settings.setOutputFolder(chosen.outputFolder);
            settings.setTab(chosen.tab);
            settings.setIntervalUnit(chosen.intervalUnit);
            settings.setIntervalSeconds(chosen.intervalSeconds);
            settings.setIntervalFrames(chosen.intervalFrames);
            settings.setInPoint(chosen.inOutPoints.inPoint);
            settings.setOutPoint(chosen.inOutPoints.outPoint);
            settings.setOverlay(chosen.overlay);
            settings.setNumbering(chosen.numbering);
            settings.setExportFormat(chosen.exportFormat);
            settings.setExportQuality(chosen.exportQuality);
            settings.setExportLossless(chosen.exportLossless);
            settings.setExportEffort(chosen.exportEffort);
            settings.setExportBitDepth(chosen.exportBitDepth);
            settings.setSceneCuts(chosen.sceneCuts);
            settings.setSharpestNearby(chosen.sharpestNearby);
            settings.setSkipSimilar(chosen.skipSimilar);
        }
        // The model's destruction above must have saved everything, so a fresh store loads exactly
        // what was chosen.
        QVERIFY(SettingsStore(file()).load() == chosen);

        ExportSettingsModel restarted(file());
        QCOMPARE(restarted.numbering().templater.pattern, chosen.numbering.templater.pattern);
        QCOMPARE(restarted.overlay().position, OverlayPosition::topLeft);
        QCOMPARE(restarted.exportFormat(), ExportFormat::webp);
        QCOMPARE(restarted.outputFolder(), dir_.path());
    }

    void outOfRangeValuesComeBackAsDefaults() {
        {
            ExportSettingsModel settings(file());
            settings.setNumbering({true, {QString(), 0, 0}});
            settings.setIntervalFrames(0);
            // The model keeps out-of-range values in memory; only a later load replaces them.
            QCOMPARE(settings.numbering().templater.startIndex, 0); // not clamped on assignment
        }
        // The empty pattern, start 0, padding 0 and zero frames all read back as the defaults
        // {name}_{timecode}, 1, 4 and 60.
        ExportSettingsModel restarted(file());
        QCOMPARE(restarted.numbering().templater.pattern, QStringLiteral("{name}_{timecode}"));
        QCOMPARE(restarted.numbering().templater.startIndex, 1);
        QCOMPARE(restarted.numbering().templater.zeroPadding, 4);
        QCOMPARE(restarted.intervalFrames(), 60);
    }

    void deletedFolderIsNotRestored() {
        QTemporaryDir folder;
        {
            ExportSettingsModel settings(file());
            settings.setOutputFolder(folder.path());
        }
        // The folder is removed after being stored, so the restarted model must find its path
        // missing and leave the folder empty.
        QVERIFY(folder.remove());
        ExportSettingsModel restarted(file());
        QVERIFY(restarted.outputFolder().isEmpty());
    }

    // Another instance changed a key of a group while this one ran: writing the group with one
    // change of this instance's keeps the other's key, and keys apart from the group too.
    void anotherInstancesChangesSurvive() {
        const QString path = file();
        {
            // The first store's destruction saves the baseline before mine loads it.
            SettingsStore first(path);
            first.writeOverlay({false, OverlayPosition::bottomLeft, 0.035});
            first.writeExportQuality(0.85);
        }
        SettingsStore mine(path);
        const ExportSettings atLaunch = mine.load();

        const InstanceRun other = runAnotherInstance(path, "move-overlay");
        QCOMPARE(other.exitCode, 0);
        QVERIFY(readAll(path).contains("overlay.position=topRight"));

        OverlaySettings overlay = atLaunch.overlay;
        overlay.enabled = true;
        // Mine's overlay still has bottomLeft from its launch, and only enabled differs from it.
        // The saved file must nonetheless keep the other instance's topRight and also carry mine's
        // new quality.
        mine.writeOverlay(overlay);
        mine.writeExportQuality(0.5);
        QTRY_VERIFY(readAll(path).contains("exportQuality=0.5"));
        const QByteArray saved = readAll(path);
        QVERIFY2(saved.contains("overlay.enabled=true"), saved.constData());
        QVERIFY2(saved.contains("overlay.position=topRight"), saved.constData());
        QVERIFY2(saved.contains("overlay.fontPercent=0.035"), saved.constData());
        // problem() reports a failed save, and none is expected here.
        QVERIFY(!mine.problem());
    }

    // A save that cannot be finished (here the file may not grow past 1 KiB: a full disk)
    // leaves the old file as it was, leaves no temporary or lock behind, and says so: whether
    // the old file is too large to copy, or the new one is cut short as it is written.
    void failedSaveLeavesTheOldFileWhole_data() {
        // A 3000-character pattern makes the old file larger than the 1 KiB limit, so copying it
        // fails; with 700 the old file fits, and the rewrite fails part way.
        QTest::addColumn<int>("patternLength");
        QTest::addColumn<QByteArray>("save");
        QTest::newRow("old file over the limit") << 3000 << QByteArray("save-on-a-full-disk");
        QTest::newRow("new file over the limit") << 700 << QByteArray("save-on-a-full-disk");
        QTest::newRow("appearance") << 3000 << QByteArray("appearance-on-a-full-disk");
    }

    void failedSaveLeavesTheOldFileWhole() {
        QFETCH(int, patternLength);
        QFETCH(QByteArray, save);
        QTemporaryDir configHome;
        // The file sits in kestrel-frames under configHome, which is the layout the appearance row
        // needs for settingsFilePath() to match.
        const QString path = configHome.filePath(QStringLiteral("kestrel-frames/settings.ini"));
        {
            SettingsStore first(path);
            first.writeNumbering({true, {QString(patternLength, QLatin1Char('x')), 1, 4}});
        }
        const QByteArray before = readAll(path);
        // Confirms the pattern really made the file as large as the row intends.
        QVERIFY(before.size() > patternLength);

        const InstanceRun other = runAnotherInstance(path, save.constData());
        QCOMPARE(other.exitCode, 0);
        // The child's standard error must name the file after an opening curly quote, as the store
        // reports the failed save.
        QVERIFY2(other.err.contains(QStringLiteral("cannot be saved to \u201C") + path),
                 qPrintable(other.err));
        QCOMPARE(readAll(path), before);
        // Only the settings file may remain: no lock, no temporary, no copy.
        QCOMPARE(filesBeside(path), QStringList{QFileInfo(path).fileName()});
    }

    // A process that died while saving leaves its lock and a partial temporary: the file reads
    // as it was, and the next save goes through.
    void saveAfterACrashMidSave() {
        const QString path = file();
        {
            SettingsStore first(path);
            first.writeIntervalFrames(24);
        }
        const QByteArray before = readAll(path);
        const InstanceRun crashed = runAnotherInstance(path, "die-while-saving");
        // The child died by SIGKILL, so its lock was never released.
        QVERIFY(crashed.killed);
        QVERIFY(QFile::exists(path + QStringLiteral(".lock")));
        QCOMPARE(readAll(path), before);

        SettingsStore next(path);
        QCOMPARE(next.load().intervalFrames, 24);
        // This save must get past the stale lock, and the partial temporary must not replace the
        // stored intervalFrames=24.
        next.writeTab(ExtractionTab::manual);
        QTRY_VERIFY(readAll(path).contains("tab=manual"));
        QVERIFY(readAll(path).contains("intervalFrames=24"));
        QVERIFY(!next.problem());
    }

    void defaultFileFollowsXdgConfigHome() {
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/tmp/kf-config");
        QCOMPARE(SettingsStore::defaultFilePath(),
                 QStringLiteral("/tmp/kf-config/kestrel-frames/settings.ini"));
        // A relative XDG_CONFIG_HOME is ignored and gives the same ~/.config path as an unset one.
        qputenv("XDG_CONFIG_HOME", "relative/ignored");
        QCOMPARE(SettingsStore::defaultFilePath(),
                 QDir::homePath() + QStringLiteral("/.config/kestrel-frames/settings.ini"));
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(SettingsStore::defaultFilePath(),
                 QDir::homePath() + QStringLiteral("/.config/kestrel-frames/settings.ini"));
        // Puts back the variable saved at the start so later tests see the same environment.
        qputenv("XDG_CONFIG_HOME", saved);
    }
};

int main(int argc, char** argv) {
    // Four arguments with the marker first (program, marker, path, action) select the child mode,
    // which runs one action under a QCoreApplication and exits without running any test.
    if (argc == 4 && qstrcmp(argv[1], kAnotherInstance) == 0) {
        QCoreApplication app(argc, argv);
        return actAsAnotherInstance(QString::fromLocal8Bit(argv[2]),
                                    QString::fromLocal8Bit(argv[3]));
    }
    QGuiApplication app(argc, argv);
    SettingsStoreTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settingsstore.moc"
