/*
 * Drives the thumbnail strip with mouse, keys, wheel and pinch, and checks the seeks, captures,
 * zoom, painted colours and bars that follow. Most tests use StripUnderTest, which puts a
 * StripModel over a made-up video fed by a fake thumbnail producer and a hand-driven clock. Its
 * SeekCoalescer only records each seek and keeps its completion, so the test decides when seeks
 * finish. Tests advance the clock to let a render go out, deliver chosen pictures into its
 * batches, and grab the viewport to read pixel colours. The last tests swap the fakes for the real
 * renderer and player, the left pane or the whole app.
 */
#include "extraction/TimeLabels.h"
#include "media/FilePaths.h"
#include "media/Player.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/widgets/LeftPaneView.h"
#include "strip/CellImageChoice.h"
#include "strip/SeekCoalescer.h"
#include "strip/StripModel.h"
#include "strip/StripNavigation.h"
#include "strip/widgets/PinchZoom.h"
#include "strip/widgets/StripTransportBar.h"
#include "strip/widgets/StripZoomBar.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"
#include "support/Fixtures.h"
#include "support/StripFakes.h"
#include "support/ViewModelHarness.h"
#include "ui/AppPalette.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace kf;
using namespace std::chrono_literals;
using test::kTimeout;

namespace {

class LightScheme : public ColorSchemeSource {
public:
    // Always reports the light scheme.
    std::optional<ColorScheme> colorScheme() override { return ColorScheme::light; }
};

// Gives the strip the view model's player and captures, as the left pane does.
void wire(ThumbnailStripView& view, ExtractionViewModel& vm) {
    view.setPlayer(vm.video().player());
    // Seeds the strip with the captures already made. The two connections then keep it in step
    // both ways: new manual times reach the view, and its capture requests add manual times.
    view.setCapturedTimes(vm.captures().manualTimes());
    QObject::connect(&vm.captures(), &CapturedTimes::manualTimesChanged, &view,
                     &ThumbnailStripView::setCapturedTimes);
    QObject::connect(&view, &ThumbnailStripView::captureRequested, &vm.captures(),
                     &CapturedTimes::addManualTime);
}

// A strip over a long (made-up) video whose thumbnails and seeks the test hands out by hand;
// the view model holds a real, headless player of a short clip.
struct StripUnderTest {
    // Holds the view model with its player; no clip is loaded when the path is empty.
    test::ModelUnderTest vmHarness;
    // Keeps every batch the model asks for, with its times, width bucket and stream, so tests hand
    // pictures in by hand.
    std::shared_ptr<test::FakeThumbnailProducer> producer =
        std::make_shared<test::FakeThumbnailProducer>();
    // Time moves only when a test calls advance, which is how tests let a render go out or pass
    // the cache version's throttle.
    std::shared_ptr<test::ManualStripClock> clock = std::make_shared<test::ManualStripClock>();
    std::unique_ptr<StripModel> model;
    QList<MediaTime> seeks;
    // Completions still to be called, in the order their seeks were asked for; complete() takes
    // them first in, first out.
    std::vector<std::function<void(bool)>> completions;
    QWidget window;
    QLineEdit* field = new QLineEdit;
    ThumbnailStripView* view = nullptr;

    explicit StripUnderTest(const QString& clip, double duration = 600) {
        if (!clip.isEmpty())
            QVERIFY(vmHarness.load(clip));
        // The model covers `duration` seconds of a made-up video, whatever the clip's own length.
        model =
            std::make_unique<StripModel>(duration, 30.0f, StripModel::Services{producer, clock});
        // Nothing really seeks here: the time is recorded and the completion kept, so a seek stays
        // in flight until the test calls complete().
        auto* seeker = new SeekCoalescer(
            [this](Player*, MediaTime time, std::function<void(bool)> completion) {
                seeks << time;
                completions.push_back(std::move(completion));
            });
        view = new ThumbnailStripView(*model, seeker);
        wire(*view, vm());
        auto* column = new QVBoxLayout(&window);
        column->addWidget(view, 1);
        // The line edit gives tests a widget other than the grid to move focus to.
        column->addWidget(field);
        window.resize(500, 460);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus starts on the grid so that key clicks reach the strip.
        view->focusStrip();
    }
    ~StripUnderTest() {
        // The view is deleted first because it refers to *model, which is released next, before
        // the window that holds the view is destroyed.
        delete view;
        model.reset();
    }

