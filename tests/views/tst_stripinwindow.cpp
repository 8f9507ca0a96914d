// The frame strip inside a window of both panes, on a real clip, the way a person uses it: what
// is Ctrl+clicked is what Ctrl+Return exports, and a held arrow key lands the player on the cell
// the last repeat asked for. On a display with OpenGL (the X11 run) the player draws its
// picture and the test reads the frame index off it; offscreen the player is headless.
#include "extraction/TimeLabels.h"
#include "media/Player.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "media/widgets/PlayerView.h"
#include "settings/widgets/RightPaneView.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/LeftPaneView.h"
#include "state/widgets/OverlayPreview.h"
#include "strip/CellImageChoice.h"
#include "strip/SeekCoalescer.h"
#include "strip/StripModel.h"
#include "strip/StripNavigation.h"
#include "strip/widgets/StripTransportBar.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "support/TwoPanes.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;
using test::kPlayerTimeout;

namespace {

bool pictureIsDrawn() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Both panes over one view model, as the main window lays them out, active so that keys reach
// them.
struct TwoPaneWindow : test::TwoPanes {
    TwoPaneWindow() : TwoPanes(!pictureIsDrawn()) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    Player& player() { return *vm->video().player(); }
    ThumbnailStripView& strip() { return *left->stripView(); }
    ThumbnailGrid& grid() { return strip().grid(); }
    StripModel& model() { return *left->stripModel(); }
    qint64 cellOf(MediaTime time) {
        return StripNavigation::cellIndexAt(time, model().thumbnailCount(), model().duration(),
                                            model().density());
    }
    // The frame index the player's picture shows, or −1. The picture keeps the clip's 4:3
    // inside the widget, with black bars beside or above it.
    int shownFrame() {
        auto* video = left->findChild<PlayerVideoWidget*>();
        if (!video)
            return -1;
        const QImage widget = video->grabFramebuffer();
        const QSize picture = QSize(4, 3).scaled(widget.size(), Qt::KeepAspectRatio);
        return test::frameIndexOf(
            widget.copy(QRect(QPoint((widget.width() - picture.width()) / 2,
                                     (widget.height() - picture.height()) / 2),
                              picture)));
    }
};

} // namespace

class TestStripInWindow : public QObject {
    Q_OBJECT
private:
    QString clip_;

private Q_SLOTS:
    void initTestCase() {
        test::IndexedClip recipe;
        recipe.seconds = 12;
        clip_ = test::indexedClip(QStringLiteral("strip-window-30fps.mp4"), recipe);
        QVERIFY(!clip_.isEmpty());
    }

