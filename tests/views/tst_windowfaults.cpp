// The whole window under faults: a settings file it cannot use, an output folder setting that
// names a file, and an export interrupted by unloading, by another video or by quitting.

#include "app/AppSettings.h"
#include "app/ColorSchemeSource.h"
#include "extraction/ExportManifest.h"
#include "settings/widgets/ExportFooter.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "support/DecodedImage.h"
#include "support/Fixtures.h"
#include "ui/ElidedLabel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

using namespace kf;

namespace {

constexpr int kTimeout = 60'000;

using Prepare = std::function<bool(const QString& configHome)>;

QString settingsPathIn(const QString& configHome) {
    return configHome + QStringLiteral("/kestrel-frames/settings.ini");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Only plain files: opening a pipe would wait for a writer.
QByteArray readAll(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The desktop's colour scheme never asked over D-Bus.
class LightDesktop : public ColorSchemeSource {
public:
    std::optional<ColorScheme> colorScheme() override { return ColorScheme::light; }
};

// The window with its settings under `configHome`, as the program has them under
// $XDG_CONFIG_HOME.
struct Window {
    explicit Window(const QString& configHome) : savedHome(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        app = std::make_unique<KestrelApp>(std::make_unique<LightDesktop>(), std::nullopt);
        app->window().show();
    }
    ~Window() {
        app.reset();
        qputenv("XDG_CONFIG_HOME", savedHome);
    }
    ExtractionViewModel& vm() const { return app->viewModel(); }
    QString shownStatus() const {
        const auto* footer = app->window().findChild<ExportFooter*>();
        return footer && footer->status().isVisible() ? footer->status().text() : QString();
    }

    QByteArray savedHome;
    std::unique_ptr<KestrelApp> app;
};

QString clip(const QString& name, int width) {
    test::IndexedClip options;
    options.seconds = 6;
    options.width = width;
    options.height = width * 3 / 4;
    return test::indexedClip(name, options);
}

// Every file in `folder` is a whole picture of `size`, and nothing else is there: no temporary,
// hidden or not.
void verifyOnlyWholeStills(const QString& folder, const QSize& size) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QLatin1String(ExportManifest::fileName));
    for (const QString& name : names) {
        QVERIFY2(name.endsWith(QStringLiteral(".png")) && !name.startsWith(QLatin1Char('.')),
                 qPrintable(name));
        const test::DecodedImage decoded = test::decodeImageFile(folder + QLatin1Char('/') + name);
        QVERIFY2(decoded.image.size() == size, qPrintable(name));
        QVERIFY2(test::frameIndexOf(decoded.image) >= 0, qPrintable(name));
    }
}

} // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!clip(QStringLiteral("faults-a.mp4"), 320).isEmpty());
        QVERIFY(!clip(QStringLiteral("faults-b.mp4"), 160).isEmpty());
    }

    // Whatever holds the settings' place, the window opens with defaults (or what could be
    // read) and says what is wrong; changing a setting keeps working for the session and never
    // replaces what is there.
    void unusableSettingsFile_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keptForTheSession");

        QTest::newRow("empty") << Prepare([](const QString& home) {
            return writeFile(settingsPathIn(home), {});
        }) << QString() << false;
        QTest::newRow("garbage") << Prepare([](const QString& home) {
            QByteArray garbage("\x01\xff\xfe[[[\nfoo\n[General\nexportFormat=JPG\n");
            garbage.prepend('\0');
            return writeFile(settingsPathIn(home), garbage);
        }) << QStringLiteral("could not be read and start from their defaults")
                                 << false;
        QTest::newRow("folder") << Prepare([](const QString& home) {
            return QDir().mkpath(settingsPathIn(home));
        }) << QStringLiteral("is not a readable file")
                                << true;
        QTest::newRow("pipe") << Prepare([](const QString& home) {
            const QString path = settingsPathIn(home);
            return QDir().mkpath(QFileInfo(path).absolutePath()) &&
                   ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        }) << QStringLiteral("is not a readable file")
                              << true;
        QTest::newRow("its folder is a file") << Prepare([](const QString& home) {
            return writeFile(home + QStringLiteral("/kestrel-frames"), "not a folder");
        }) << QStringLiteral("cannot be saved to")
                                              << true;
    }

    void unusableSettingsFile() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, message);
        QFETCH(bool, keptForTheSession);
        QTemporaryDir home;
        QVERIFY(prepare(home.path()));
        const QString path = settingsPathIn(home.path());
        const QByteArray before = readAll(path);
        const QFileInfo kind(path);

        Window window(home.path());
        ExtractionViewModel& vm = window.vm();
        QCOMPARE(vm.settings().tab(), ExtractionTab::interval);
        QCOMPARE(vm.settings().intervalSeconds(), 2.0);
        const bool garbage = QString::fromUtf8(QTest::currentDataTag()) == "garbage";
        // What could be read of a damaged file is kept.
        QCOMPARE(vm.settings().exportFormat(), garbage ? ExportFormat::jpeg : ExportFormat::png);

        vm.settings().setTab(ExtractionTab::manual);
        vm.settings().setExportQuality(0.4);
        QCOMPARE(vm.settings().tab(), ExtractionTab::manual);
        if (message.isEmpty()) {
            QVERIFY2(window.shownStatus().isEmpty(), qPrintable(window.shownStatus()));
        } else {
            QTRY_VERIFY2(window.shownStatus().contains(message), qPrintable(window.shownStatus()));
            QVERIFY(vm.exportControl().statusMessage().contains(settingsPathIn(home.path())));
        }

        if (garbage) {
            QCOMPARE(readAll(path + QStringLiteral(".damaged")), before);
            QTRY_VERIFY(readAll(path).contains("tab=manual"));
        }
        if (keptForTheSession) {
            // Nothing replaced what was there.
            QCOMPARE(QFileInfo(path).isDir(), kind.isDir());
            QCOMPARE(QFileInfo(path).isFile(), kind.isFile());
            QCOMPARE(readAll(home.path() + QStringLiteral("/kestrel-frames")).isEmpty(),
                     !QFileInfo(home.path() + QStringLiteral("/kestrel-frames")).isFile());
        }
    }

    void outputFolderSettingThatIsAFile() {
        QTemporaryDir home;
        const QString notAFolder = home.filePath(QStringLiteral("stills"));
        QVERIFY(writeFile(notAFolder, "a file where the folder was"));
        QVERIFY(writeFile(settingsPathIn(home.path()),
                          "[General]\noutputFolderPath=" + notAFolder.toUtf8() + "\n"));
        Window window(home.path());
        window.app->openVideo(clip(QStringLiteral("faults-a.mp4"), 320));
        QTRY_VERIFY_WITH_TIMEOUT(window.vm().video().metadata().has_value(), kTimeout);
        QVERIFY(window.vm().settings().outputFolder().isEmpty());
        QVERIFY(!window.vm().exportControl().canExport());
        QCOMPARE(readAll(notAFolder), QByteArray("a file where the folder was"));
    }

    // An export interrupted by the person: what it wrote stays whole, nothing half-written is
    // left in sight, and the run ends with a clear line (or, on quitting, with the window).
    void interruptedExport_data() {
        QTest::addColumn<QString>("interruption");
        QTest::newRow("unload") << QStringLiteral("unload");
        QTest::newRow("open another video") << QStringLiteral("open");
        QTest::newRow("quit") << QStringLiteral("quit");
    }

    void interruptedExport() {
        QFETCH(QString, interruption);
        QTemporaryDir home;
        QTemporaryDir out;
        auto window = std::make_unique<Window>(home.path());
        ExtractionViewModel& vm = window->vm();
        window->app->openVideo(clip(QStringLiteral("faults-a.mp4"), 320));
        QTRY_VERIFY_WITH_TIMEOUT(vm.video().metadata().has_value(), kTimeout);
        vm.settings().setOutputFolder(out.path());
        vm.settings().setIntervalSeconds(0.1);
        QVERIFY(vm.exportControl().canExport());

        vm.exportControl().startExport();
        QTRY_VERIFY_WITH_TIMEOUT(vm.exportControl().progress() &&
                                     vm.exportControl().progress()->completed >= 2,
                                 kTimeout);

        if (interruption == QLatin1String("unload")) {
            vm.video().unloadVideo();
            // How many were written depends on the machine; that it says so does not.
            QTRY_VERIFY_WITH_TIMEOUT(vm.exportControl().statusMessage().startsWith(QStringLiteral(
                                         "Unloading the video cancelled the export \u2014 wrote ")),
                                     kTimeout);
            QCOMPARE(window->shownStatus(), vm.exportControl().statusMessage());
        } else if (interruption == QLatin1String("open")) {
            window->app->openVideo(clip(QStringLiteral("faults-b.mp4"), 160));
            QTRY_VERIFY_WITH_TIMEOUT(!vm.exportControl().isRunning() && vm.video().metadata() &&
                                         vm.video().metadata()->width == 160,
                                     kTimeout);
            // The run keeps its own video to the end. When the other video arrived while it ran,
            // its result names its video; when it arrived later, the new video's status starts
            // empty. Which comes first depends on the machine.
            const QString status = vm.exportControl().statusMessage();
            QVERIFY2(status.isEmpty() ||
                         status == QStringLiteral("faults-a.mp4: Done \u2014 wrote 61 PNGs"),
                     qPrintable(status));
            QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 61);
        } else {
            window.reset();
        }
        verifyOnlyWholeStills(out.path(), QSize(320, 240));
        QVERIFY(!QDir(out.path()).isEmpty());
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "tst_windowfaults.moc"