    ExtractionViewModel& vm() { return *vmHarness.vm; }
    ThumbnailGrid& grid() { return view->grid(); }
    MediaTime cellTime(qint64 index) const {
        // Cell `index` is at index / density seconds on a timescale of 600; with a density of 1.5,
        // cell 3 is at 2 s.
        return MediaTime::fromSeconds(double(index) / model->density(), 600);
    }
    void complete(bool finished = true) {
        // Only valid while a seek is outstanding, since it takes the oldest completion from the
        // front.
        auto completion = std::move(completions.front());
        completions.erase(completions.begin());
        completion(finished);
    }
    QPoint centreOf(qint64 index) { return grid().cellRect(index).center().toPoint(); }
    void wheel(QWidget& target, QPoint angle, QPoint pixels, Qt::KeyboardModifiers modifiers) {
        const QPointF at(target.width() / 2.0, target.height() / 2.0);
        // QWheelEvent takes the pixel delta before the angle delta; a mouse notch is an angle of
        // 120 with no pixels.
        QWheelEvent event(at, target.mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &event);
    }
};

void pinch(QWidget& target, Qt::NativeGestureType type, double value) {
    const QPointF at(5, 5);
    // A two-point native gesture at (5, 5) of the target, with `value` as the gesture's amount.
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at,
                              target.mapToGlobal(at), target.mapToGlobal(at), value, {}, 0);
    QApplication::sendEvent(&target, &event);
}

// The picture cell `index` shows once its own thumbnail is in.
std::optional<Thumbnail> ownThumbnail(StripModel& model, qint64 index) {
    const CellImage choice =
        chooseCellImage(model.cache(), model.geometry().sampleTime(index), model.widthBucket(), {});
    // Only a picture from the cell's own width bucket counts, so a faded keyframe picture or one
    // from another bucket gives nullopt.
    if (choice.source != CellImageSource::ownBucket)
        return std::nullopt;
    return choice.thumbnail;
}

QMenu* viewMenu(QMenuBar& bar) {
    // Titles are compared with their '&' mnemonic marks removed, so "&View" matches.
    for (QAction* action : bar.actions())
        if (action->menu() && action->menu()->title().remove('&') == QStringLiteral("View"))
            return action->menu();
    return nullptr;
}

} // namespace

class TestThumbnailStrip : public QObject {
    Q_OBJECT
private:
    QString clip_;

private Q_SLOTS:
    void initTestCase() {
        clip_ = test::indexedClip(QStringLiteral("strip-30fps.mp4"));
        // An empty path means the clip could not be made, which stops every test here.
        QVERIFY(!clip_.isEmpty());
    }

    void layoutAndFirstRender() {
        StripUnderTest s(clip_);
        // Bars above and below the grid.
        QVERIFY(s.view->transportBar().geometry().bottom() < s.grid().geometry().top());
        QVERIFY(s.view->zoomBar().geometry().top() > s.grid().geometry().bottom());
        // 500 wide less the scroll bar and margins: as many 60-point columns as fit.
        const int available = s.grid().viewport()->width();
        // The grid holds as many 60-wide columns as fit its viewport, and at least 5 at this
        // window size.
        QCOMPARE(s.view->cellsPerRow(), StripGridMetrics::columnsFor(available, 60));
        QVERIFY(s.view->cellsPerRow() >= 5);
        // The first measurement set the visible range and started a render of it.
        const TimeRange range = s.model->visibleTimeRange();
        // The visible range, in seconds, starts at the top of the strip and ends before the 600 s
        // end.
        QCOMPARE(range.lower, 0.0);
        QVERIFY(range.upper > 0 && range.upper < 600);
        // Moving the clock lets the first render go out to the producer.
        s.clock->advance(100ms);
        QTRY_VERIFY(!s.producer->batches.empty());
        QCOMPARE(s.producer->batches.back().times.front(), MediaTime::zero());
        // The batch starts at time zero and asks for pictures 60 wide, the column width.
        QCOMPARE(s.producer->batches.back().widthBucket, 60);
        QCOMPARE(s.view->transportBar().spacingLabel().text(),
                 QStringLiteral("every 20 fr \u00b7 660ms"));
        QCOMPARE(s.view->activeIndex(), 0);
    }