    // The player shows, and the exported file holds, the very picture of the thumbnail that was
    // clicked and Ctrl+clicked, not merely a frame near the cell's time.
    void clickShowsAndCtrlClickThenCtrlReturnExportsThatFrame() {
        TwoPaneWindow w;
        QVERIFY(w.load(clip_));
        QTemporaryDir output;
        w.vm->settings().setOutputFolder(output.path());
        w.vm->settings().setTab(ExtractionTab::manual);

        const qint64 cell = 7;
        const MediaTime cellTime = w.model().geometry().sampleTime(cell);
        CellImage choice;
        QTRY_VERIFY_WITH_TIMEOUT(
            (choice = chooseCellImage(w.model().cache(), cellTime, w.model().widthBucket(), {}))
                    .source == CellImageSource::ownBucket,
            kPlayerTimeout);
        const int thumbnailFrame = test::frameIndexOf(choice.thumbnail->image);
        QVERIFY(thumbnailFrame >= 0);

        const QPoint centre = w.grid().cellRect(cell).center().toPoint();
        QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
        QCOMPARE(w.vm->captures().manualTimes(),
                 std::vector<MediaTime>{choice.thumbnail->frameTime});
        // A click shows that very frame in the player, and on its picture.
        QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE_WITH_TIMEOUT(int(frameIndex(w.player().currentTime(), 30).frame),
                                  thumbnailFrame, kPlayerTimeout);
        if (pictureIsDrawn())
            QTRY_COMPARE_WITH_TIMEOUT(w.shownFrame(), thumbnailFrame, kPlayerTimeout);
        QVERIFY(w.vm->exportControl().canExport());
        QVERIFY(w.grid().hasFocus());

        // The strip passes Ctrl+Return on to the window's export.
        QSignalSpy written(&w.vm->exportControl(), &ExportControl::lastExportedURLsChanged);
        QTest::keyClick(&w.grid(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() && !w.vm->exportControl().isRunning(),
                                 kPlayerTimeout);
        const QStringList files = w.vm->exportControl().lastExportedURLs();
        QCOMPARE(files.size(), 1);
        QCOMPARE(QDir(output.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(test::frameIndexOf(QImage(files.front())), thumbnailFrame);
    }

    // Paused, with the keys on the player, arrows step frame by frame: after every step the
    // strip's position, the capture bar's timecode and the preview's label all name the frame on
    // screen. (With a picture, a step plays a frame and pauses, and the position it reached
    // while playing must still be reported.)
    void readoutsFollowEveryStep() {
        TwoPaneWindow w;
        QVERIFY(w.load(clip_));
        QVERIFY(test::seekAndWait(w.player(), MediaTime(10, 30)));
        w.left->playerView().setFocus();
        int frame = 10;
        const QList<int> steps{1, 1, 1, 1, -1, -1, 1, -1, 1, 1};
        for (const int step : steps) {
            QTest::keyClick(&w.left->playerView(), step > 0 ? Qt::Key_Right : Qt::Key_Left);
            frame += step;
            QTRY_COMPARE_WITH_TIMEOUT(int(frameIndex(w.player().currentTime(), 30).frame), frame,
                                      kPlayerTimeout);
            const MediaTime shown = w.player().currentTime();
            const QString timecode = timecodeLabel(shown, 30);
            QTRY_COMPARE(w.strip().transportBar().frameLabel().text(),
                         QStringLiteral("frame %1").arg(frame));
            QCOMPARE(w.strip().transportBar().timecodeLabel().text(), timecode);
            const auto readouts = w.left->findChildren<QLabel*>(QStringLiteral("timecodeReadout"));
            QVERIFY(!readouts.isEmpty());
            for (const QLabel* readout : readouts)
                QCOMPARE(readout->text(), timecode);
            QCOMPARE(w.left->overlayPreview().text(), secondsLabel(shown));
            if (pictureIsDrawn())
                QTRY_COMPARE_WITH_TIMEOUT(w.shownFrame(), frame, kPlayerTimeout);
        }
        QVERIFY(!w.player().isPlaying());
    }

    // Auto-repeat of a held arrow: each repeat asks one cell on from the last, while seeks lag
    // behind; the player ends on the last cell asked for, and so does its picture.
    void heldArrowKeyLandsOnTheLastAskedCell_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("startCell");
        QTest::addColumn<int>("cellsPerRepeat");
        QTest::newRow("right, a cell per frame") << 12.0 << int(Qt::Key_Right) << 30 << 1;
        QTest::newRow("left, zoom 1") << 1.0 << int(Qt::Key_Left) << 16 << -1;
        QTest::newRow("down, a row per repeat") << 12.0 << int(Qt::Key_Down) << 10 << 0;
    }

    void heldArrowKeyLandsOnTheLastAskedCell() {
        QFETCH(double, zoom);
        QFETCH(int, key);
        QFETCH(int, startCell);
        QFETCH(int, cellsPerRepeat);
        TwoPaneWindow w;
        QVERIFY(w.load(clip_));
        w.model().setZoom(zoom);
        const qint64 perRepeat = cellsPerRepeat != 0 ? cellsPerRepeat : w.strip().cellsPerRow();
        QVERIFY(test::seekAndWait(w.player(), w.model().geometry().sampleTime(startCell)));
        QCOMPARE(w.cellOf(w.player().currentTime()), qint64(startCell));
        w.strip().focusStrip();

        const auto press = [&](bool autoRepeat) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(&w.grid(), &down);
            QVERIFY(down.isAccepted());
        };
        const auto releaseRepeat = [&] {
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&w.grid(), &up);
        };
        // The first press, then repeats in bursts, with seeks completing in between.
        press(false);
        int presses = 1;
        const MediaTime before = w.player().currentTime();
        for (int burst = 0; burst < 3; ++burst) {
            for (int i = 0; i < 4; ++i) {
                releaseRepeat();
                press(true);
                ++presses;
            }
            const MediaTime shown = w.player().currentTime();
            QTRY_VERIFY_WITH_TIMEOUT(w.player().currentTime() != shown || burst > 0,
                                     kPlayerTimeout);
        }
        QVERIFY(w.player().currentTime() != before);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&w.grid(), &up);

        const qint64 expected = startCell + presses * perRepeat;
        const auto asked = w.strip().seekCoalescer().pendingTime(&w.player());
        QVERIFY(asked);
        QCOMPARE(w.cellOf(*asked), expected);
        QTRY_VERIFY_WITH_TIMEOUT(!w.strip().seekCoalescer().pendingTime(&w.player()),
                                 kPlayerTimeout);
        QCOMPARE(w.cellOf(w.player().currentTime()), expected);
        QTRY_COMPARE_WITH_TIMEOUT(w.strip().activeIndex(), expected, kPlayerTimeout);
        if (pictureIsDrawn()) {
            const int frame = int(frameIndex(w.player().currentTime(), 30).frame);
            QTRY_COMPARE_WITH_TIMEOUT(w.shownFrame(), frame, kPlayerTimeout);
        }
    }
};

QTEST_MAIN(TestStripInWindow)
#include "tst_stripinwindow.moc"
