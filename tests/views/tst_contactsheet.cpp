/*
 * Qt Test cases for the contact-sheet dialog. One case opens it from the application menu and lets
 * the real extraction engine build sheets from a generated clip. The other cases build the dialog
 * directly, either with the default engine or with an injected run callable. That callable
 * receives the request, a progress reporter and a stop token, and either returns a
 * ContactSheetOutcome or throws CancelledError. Every case that waits for a run to finish watches
 * the dialog's sheetEnded signal. Its status line, summary and button states are the observable
 * results.
 */
#include "app/AppSettings.h"
#include "extraction/ContactSheet.h"
#include "media/FilePaths.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/ContactSheetDialog.h"
#include "support/Fixtures.h"
#include "support/ModalDialogs.h"
#include "support/ViewModelHarness.h"
#include "ui/PaneLabel.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <mutex>

using namespace kf;
using test::kTimeout;

namespace {

// 4 s at 30 fps, 320 × 240: frame N shows N.
QString clip() {
    return test::indexedClip(QStringLiteral("sheet-window.mp4"), 4);
}

// A video that is never decoded, for cases that only check choices, refusals and file naming.
// pictureEnd is read as seconds, as the 4 s clip below uses 4, so one thumbnail every 0.5 s gives
// 7200 / 0.5 = 14400 thumbnails.
ContactSheetDialog::Video longVideo() {
    return {.path = QStringLiteral("/videos/long.mp4"),
            .pictureEnd = 7200,
            .pictureSize = QSize(1920, 1080)};
}

// Looks for a visible dialog among top-level widgets and returns nullptr when there is none. Tests
// use it both to wait for the dialog to appear and to confirm it has gone.
ContactSheetDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ContactSheetDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// A run that reports some progress, then holds until it is stopped.
ContactSheetOutcome runUntilStopped(const ContactSheetRequest&,
                                    const ContactSheetProgress& progress, std::stop_token stop) {
    // Reports 3 of 10 so a test can wait for the bar to reach 3 with a maximum of 10 before
    // stopping the run.
    progress.progressed(3, 10);
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    // No one notifies and the predicate is always false, so this wait returns only once a stop is
    // requested on the token. The throw after it then ends the run the way a stopped engine run
    // does.
    stopped.wait(lock, stop, [] { return false; });
    throw CancelledError();
}

} // namespace

class ContactSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Empties stored settings so values left over from earlier runs do not change the dialog's
        // defaults.
        openSettings()->clear();
        // The fixture clip is generated on demand, and an empty path means it could not be made.
        QVERIFY(!clip().isEmpty());
    }

    // From the menu, with the engine: the sheet shows the frames it says, and a second sheet
    // beside the first takes a free name instead of replacing it.
    void menuMakesASheetOfTheLoadedVideo() {
        QTemporaryDir out;
        KestrelApp app(nullptr, std::nullopt);
        QAction& item = app.menus().contactSheetAction();
        // The menu item stays disabled until a video has finished loading.
        QTRY_VERIFY(!item.isEnabled());
        // Points output at the temporary folder so the default file name below lands there.
        app.viewModel().settings().setOutputFolder(out.path());
        // The spy is attached before openVideo so a quick loadFinished is not missed.
        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip());
        QVERIFY(loaded.wait(kTimeout));
        QTRY_VERIFY(item.isEnabled());
        app.window().show();

        item.trigger();
        ContactSheetDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog()) != nullptr);
        QCOMPARE(QFileInfo(dialog->file().text()).absoluteFilePath(),
                 QDir(out.path()).filePath(QStringLiteral("sheet-window-sheet.png")));
        // The summary gives the count for the default layout before any choice changes it.
        QVERIFY(dialog->summary().text().startsWith(QStringLiteral("48 thumbnails")));

        // A layout of 4 × 2 gives 8 tiles on an 800 px wide sheet, which is the count the status
        // line must report.
        dialog->columns().setValue(4);
        dialog->rows().setValue(2);
        dialog->sheetWidth().setValue(800);
        QSignalSpy ended(dialog, &ContactSheetDialog::sheetEnded);
        QTest::mouseClick(&dialog->makeButton(), Qt::LeftButton);
        QVERIFY(ended.wait(kTimeout));
        const QString first = QDir(out.path()).filePath(QStringLiteral("sheet-window-sheet.png"));
        QCOMPARE(dialog->status().text(),
                 QStringLiteral("Sheet of 8 thumbnails written to ") + first);
        QVERIFY(dialog->revealButton().isVisible());
        QVERIFY(dialog->makeButton().isEnabled());

        // The sheet's height comes from the same layout helper, so a change in tile spacing does
        // not break the size check.
        const QImage sheet(first);
        const auto layout = ContactSheetLayout::of(800, 4, 2, QSize(320, 240));
        QCOMPARE(sheet.size(), QSize(800, layout.height));
        // Eight shares of 4 s: the first thumbnail is about 0.25 s in, the last about 3.75 s.
        const int firstFrame = test::frameIndexOf(sheet.copy(layout.tileRect(0)).scaled(320, 240));
        const int lastFrame = test::frameIndexOf(sheet.copy(layout.tileRect(7)).scaled(320, 240));
        // At 30 fps, 0.25 s is frame 7.5 and 3.75 s is frame 112.5. A tolerance of 8 frames (about
        // a quarter second) allows for seeking to a nearby frame.
        QVERIFY2(std::abs(firstFrame - 7) <= 8, qPrintable(QString::number(firstFrame)));
        QVERIFY2(std::abs(lastFrame - 112) <= 8, qPrintable(QString::number(lastFrame)));

        // The first sheet's bytes are kept to show later that the second run left that file alone.
        const QByteArray firstBytes = [&] {
            QFile file(first);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Same settings and same target name, so the second run must choose a free name with a
        // "_1" suffix.
        QTest::mouseClick(&dialog->makeButton(), Qt::LeftButton);
        QVERIFY(ended.wait(kTimeout));
        const QString second =
            QDir(out.path()).filePath(QStringLiteral("sheet-window-sheet_1.png"));
        QCOMPARE(dialog->status().text(),
                 QStringLiteral("Sheet of 8 thumbnails written to ") + second);
        QFile kept(first);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), firstBytes);
        // Rejecting must close the dialog, and that is observed when openDialog finds no visible
        // dialog.
        dialog->reject();
        QTRY_VERIFY(openDialog() == nullptr);
    }

    // The stub run writes nothing. It returns a path plus totals, and the dialog must turn those
    // into a status line that reports 2 of 48 failures.
    void revealShowsTheSheet() {
        QTemporaryDir out;
        auto revealer = std::make_shared<test::RecordingRevealer>();
        const QString written = out.filePath(QStringLiteral("made.png"));
        ContactSheetDialog dialog(
            {.path = clip(), .pictureEnd = 4, .pictureSize = QSize(320, 240)}, out.path(), revealer,
            [&](const ContactSheetRequest&, const ContactSheetProgress&, std::stop_token) {
                return ContactSheetOutcome{.written = toFilesystemPath(written),
                                           .frameTimes = {},
                                           .total = 48,
                                           .failed = 2};
            });
        QSignalSpy ended(&dialog, &ContactSheetDialog::sheetEnded);
        // makeSheet is called directly and the dialog is never shown, since only its text and
        // signals are checked.
        dialog.makeSheet();
        QVERIFY(ended.wait(kTimeout));
        QCOMPARE(dialog.status().text(),
                 QStringLiteral("Sheet written to %1; 2 of 48 thumbnails failed").arg(written));
        // With the revealer set to show nothing, the reveal is still recorded for the written
        // file, and the status line must then name the folder.
        revealer->nothingShows = true;
        dialog.revealButton().click();
        QCOMPARE(revealer->calls, QList<QStringList>{{written}});
        QVERIFY(dialog.status().text().contains(out.path()));
    }

    // Choices that describe no sheet say why before anything runs.
    void refusals_data() {
        // The "every" column picks the interval mode, which uses seconds; otherwise the spread
        // mode uses rows. An empty status means the summary refuses and the make button must stay
        // disabled. A non-empty status means the button is enabled and the refusal appears only on
        // clicking.
        QTest::addColumn<bool>("every");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("status");
        // 7200 s at one thumbnail every 0.5 s gives the 14400 in the summary.
        QTest::newRow("too many thumbnails") << true << 0.5 << 8 << "PNG"
                                             << "/tmp/s.png"
                                             << "The sheet would hold 14400 thumbnails"
                                             << "";
        // 300 rows make the sheet too tall for WebP, and only the start of the summary's reason is
        // checked.
        QTest::newRow("too tall for WebP") << false << 0.0 << 300 << "WebP"
                                           << "/tmp/s.webp"
                                           << "The sheet would be"
                                           << "";
        QTest::newRow("no file") << false << 0.0 << 8 << "PNG"
                                 << ""
                                 << "48 thumbnails"
                                 << "Choose the sheet's file.";
        QTest::newRow("folder missing")
            << false << 0.0 << 8 << "PNG"
            << "/no/such/folder/s.png"
            << "48 thumbnails"
            << "The folder “/no/such/folder” does not exist; choose another.";
    }

    void refusals() {
        QFETCH(bool, every);
        QFETCH(double, seconds);
        QFETCH(int, rows);
        QFETCH(QString, format);
        QFETCH(QString, file);
        QFETCH(QString, summary);
        QFETCH(QString, status);
        bool ran = false;
        // Any call to the run sets ran, so the check below proves a refusal never started one.
        ContactSheetDialog dialog(longVideo(), QStringLiteral("/tmp"), nullptr,
                                  [&](const ContactSheetRequest&, const ContactSheetProgress&,
                                      std::stop_token) -> ContactSheetOutcome {
                                      ran = true;
                                      throw CancelledError();
                                  });
        (every ? dialog.everyInterval() : dialog.spreadRows()).setChecked(true);
        if (every)
            dialog.everySeconds().setValue(seconds);
        else
            dialog.rows().setValue(rows);
        dialog.format().setCurrentText(format);
        dialog.file().setText(file);
        // The summary is checked before any click because refusals of the layout show there, ahead
        // of any run.
        QVERIFY2(dialog.summary().text().startsWith(summary), qPrintable(dialog.summary().text()));
        if (status.isEmpty()) {
            QVERIFY(!dialog.makeButton().isEnabled());
        } else {
            QVERIFY(dialog.makeButton().isEnabled());
            dialog.makeSheet();
            QCOMPARE(dialog.status().text(), status);
        }
        QVERIFY(!ran);
        QVERIFY(!dialog.isRunning());
    }

    // The format and the file's extension follow each other; PNG has no quality to set.
    void formatAndExtensionAgree() {
        // No run callable is passed, and nothing is made here.
        ContactSheetDialog dialog(longVideo(), QStringLiteral("/tmp"), nullptr);
        // The default name is the video's stem plus "-sheet", placed in the given folder with the
        // selected format's extension.
        QCOMPARE(dialog.file().text(), QStringLiteral("/tmp/long-sheet.png"));
        QVERIFY(!dialog.quality().isEnabled());
        dialog.format().setCurrentText(QStringLiteral("JPG"));
        QCOMPARE(dialog.file().text(), QStringLiteral("/tmp/long-sheet.jpg"));
        QVERIFY(dialog.quality().isEnabled());
        dialog.file().clear();
        // Typed key by key so the dialog reacts to each edit. Once the name ends in ".webp", the
        // format combo follows it.
        QTest::keyClicks(&dialog.file(), QStringLiteral("/tmp/mine.webp"));
        QCOMPARE(dialog.format().currentText(), QStringLiteral("WebP"));
        QCOMPARE(dialog.request().format, ExportFormat::webp);
        QCOMPARE(dialog.request().file.stem, QStringLiteral("mine"));
        // A name without a format's extension gets the chosen format's.
        dialog.file().setText(QStringLiteral("/tmp/mine.v2"));
        QCOMPARE(dialog.request().file.stem, QStringLiteral("mine.v2"));
        QCOMPARE(dialog.request().file.extension, QStringLiteral("webp"));
    }

    // Progress shows while the run works; Escape stops it, nothing is written, and the dialog
    // stays with the line that says so.
    void escapeStopsTheRun() {
        // Shown so that key presses reach it and its visibility can be checked.
        ContactSheetDialog dialog(longVideo(), QStringLiteral("/tmp"), nullptr, &runUntilStopped);
        dialog.show();
        QSignalSpy ended(&dialog, &ContactSheetDialog::sheetEnded);
        dialog.makeSheet();
        // makeSheet has returned while runUntilStopped is still blocked, so the run happens off
        // this thread and progress arrives later.
        QVERIFY(dialog.isRunning());
        QTRY_COMPARE(dialog.progress().value(), 3);
        QCOMPARE(dialog.progress().maximum(), 10);
        QCOMPARE(dialog.status().text(), QStringLiteral("Making thumbnails… 3 of 10"));
        // Layout controls and the make button are locked while a run is active.
        QVERIFY(!dialog.columns().isEnabled());
        QVERIFY(!dialog.makeButton().isEnabled());

        // During a run, Escape requests a stop instead of closing. The stub then throws
        // CancelledError and sheetEnded follows.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(ended.wait(kTimeout));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.status().text(), QStringLiteral("Cancelled \u2014 no sheet written"));
        QVERIFY(!dialog.revealButton().isVisible());
        QVERIFY(dialog.columns().isEnabled());
        // With no run active, the same key now closes the dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // A dialog closed in the middle of a run stops it and waits for it.
    void closingDuringARunStopsIt() {
        // Held in a unique_ptr so the dialog can be destroyed in the middle of a run.
        auto dialog = std::make_unique<ContactSheetDialog>(longVideo(), QStringLiteral("/tmp"),
                                                           nullptr, &runUntilStopped);
        dialog->makeSheet();
        QTRY_COMPARE(dialog->progress().value(), 3);
        // Destroys the dialog while the stub is blocked. The test can only finish if the dialog's
        // teardown requests the stop that releases it.
        dialog.reset();
    }

    // The default engine is given a file that is not a video.
    void aFileThatIsNoVideoFails() {
        QTemporaryDir out;
        ContactSheetDialog dialog({.path = test::notAVideo(QStringLiteral("sheet-notes.mp4")),
                                   .pictureEnd = 4,
                                   .pictureSize = QSize(320, 240)},
                                  out.path(), nullptr);
        QSignalSpy ended(&dialog, &ContactSheetDialog::sheetEnded);
        dialog.makeSheet();
        QVERIFY(ended.wait(kTimeout));
        // sheetEnded carries a ContactSheetJobResult whose failed flag must be set.
        QVERIFY(ended.constFirst().constFirst().value<ContactSheetJobResult>().failed);
        QVERIFY2(dialog.status().text().startsWith(QStringLiteral("Failed: ")),
                 qPrintable(dialog.status().text()));
        // Nothing may be left in the output folder after the failure, and the make button is free
        // for another try.
        QVERIFY(QDir(out.path()).isEmpty());
        QVERIFY(dialog.makeButton().isEnabled());
    }
};

// Creates the application and runs the private slots as test functions; the moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(ContactSheetTest)
#include "tst_contactsheet.moc"