    // Held arrow keys: each repeat moves one cell on from where the last asked the player to
    // go, while only one seek is in flight.
    void stepsCountFromThePendingSeek() {
        StripUnderTest s(clip_);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&s.grid(), Qt::Key_Right);
        // Three Rights while the first seek is in flight send only that seek, to cell 1, and the
        // coalescer keeps cell 3 as the time to ask for next.
        QCOMPARE(s.seeks, QList<MediaTime>{s.cellTime(1)});
        QCOMPARE(s.view->seekCoalescer().pendingTime(s.vm().video().player()), s.cellTime(3));
        // Completing the first seek sends the pending one, so two seeks have gone out, the second
        // to cell 3.
        s.complete();
        QCOMPARE(s.seeks.size(), 2);
        QCOMPARE(s.seeks.last(), s.cellTime(3));
        // Left counts from cell 3 and gives cell 2.
        QTest::keyClick(&s.grid(), Qt::Key_Left);
        s.complete();
        QCOMPARE(s.seeks.last(), s.cellTime(2));
        // A row down and a page down, from the pending cell.
        QTest::keyClick(&s.grid(), Qt::Key_Down);
        QTest::keyClick(&s.grid(), Qt::Key_PageDown);
        s.complete();
        // Down adds a row and Page Down a page, both counted from cell 2; with 6 per row and a
        // page of 5 rows, that is 2 + 6 + 30 = 38.
        const qint64 expected = 2 + s.view->cellsPerRow() + s.view->pageSize();
        QCOMPARE(s.seeks.last(), s.cellTime(expected));
        // The page is the whole rows of the visible height.
        QCOMPARE(s.view->pageSize(),
                 qint64(s.grid().viewport()->height() / 34.75) * s.view->cellsPerRow());
        // Home and End go to the ends.
        QTest::keyClick(&s.grid(), Qt::Key_End);
        s.complete();
        // End goes to the last cell, thumbnailCount - 1, and Home to time zero.
        QCOMPARE(s.seeks.last(), s.cellTime(s.model->thumbnailCount() - 1));
        QTest::keyClick(&s.grid(), Qt::Key_Home);
        s.complete();
        QCOMPARE(s.seeks.last(), MediaTime::zero());
    }

    void jumpsAndCapturesFromTheKeyboard() {
        // A 25-second strip, so Alt+Right seeks to its end at 25 s, and Shift+Left back to zero.
        StripUnderTest s(clip_, 25);
        QTest::keyClick(&s.grid(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(s.seeks.last(), MediaTime::fromSeconds(25));
        s.complete();
        QTest::keyClick(&s.grid(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(s.seeks.last(), MediaTime::zero());
        // Q captures the frame the player shows.
        QTest::keyClick(&s.grid(), Qt::Key_Q);
        // Seeks here are only recorded, so the player has not moved and Q captures its current
        // time.
        QCOMPARE(s.vm().captures().manualTimes(),
                 std::vector<MediaTime>{s.vm().video().player()->currentTime()});
    }

    void menuKeysPassThroughTheStrip() {
        StripUnderTest s(clip_);
        QAction reset(QStringLiteral("Reset Zoom"));
        reset.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
        s.window.addAction(&reset);
        QSignalSpy triggered(&reset, &QAction::triggered);
        s.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        s.view->focusStrip();

        // Equal and Shift+Plus each zoom in by 0.5, from 1 to 2.
        QTest::keyClick(&s.grid(), Qt::Key_Equal);
        QTest::keyClick(&s.grid(), Qt::Key_Plus, Qt::ShiftModifier);
        QCOMPARE(s.model->zoomLevel(), 2.0);
        // Ctrl+0 belongs to the window's action: it fires once and the strip leaves its zoom at 2.
        QTest::keyClick(&s.grid(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(s.model->zoomLevel(), 2.0);
        QTest::keyClick(&s.grid(), Qt::Key_Minus);
        QCOMPARE(s.model->zoomLevel(), 1.5);
        // A plain 0 resets the zoom to 1.
        QTest::keyClick(&s.grid(), Qt::Key_0);
        QCOMPARE(s.model->zoomLevel(), 1.0);
        // An arrow with Ctrl is neither a step nor a scroll.
        QTest::keyClick(&s.grid(), Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(s.seeks.isEmpty());
        QCOMPARE(s.grid().verticalScrollBar()->value(), 0);
    }

    // What is clicked is what the player shows and what is captured: the thumbnail's own frame.
    void clickSeeksAndCtrlClickCapturesTheThumbnailsFrame() {
        StripUnderTest s(clip_);
        s.clock->advance(100ms);
        QTRY_VERIFY(!s.producer->batches.empty());
        const auto& batch = s.producer->batches.back();
        QVERIFY(batch.stream);
        // The fifth time asked for is cell 4's. Its picture is delivered with a frame time 0.1 s
        // later, so a seek to the picture can be told apart from one to the cell.
        const MediaTime cell = batch.times.at(4);
        QCOMPARE(cell, s.cellTime(4));
        const MediaTime frame = MediaTime::fromSeconds(cell.seconds() + 0.1, 600);
        batch.stream->deliver(cell, {test::FakeThumbnailProducer::bitmap(120, 68), frame});
        QTRY_VERIFY(s.model->cacheVersion() > 0);

        // The click seeks to the picture's frame time, not to the cell's time.
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, {}, s.centreOf(4));
        QCOMPARE(s.seeks, QList<MediaTime>{frame});
        QVERIFY(s.grid().hasFocus());
        // A cell without a picture stands for its own time.
        s.field->setFocus();
        // Focus was moved to the field first, so the check below shows that a click gives it back
        // to the grid. Completing the first seek lets this click's seek go out at once.
        s.complete();
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, {}, s.centreOf(5));
        QCOMPARE(s.seeks.last(), s.cellTime(5));
        QVERIFY(s.grid().hasFocus());
        // The gap between two cells is no cell.
        const QRectF four = s.grid().cellRect(4);
        // One pixel right of cell 4 falls in the gap, so no seek is added.
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, {},
                          QPoint(int(four.right()) + 1, int(four.center().y())));
        QCOMPARE(s.seeks.size(), 2);

        // Ctrl+click captures the picture's frame time without seeking; a second Ctrl+click on the
        // same cell adds no second capture.
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, Qt::ControlModifier, s.centreOf(4));
        QCOMPARE(s.vm().captures().manualTimes(), std::vector<MediaTime>{frame});
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, Qt::ControlModifier, s.centreOf(4));
        QCOMPARE(s.vm().captures().manualTimes().size(), std::size_t(1));
        QCOMPARE(s.seeks.size(), 2);

        // The captured cell carries the accent dot in its top-right corner, its neighbour none.
        const QImage shot = s.grid().viewport()->grab().toImage();
        const QColor accent = AppPalette::matching(s.grid().palette()).appAccent;
        const QRectF marked = s.grid().cellRect(4);
        // The sampled point lies inside cell 4's top-right corner, where the dot is painted on the
        // grabbed viewport.
        const QPoint dot(int(marked.right() - 3 - 3.5), int(marked.top() + 3 + 3.5));
        QCOMPARE(shot.pixelColor(dot).rgb(), accent.rgb());
        const QRectF plain = s.grid().cellRect(3);
        QVERIFY(shot.pixelColor(QPoint(int(plain.right() - 6.5), int(plain.top() + 6.5))).rgb() !=
                accent.rgb());
    }

    // A keyframe picture fills cells that have nothing yet, faded, and stands only for the look:
    // a click still means the cell's own time. The cell's own thumbnail then shows in full.
    void standInsShowFadedAndMeanTheirCellsTime() {
        StripUnderTest s(clip_);
        s.clock->advance(100ms);
        QTRY_VERIFY(!s.producer->batches.empty());
        // Works on the newest batch, which covers the cells now on screen.
        const std::size_t batch = s.producer->batches.size() - 1;
        const std::vector<MediaTime> times = s.producer->batches[batch].times;
        QVERIFY(s.producer->batches[batch].stream);
        const QImage picture = test::FakeThumbnailProducer::bitmap();
        // Only a coarse keyframe picture, at 0.9 s, is handed in; no cell has its own thumbnail
        // yet.
        s.producer->batches[batch].stream->deliverCoarse(
            {picture, MediaTime::fromSeconds(0.9, 600)});
        QTRY_VERIFY(s.model->cacheVersion() > 0);
        const auto colourAt = [&](qint64 cell) {
            return s.grid().viewport()->grab().toImage().pixelColor(s.centreOf(cell));
        };
        const QColor full = picture.pixelColor(0, 0);
        const QColor well = AppPalette::matching(s.grid().palette()).wellBackground;
        // Cell 2 shows that picture faded, neither its full colour nor the empty well's
        // background.
        const QColor faded = colourAt(2);
        QVERIFY2(faded != full && faded != well, qPrintable(faded.name()));
        QTest::mouseClick(s.grid().viewport(), Qt::LeftButton, {}, s.centreOf(2));
        QCOMPARE(s.seeks, QList<MediaTime>{s.cellTime(2)});

        const auto index = std::find(times.begin(), times.end(), s.cellTime(2));
        QVERIFY(index != times.end());
        s.clock->advance(200ms); // past the throttle of the cache version
        // Handing in cell 2's own thumbnail at its place in the batch brings that cell to full
        // colour, while cell 3 stays faded.
        s.producer->deliver(batch, std::size_t(index - times.begin()));
        QTRY_COMPARE(colourAt(2), full);
        QCOMPARE(colourAt(3), faded);
    }

    // Cells outside the in and out points fade towards the strip's background, in either scheme;
    // the cell nearest to a point stays clear.
    void cellsOutsideTheInAndOutPointsAreShaded_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void cellsOutsideTheInAndOutPointsAreShaded() {
        QFETCH(bool, dark);
        const ColorScheme scheme = dark ? ColorScheme::dark : ColorScheme::light;
        StripUnderTest s(clip_);
        const AppPalette colours = AppPalette::forScheme(scheme);
        s.grid().setPalette(colours.toQPalette(scheme));
        s.clock->advance(100ms);
        QTRY_VERIFY(!s.producer->batches.empty());
        const std::size_t batch = s.producer->batches.size() - 1;
        const std::vector<MediaTime> times = s.producer->batches[batch].times;
        // Every cell from 1 to 7 gets its own thumbnail, so each shows the full colour before any
        // points are set.
        for (qint64 cell = 1; cell <= 7; ++cell) {
            const auto at = std::find(times.begin(), times.end(), s.cellTime(cell));
            QVERIFY(at != times.end());
            s.producer->deliver(batch, std::size_t(at - times.begin()));
        }
        const QColor full = test::FakeThumbnailProducer::bitmap().pixelColor(0, 0);
        const auto colourAt = [&](qint64 cell) {
            return s.grid().viewport()->grab().toImage().pixelColor(s.centreOf(cell));
        };
        // Cell 7 is the last delivered; waiting for it covers the others.
        QTRY_COMPARE(colourAt(7), full);

        // In a little after cell 3 (still its nearest), out exactly at cell 5.
        s.view->setInOutPoints({s.cellTime(3).seconds() + 0.2, s.cellTime(5).seconds()});
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
        };
        // A shaded cell must be within half the RGB distance from the full colour to the raised
        // panel background, so it has moved more than halfway towards the background.
        const double fullToBackground = distance(full, colours.panelRaised);
        for (qint64 cell = 1; cell <= 7; ++cell) {
            const QColor shown = colourAt(cell);
            if (cell >= 3 && cell <= 5) {
                QVERIFY2(shown == full, qPrintable(QString::number(cell)));
            } else {
                QVERIFY2(distance(shown, colours.panelRaised) < fullToBackground / 2,
                         qPrintable(QStringLiteral("%1: %2").arg(cell).arg(shown.name())));
            }
        }
        // Back to the whole video: nothing shaded.
        s.view->setInOutPoints({});
        // With the range cleared, both the first and last cells show in full again.
        QCOMPARE(colourAt(1), full);
        QCOMPARE(colourAt(7), full);
    }

    void ctrlWheelZoomsAnywhereInTheWindow() {
        StripUnderTest s(clip_);
        // One notch counts as a scroll of 10, worth 0.3 of zoom.
        s.wheel(*s.grid().viewport(), {0, 120}, {}, Qt::ControlModifier);
        QCOMPARE(s.model->zoomLevel(), 1.3);
        s.wheel(*s.field, {0, 120}, {}, Qt::ControlModifier);
        // The same notch over the line edit, outside the grid, still zooms, to 1.6.
        QCOMPARE(s.model->zoomLevel(), 1.6);
        // A touchpad's pixels count as they are.
        s.wheel(*s.grid().viewport(), {0, 30}, {0, -10}, Qt::ControlModifier);
        // The pixel delta counts instead of the angle of 30: -10 takes 0.3 off, back to 1.3, and
        // the grid does not scroll.
        QCOMPARE(s.model->zoomLevel(), 1.3);
        QCOMPARE(s.grid().verticalScrollBar()->value(), 0);

        // Without Ctrl the wheel scrolls, and the scroll phase starts and ends.
        QSignalSpy scrolling(s.model.get(), &StripModel::isScrollingChanged);
        s.wheel(*s.grid().viewport(), {0, -120}, {}, Qt::NoModifier);
        QCOMPARE(s.model->zoomLevel(), 1.3);
        // Without Ctrl the notch scrolls the grid and leaves the zoom alone.
        QVERIFY(s.grid().verticalScrollBar()->value() > 0);
        QVERIFY(s.model->isScrolling());
        QTRY_VERIFY(!s.model->isScrolling());
        // Two changes: scrolling turns on with the wheel, then off again once the scroll phase
        // ends by itself.
        QCOMPARE(scrolling.count(), 2);
        // The range that became visible went to the model.
        QVERIFY(s.model->visibleTimeRange().lower > 0);
    }

    void zoomKeepsTheActiveCellInPlace() {
        StripUnderTest s(clip_);
        Player& player = *s.vm().video().player();
        bool done = false;
        // A real seek on the view model's player; the callback sets done when it finishes.
        player.seek(MediaTime::fromSeconds(3), [&](bool) { done = true; });
        QTRY_VERIFY(done);
        QTRY_COMPARE(s.view->activeIndex(),
                     StripNavigation::cellIndexAt(player.currentTime(), s.model->thumbnailCount(),
                                                  600, s.model->density()));
        const double before = s.grid().cellRect(s.view->activeIndex()).center().y();
        // After zooming to 6, the active index must still match the player's time, and its cell
        // must stay where it was unless the top of the strip stops it.
        s.model->setZoom(6);
        const qint64 active = s.view->activeIndex();
        QCOMPARE(active,
                 StripNavigation::cellIndexAt(player.currentTime(), s.model->thumbnailCount(), 600,
                                              s.model->density()));
        const QRectF cell = s.grid().cellRect(active);
        // Where it was, as far as the top of the strip and the cell's own size allow.
        QVERIFY2(std::abs(cell.center().y() - before) <= 1 || cell.top() < 1 ||
                     s.grid().verticalScrollBar()->value() == 0,
                 qPrintable(QStringLiteral("%1 then %2").arg(before).arg(cell.center().y())));
        // Whatever happens, the active cell stays wholly inside the viewport.
        QVERIFY(cell.top() >= 0 && cell.bottom() <= s.grid().viewport()->height());
        QCOMPARE(s.view->transportBar().spacingLabel().text(),
                 QStringLiteral("every 2 fr \u00b7 82ms"));
    }

    void aSeekFarAwayBringsItsCellIntoView() {
        StripUnderTest s(clip_);
        s.model->setZoom(12); // a cell per frame: 3.5 s is far down the strip
        Player& player = *s.vm().video().player();
        player.seek(MediaTime::fromSeconds(3.5));
        // At a cell per frame, 3.5 s × 30 = 105, which is the active cell.
        QTRY_COMPARE(s.view->activeIndex(), 105);
        QTRY_VERIFY(s.grid().cellRect(105).top() >= 0 &&
                    s.grid().cellRect(105).bottom() <= s.grid().viewport()->height());
        // The transport shows where the player is.
        QCOMPARE(s.view->transportBar().frameLabel().text(), QStringLiteral("frame 105"));
        // 3.5 s is 3 whole seconds and 15 frames at 30 per second.
        QCOMPARE(s.view->transportBar().timecodeLabel().text(), QStringLiteral("00:00:03:15"));
    }

    void transportBar() {
        // An hour at 30 per second is 3600 × 30 = 108000 frames, so the frame label is wide enough
        // for the last number from the start.
        StripUnderTest s(clip_, 3600);
        StripTransportBar& bar = s.view->transportBar();
        // Room for the last frame's number from the start.
        QVERIFY(bar.frameLabel().minimumWidth() >=
                bar.frameLabel().fontMetrics().horizontalAdvance(QStringLiteral("frame 108000")));
        QCOMPARE(bar.playPauseButton().focusPolicy(), Qt::NoFocus);
        QVERIFY(bar.playPauseButton().toolTip().startsWith(QStringLiteral("Play/Pause (Space)")));
        // Space plays, the button pauses, both leave the keyboard with the strip.
        QTest::keyClick(&s.grid(), Qt::Key_Space);
        QTRY_VERIFY(s.vm().video().player()->isPlaying());
        // Focus is moved to the field first, so the check below shows that the button hands it
        // back to the grid.
        s.field->setFocus();
        bar.playPauseButton().click();
        QTRY_VERIFY(!s.vm().video().player()->isPlaying());
        QVERIFY(s.grid().hasFocus());
        // L shuttles forward at 1×, then 2×, which the bar shows; J turns back; K pauses.
        QTest::keyClick(&s.grid(), Qt::Key_L);
        QCOMPARE(s.vm().video().player()->rate(), 1.0);
        // The rate label stays hidden at 1×, shows 2× after a second L and −1× after J, and hides
        // again when K pauses at rate 0.
        QVERIFY(bar.rateLabel().isHidden());
        QTest::keyClick(&s.grid(), Qt::Key_L);
        QCOMPARE(bar.rateLabel().text(), QStringLiteral("2\u00d7"));
        QVERIFY(!bar.rateLabel().isHidden());
        QTest::keyClick(&s.grid(), Qt::Key_J);
        QCOMPARE(bar.rateLabel().text(), QStringLiteral("\u22121\u00d7"));
        QTest::keyClick(&s.grid(), Qt::Key_K);
        QCOMPARE(s.vm().video().player()->rate(), 0.0);
        QVERIFY(bar.rateLabel().isHidden());
    }

    void zoomBar() {
        StripUnderTest s(clip_);
        StripZoomBar& bar = s.view->zoomBar();
        s.field->setFocus();
        // Each button step is 0.5, and each click hands focus back to the grid.
        bar.zoomInButton().click();
        QCOMPARE(s.model->zoomLevel(), 1.5);
        QVERIFY(s.grid().hasFocus());
        bar.zoomOutButton().click();
        QCOMPARE(s.model->zoomLevel(), 1.0);
        // The slider counts a hundred per unit of zoom: 850 gives 8.5, and a zoom of 3 moves it to
        // 300.
        bar.slider().setValue(850);
        QCOMPARE(s.model->zoomLevel(), 8.5);
        s.model->setZoom(3);
        QCOMPARE(bar.slider().value(), 300);
        bar.resetButton().click();
        QCOMPARE(s.model->zoomLevel(), 1.0);
        QCOMPARE(bar.resetButton().toolTip(), QStringLiteral("Reset zoom (Ctrl+0)"));
    }

    void pinchMagnifies() {
        StripUnderTest s(clip_);
        // PinchZoom watches the whole window, so a pinch over the line edit counts as much as one
        // over the grid.
        PinchZoom pinchZoom(s.window);
        pinchZoom.setModel(s.model.get());
        QSignalSpy magnifying(s.model.get(), &StripModel::isMagnifyingChanged);
        pinch(*s.field, Qt::BeginNativeGesture, 0);
        pinch(*s.field, Qt::ZoomNativeGesture, 0.5);
        QVERIFY(s.model->isMagnifying());
        QCOMPARE(s.model->zoomLevel(), 1.5);
        pinch(*s.grid().viewport(), Qt::ZoomNativeGesture, 0.5);
        QCOMPARE(s.model->zoomLevel(), 2.0);
        pinch(*s.field, Qt::EndNativeGesture, 0);
        QVERIFY(!s.model->isMagnifying());
        // Exactly two changes: magnifying turned on during the gesture and off at its end.
        QCOMPARE(magnifying.count(), 2);
        // The next pinch scales from where the last one ended.
        pinch(*s.field, Qt::ZoomNativeGesture, -0.25);
        QCOMPARE(s.model->zoomLevel(), 1.5);
        pinch(*s.field, Qt::EndNativeGesture, 0);
        // Outside the area nothing happens.
        QLineEdit elsewhere;
        // A widget outside the watched window is ignored, and magnifying stays off.
        pinch(elsewhere, Qt::ZoomNativeGesture, 1);
        QCOMPARE(s.model->zoomLevel(), 1.5);
        QVERIFY(!s.model->isMagnifying());
    }

    // With the real renderer and player: the thumbnail is the frame nearest to its cell's time,
    // the player shows that very frame when it is clicked, and a Ctrl+click captures it.
    void clickShowsTheThumbnailsFrameInThePlayer() {
        test::ModelUnderTest harness;
        QVERIFY(harness.load(clip_));
        ExtractionViewModel& vm = *harness.vm;
        // A real model built from the loaded video's file and metadata, so thumbnails come from
        // the real renderer.
        StripModel model(toFilesystemPath(vm.video().sourceURL()), *vm.video().metadata());
        QWidget window;
        auto* view = new ThumbnailStripView(model);
        wire(*view, vm);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(view);
        window.resize(500, 460);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const qint64 cell = 5;
        // The same time as StripUnderTest::cellTime: index / density seconds on a timescale of
        // 600.
        const MediaTime cellTime = MediaTime::fromSeconds(double(cell) / model.density(), 600);
        CellImage choice;
        // Polls until the real renderer has produced cell 5's own thumbnail.
        QTRY_VERIFY_WITH_TIMEOUT(
            (choice = chooseCellImage(model.cache(), cellTime, model.widthBucket(), {})).source ==
                CellImageSource::ownBucket,
            kTimeout);
        const int shown = test::frameIndexOf(choice.thumbnail->image);
        // The picture is the frame nearest the cell's time, seconds × 30 rounded, and its frame
        // time names that same frame.
        QCOMPARE(shown, int(std::lround(cellTime.seconds() * 30)));
        QCOMPARE(int(frameIndex(choice.thumbnail->frameTime, 30).frame), shown);

        Player& player = *vm.video().player();
        QTest::mouseClick(view->grid().viewport(), Qt::LeftButton, {},
                          view->grid().cellRect(cell).center().toPoint());
        // The player, really seeking now, lands on that same frame, and the active cell follows
        // its time.
        QTRY_COMPARE_WITH_TIMEOUT(int(frameIndex(player.currentTime(), 30).frame), shown, kTimeout);
        QTRY_COMPARE(view->activeIndex(),
                     StripNavigation::cellIndexAt(player.currentTime(), model.thumbnailCount(),
                                                  model.duration(), model.density()));

        QTest::mouseClick(view->grid().viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->grid().cellRect(cell).center().toPoint());
        // Ctrl+click captures the thumbnail's frame time, not the cell's.
        QCOMPARE(vm.captures().manualTimes(), std::vector<MediaTime>{choice.thumbnail->frameTime});
        delete view;
    }

    // Two videos of the same size, length and rate are still two videos, and a file opened again
    // may have changed: every load starts a strip of its own, with that video's pictures.
    void everyLoadStartsItsOwnStrip() {
        test::IndexedClip twin; // the strip's clip with a red lower half
        twin.extraFilters = {QStringLiteral("drawbox=x=0:y=ih/2:w=iw:h=ih/2:color=red:t=fill")};
        const QString twinClip = test::indexedClip(QStringLiteral("strip-30fps-red.mp4"), twin);
        QVERIFY(!twinClip.isEmpty());
        test::ModelUnderTest harness;
        QWidget window;
        auto* pane = new LeftPaneView(harness.vm->video(), harness.vm->captures(),
                                      harness.vm->settings(), harness.vm->shots());
        (new QVBoxLayout(&window))->addWidget(pane);
        window.resize(700, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waits for cell 1's own thumbnail from the pane's current model and reports whether its
        // lower quarter is strongly red. An empty result means no picture came in time.
        const auto lowerHalfIsRed = [&] {
            std::optional<Thumbnail> cell;
            if (!QTest::qWaitFor(
                    [&] { return (cell = ownThumbnail(*pane->stripModel(), 1)).has_value(); },
                    kTimeout))
                return std::optional<bool>();
            const QImage& image = cell->image;
            const QColor lower = image.pixelColor(image.width() / 2, image.height() * 3 / 4);
            return std::optional(lower.red() > 180 && lower.green() < 80);
        };

        QVERIFY(harness.load(clip_));
        QCOMPARE(lowerHalfIsRed(), std::optional(false));
        // A QPointer turns null once its StripModel is deleted, so each load is shown to replace
        // the model before it.
        const QPointer<StripModel> first = pane->stripModel();
        QVERIFY(harness.load(twinClip));
        QVERIFY(!first);
        // The new strip is wired to the player of the video just loaded.
        QCOMPARE(pane->stripView()->player(), harness.vm->video().player());
        QCOMPARE(lowerHalfIsRed(), std::optional(true));
        // The same file again.
        const QPointer<StripModel> second = pane->stripModel();
        // Loading the very same file again still replaces the model.
        QVERIFY(harness.load(twinClip));
        QVERIFY(!second);
        QVERIFY(pane->stripModel());
        QCOMPARE(lowerHalfIsRed(), std::optional(true));
    }

    void menuZoomFollowsTheStrip() {
        KestrelApp app(std::make_unique<LightScheme>());
        AppMenus& menus = app.menus();
        QMenu* view = viewMenu(*app.window().menuBar());
        QVERIFY(view);
        for (QAction* action :
             {&menus.zoomInAction(), &menus.zoomOutAction(), &menus.resetZoomAction()}) {
            QVERIFY(view->actions().contains(action));
            // In a new app with no video, the three zoom actions sit in the View menu, all
            // disabled.
            QVERIFY(!action->isEnabled());
        }
        // Zoom in answers to Ctrl+= as well as Ctrl++.
        QCOMPARE(menus.zoomInAction().shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                      QKeySequence(Qt::CTRL | Qt::Key_Plus)}));

        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip_);
        QVERIFY(loaded.wait(kTimeout));
        auto* pane = app.window().findChild<LeftPaneView*>();
        QVERIFY(pane && pane->stripModel() && pane->stripView());
        QVERIFY(pane->stripArea().isAncestorOf(pane->stripView()));
        QVERIFY(menus.zoomInAction().isEnabled());
        QVERIFY(menus.resetZoomAction().isEnabled());
        // Menu zoom steps by 0.5, like the strip's own keys: up to 2, down to 1.5, reset to 1.
        menus.zoomInAction().trigger();
        menus.zoomInAction().trigger();
        QCOMPARE(pane->stripModel()->zoomLevel(), 2.0);
        menus.zoomOutAction().trigger();
        QCOMPARE(pane->stripModel()->zoomLevel(), 1.5);
        menus.resetZoomAction().trigger();
        QCOMPARE(pane->stripModel()->zoomLevel(), 1.0);

        // Unloading drops the strip model and disables all three zoom actions again.
        app.viewModel().video().unloadVideo();
        QVERIFY(!pane->stripModel());
        QVERIFY(!menus.zoomInAction().isEnabled());
        QVERIFY(!menus.zoomOutAction().isEnabled());
        QVERIFY(!menus.resetZoomAction().isEnabled());
    }
};

QTEST_MAIN(TestThumbnailStrip)
#include "tst_thumbnailstrip.moc"
