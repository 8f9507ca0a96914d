/*
 * Tests what happens when files are dropped on the main window, using drag events built and sent
 * by hand. Each test builds its own Shell and first clears the stored settings in init(). Dropping
 * a folder sets and stores the output folder. Of several videos, only the first is loaded. A file
 * that is not a video shows the load-error notice and a status message. Drags that carry no local
 * files are refused. A drop still reaches the window when it lands on a text field inside it. A
 * highlight covers the content area while a drag hovers and goes away on leave or drop.
 */
#include "app/AppSettings.h"
#include "shell/ContentView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/LoadErrorNotice.h"
#include "state/widgets/VideoDropModifier.h"
#include "support/DropFixtures.h"
#include "support/PlayerWaits.h"
#include "ui/PaneLabel.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace kf;

namespace {

// The longest wait, in milliseconds, for a video load to finish.
constexpr int kTimeout = 20'000;

class FixedScheme : public ColorSchemeSource {
public:
    std::optional<ColorScheme> colorScheme() override { return ColorScheme::dark; }
};

// Bundles a fresh app with a fixed dark scheme and gives short access to its view model and
// window.
struct Shell {
    KestrelApp app{std::make_unique<FixedScheme>()};
    ExtractionViewModel& vm() { return app.viewModel(); }
    MainWindow& window() { return app.window(); }
};

QMimeData* filesData(const QStringList& paths) {
    // Returns a new QMimeData that the caller owns; the callers hold it in a unique_ptr.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// One event of a drag over `target`; true when the target took it.
bool sendDrag(QWidget& target, QEvent::Type type, const QMimeData& data) {
    // Every event is placed at the target's centre and asks for a copy action with the left button
    // held.
    const QPoint centre = target.rect().center();
    if (type == QEvent::DragEnter) {
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        return enter.isAccepted();
    }
    if (type == QEvent::DragMove) {
        QDragMoveEvent move(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        return move.isAccepted();
    }
    // Any type other than enter or move is sent as a drop.
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// A whole drag: enter, move, then the drop. False as soon as one step is refused.
bool dragAndDrop(QWidget& target, const QStringList& paths) {
    const std::unique_ptr<QMimeData> data(filesData(paths));
    // The && stops at the first refusal, so a refused enter sends no move and no drop.
    return sendDrag(target, QEvent::DragEnter, *data) &&
           sendDrag(target, QEvent::DragMove, *data) && sendDrag(target, QEvent::Drop, *data);
}

} // namespace

class TestVideoDrop : public QObject {
    Q_OBJECT
private:
    test::DropFixtures files_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(files_.make()); }

    // Clears the stored settings so an output folder written by an earlier test cannot satisfy a
    // later one.
    void init() { openSettings()->clear(); }

    void folderBecomesTheOutputFolder() {
        Shell shell;
        QVERIFY(dragAndDrop(shell.window(), {files_.folder}));
        QCOMPARE(shell.vm().settings().outputFolder(), files_.folder);
        // QTRY_COMPARE polls, because the stored setting may be written after the drop returns.
        QTRY_COMPARE(openSettings()->value("outputFolderPath").toString(), files_.folder);
        QVERIFY(shell.vm().video().sourceURL().isEmpty());
        // An empty status message shows that no load was started.
        QVERIFY(shell.vm().exportControl().statusMessage().isEmpty()); // nothing is loading
    }

    void threeVideosLoadTheFirst() {
        Shell shell;
        QSignalSpy loaded(&shell.vm().video(), &LoadedVideo::loadFinished);
        QVERIFY(dragAndDrop(shell.window(), files_.videos));
        QVERIFY(loaded.wait(kTimeout));
        QCOMPARE(shell.vm().video().sourceURL(), files_.videos.first());
        // Time for the others' loads to end, had they been started: as long as nine frames play.
        QVERIFY(test::letPlaybackTimePass(files_.videos.first().toStdString(), MediaTime(9, 30)));
        // Exactly one finished load proves that the second and third videos were never opened.
        QCOMPARE(loaded.size(), 1);
    }

    void videoWithFolder() {
        Shell shell;
        QSignalSpy loaded(&shell.vm().video(), &LoadedVideo::loadFinished);
        // The folder is listed after the video, yet the output folder is already set before the
        // load finishes.
        QVERIFY(dragAndDrop(shell.window(), {files_.videos[1], files_.folder}));
        QCOMPARE(shell.vm().settings().outputFolder(), files_.folder);
        QVERIFY(loaded.wait(kTimeout));
        QCOMPARE(shell.vm().video().sourceURL(), files_.videos[1]);
    }

    // As Open Video says of the same file.
    void otherFilesAreNotVideos() {
        Shell shell;
        // Both files fail, and the notice names the first one, the text file.
        QVERIFY(dragAndDrop(shell.window(), {files_.text, files_.image}));
        QVERIFY(shell.vm().settings().outputFolder().isEmpty());
        QVERIFY(shell.vm().video().sourceURL().isEmpty());
        QVERIFY(shell.vm().video().loadFailure());
        QCOMPARE(shell.vm().video().loadFailure()->path, files_.text);
        auto* notice = shell.window().findChild<LoadErrorNotice*>();
        QVERIFY(notice);
        QCOMPARE(notice->title().text(),
                 QStringLiteral("Could not open ") + QFileInfo(files_.text).fileName());
        QCOMPARE(notice->reason().text(),
                 QStringLiteral("This file is not a video Kestrel Frames can read "
                                "(plain text document)."));
        // The status line repeats the notice's reason after the "Failed to load: " prefix.
        QCOMPARE(shell.vm().exportControl().statusMessage(),
                 QStringLiteral("Failed to load: ") + notice->reason().text());
    }

    void dragsWithoutFilesAreRefused() {
        Shell shell;
        QMimeData text;
        text.setText(QStringLiteral("just words"));
        // A drag of plain text only is refused and leaves the drop unmarked as targeted.
        QVERIFY(!sendDrag(shell.window(), QEvent::DragEnter, text));
        QVERIFY(!shell.app.videoDrop().isTargeted());

        QMimeData web;
        // A remote URL is refused as well: only local files count.
        web.setUrls({QUrl(QStringLiteral("https://example.com/clip.mp4"))});
        QVERIFY(!sendDrag(shell.window(), QEvent::DragEnter, web));
        QVERIFY(!shell.app.videoDrop().isTargeted());
    }

    void theWholeWindowTakesFiles() {
        // A text field takes drops of its own; a dragged file must still reach the window.
        Shell shell;
        auto* field = new QLineEdit;
        shell.window().content().setRightPane(field);
        const std::unique_ptr<QMimeData> data(filesData({files_.folder}));
        // The data also carries plain text, which a line edit would paste on its own; the empty
        // field shows that the window took the drop instead.
        data->setText(files_.folder);
        // No move event is sent here; enter followed by drop is enough.
        QVERIFY(sendDrag(*field, QEvent::DragEnter, *data));
        QVERIFY(sendDrag(*field, QEvent::Drop, *data));
        QCOMPARE(shell.vm().settings().outputFolder(), files_.folder);
        QVERIFY(field->text().isEmpty());
    }

    void highlightWhileHovering() {
        Shell shell;
        shell.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.window()));
        auto* highlight = shell.window().findChild<QWidget*>(QStringLiteral("dropHighlight"));
        QVERIFY(highlight);
        QVERIFY(!highlight->isVisible());

        const std::unique_ptr<QMimeData> data(filesData({files_.image}));
        QVERIFY(sendDrag(shell.window(), QEvent::DragEnter, *data));
        QVERIFY(shell.app.videoDrop().isTargeted());
        QVERIFY(highlight->isVisible());
        // The highlight lies exactly over the content view.
        QCOMPARE(highlight->geometry(), shell.window().content().geometry());

        // Faint accent inside, the accent line on the edge, midway down the side.
        const QImage picture = highlight->grab().toImage();
        // The edge pixel is taken at column zero, halfway down. Only red and blue are compared,
        // each within 40 of the accent; green is not checked.
        const QColor accent = QColor::fromRgbF(0.9f, 0.5f, 0.2f);
        const QColor edge = picture.pixelColor(0, picture.height() / 2);
        QVERIFY2(qAbs(edge.red() - accent.red()) < 40 && qAbs(edge.blue() - accent.blue()) < 40,
                 qPrintable(edge.name()));

        // A leave event clears the targeted state and hides the highlight.
        QDragLeaveEvent leave;
        QApplication::sendEvent(&shell.window(), &leave);
        QVERIFY(!shell.app.videoDrop().isTargeted());
        QVERIFY(!highlight->isVisible());

        QVERIFY(sendDrag(shell.window(), QEvent::DragEnter, *data));
        // A finished drop also clears the targeted state and hides the highlight, just as a leave
        // does.
        QVERIFY(sendDrag(shell.window(), QEvent::Drop, *data));
        QVERIFY(!shell.app.videoDrop().isTargeted());
        QVERIFY(!highlight->isVisible());
    }
};

QTEST_MAIN(TestVideoDrop)
#include "tst_videodrop.moc"
