/*
 * Builds the strip from a transport bar on top, the thumbnail grid stretched in the middle and a
 * zoom bar below, with the grid as focus proxy. Player time flows into the transport bar and a
 * PlaybackFollower, which sets the grid's active cell and asks it to scroll; the grid's projection
 * flows back into the model as the visible time range, and its scroll state into the model's
 * scrolling flag. Keys reach handleKey through the grid's key handler and are mapped by
 * stripKeyAction into zoom, stepping, jumps, shuttle, capture and in/out requests. Seeks go
 * through a SeekCoalescer. An application-wide event filter turns Ctrl+wheel anywhere in the
 * window into zoom.
 */
#include "strip/widgets/ThumbnailStripView.h"

#include "media/Player.h"
#include "strip/PlaybackFollower.h"
#include "strip/SeekCoalescer.h"
#include "strip/Shuttle.h"
#include "strip/StripModel.h"
#include "strip/StripNavigation.h"
#include "strip/widgets/StripTransportBar.h"
#include "strip/widgets/StripZoomBar.h"
#include "strip/widgets/ThumbnailGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kf {

namespace {

constexpr double kWheelZoomPerUnit = 0.03;
constexpr double kWheelUnitsPerNotch = 10;
// One wheel notch is 120 angle units; wheelZoomDelta counts it as 10 units of 0.03 each, so a
// notch changes the zoom level by 0.3.
constexpr double kAngleUnitsPerNotch = 120;

} // namespace

ThumbnailStripView::ThumbnailStripView(StripModel& model, SeekCoalescer* seeker, QWidget* parent)
    : QWidget(parent), model_(model), coalescer_(seeker ? seeker : new SeekCoalescer(this)),
      follower_(new PlaybackFollower(StripClock::system(), this)),
      transport_(new StripTransportBar(model)), grid_(new ThumbnailGrid(model)),
      zoomBar_(new StripZoomBar(model)) {
    setObjectName(QStringLiteral("thumbnailStrip"));
    // A given coalescer is adopted only when nothing else owns it; otherwise the one created above
    // already has this view as parent.
    if (seeker && !seeker->parent())
        seeker->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(transport_);
    column->addWidget(grid_, 1);
    column->addWidget(zoomBar_);
    setFocusProxy(grid_);

    grid_->setKeyHandler(
        [this](const QKeyEvent& event) { return handleKey(event.key(), event.modifiers()); });
    connect(grid_, &ThumbnailGrid::projectionChanged, this, &ThumbnailStripView::acceptProjection);
    connect(grid_, &ThumbnailGrid::cellClicked, this, &ThumbnailStripView::cellClicked);
    connect(grid_, &ThumbnailGrid::scrollingChanged, this, [this](bool scrolling) {
        model_.setIsScrolling(scrolling);
        model_.scheduleRender();
    });
    connect(follower_, &PlaybackFollower::activeIndexChanged, grid_,
            &ThumbnailGrid::setActiveIndex);
    connect(follower_, &PlaybackFollower::scrollRequested, grid_, &ThumbnailGrid::scrollToCell);
    connect(&model_, &StripModel::zoomLevelChanged, this, [this] {
        // The grid finds the playing cell in its old layout before the follower moves it.
        grid_->zoomChanged(follower_->lastTime());
        // The follower is updated only after the grid's relayout, so it gets the new column count.
        updateFollowerGrid();
    });
    connect(transport_, &StripTransportBar::playPauseClicked, this,
            &ThumbnailStripView::togglePlayPause);
    connect(zoomBar_, &StripZoomBar::buttonClicked, this, &ThumbnailStripView::focusStrip);

    updateFollowerGrid();
    // The grid may already hold a projection from its construction; accepting it here lets the
    // model learn its visible range without waiting for a later change.
    if (const auto projection = grid_->projection())
        acceptProjection(*projection);
    // Ctrl+wheel zooms wherever it happens in the window.
    qApp->installEventFilter(this);
}

ThumbnailStripView::~ThumbnailStripView() {
    // Removed so that no wheel event reaches this view once it is being destroyed.
    qApp->removeEventFilter(this);
    coalescer_->reset();
}

void ThumbnailStripView::setPlayer(Player* player) {
    player_ = player;
    coalescer_->reset();
    transport_->setPlayer(player);
    // The follower starts over from the new player's current time, or with no time when the player
    // is cleared.
    follower_->restart(player ? std::optional(player->currentTime()) : std::nullopt);
    playerTime_.observe(player, [this](MediaTime time) {
        transport_->showTime(time);
        follower_->observe(time);
    });
}

void ThumbnailStripView::setCapturedTimes(std::vector<MediaTime> times) {
    grid_->setCapturedTimes(std::move(times));
}

void ThumbnailStripView::setShotStarts(std::vector<MediaTime> starts) {
    grid_->setShotStarts(std::move(starts));
}

void ThumbnailStripView::setInOutPoints(const InOutPoints& points) {
    grid_->setInOutPoints(points);
}

qint64 ThumbnailStripView::activeIndex() const {
    return follower_->activeIndex();
}

int ThumbnailStripView::cellsPerRow() const {
    return grid_->columns();
}

qint64 ThumbnailStripView::pageSize() const {
    // The page is what fits in the viewport's height at the model's cell height, times the columns
    // per row.
    return StripNavigation::pageSize(grid_->scrollViewport().size.height(), model_.cellHeight(),
                                     cellsPerRow());
}

bool ThumbnailStripView::hasStripFocus() const {
    return grid_->hasFocus();
}

void ThumbnailStripView::focusStrip() {
    grid_->setFocus(Qt::OtherFocusReason);
}

void ThumbnailStripView::acceptProjection(const ThumbnailViewport::Projection& projection) {
    visibleRows_ = projection.fullyVisibleRows;
    updateFollowerGrid();
    // The first measurement of a model always starts its rendering.
    if (!measured_ || model_.visibleTimeRange() != projection.timeRange) {
        measured_ = true;
        model_.setVisibleTimeRange(projection.timeRange);
        model_.scheduleRender();
    }
}

void ThumbnailStripView::updateFollowerGrid() {
    // Called on every projection and zoom change so the follower's idea of count, columns and
    // fully visible rows matches the grid's.
    follower_->setGrid({model_.thumbnailCount(), model_.duration(), model_.density(),
                        grid_->columns(), visibleRows_});
}

std::optional<MediaTime> ThumbnailStripView::headingTime() const {
    if (!player_)
        return std::nullopt;
    // A seek still pending wins over the player's current time, so two quick steps build on each
    // other: the second one starts from the first one's target, not from the frame the player has
    // not yet left.
    if (const auto pending = coalescer_->pendingTime(player_))
        return pending;
    return player_->currentTime();
}

void ThumbnailStripView::select(qint64 index) {
    const qint64 count = model_.thumbnailCount();
    // `!(density > 0)` also turns away a NaN density.
    if (count <= 0 || !(model_.density() > 0))
        return;
    // With 120 cells, index 130 becomes 119 and −3 becomes 0.
    index = std::clamp<qint64>(index, 0, count - 1);
    if (player_)
        coalescer_->request(model_.geometry().sampleTime(index), player_);
    follower_->scrollToSelection(index);
}

void ThumbnailStripView::step(qint64 cells) {
    if (cells == 0)
        return;
    // The base is worked out from where playback is heading, falling back on the active index, so
    // `cells` is added to it.
    select(StripNavigation::stepBase(headingTime(), activeIndex(), model_.duration(),
                                     model_.density()) +
           cells);
}

void ThumbnailStripView::jump(double seconds) {
    const auto from = headingTime();
    if (!from)
        return;
    coalescer_->request(StripNavigation::jumpTarget(*from, seconds, model_.duration()), player_);
    focusStrip();
}

void ThumbnailStripView::togglePlayPause() {
    if (!player_)
        return;
    if (player_->isPlaying())
        player_->pause();
    else
        player_->play();
    transport_->showRate();
    focusStrip();
}

void ThumbnailStripView::shuttleForward() {
    if (player_)
        shuttle(Shuttle::forwardRate(player_->rate()));
}

void ThumbnailStripView::shuttleBackward() {
    if (player_)
        shuttle(Shuttle::backwardRate(player_->rate()));
}

void ThumbnailStripView::shuttle(double rate) {
    // Only called from the two shuttle methods above, which have already checked that there is a
    // player.
    const Shuttle::Abilities abilities{player_->canPlayFastForward(), player_->canPlayFastReverse(),
                                       player_->canPlayReverse()};
    // A rate the player cannot play, or a player not yet ready, leaves the rate as it was and
    // beeps.
    if (!player_->isReady() || !Shuttle::canPlay(rate, abilities)) {
        QApplication::beep();
        return;
    }
    player_->setRate(rate);
    transport_->showRate();
    focusStrip();
}

void ThumbnailStripView::pause() {
    if (player_)
        player_->pause();
    transport_->showRate();
    focusStrip();
}

void ThumbnailStripView::captureCurrentFrame() {
    if (player_)
        Q_EMIT captureRequested(player_->currentTime());
}

StripKeyState ThumbnailStripView::keyState() const {
    return {model_.zoomLevel(), model_.zoomStep(), cellsPerRow(), pageSize(),
            model_.thumbnailCount()};
}

bool ThumbnailStripView::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    const auto action = stripKeyAction(key, modifiers, keyState());
    if (!action)
        return false;
    using Kind = StripKeyAction::Kind;
    switch (action->kind) {
    case Kind::setZoom:
        model_.setZoom(action->zoomLevel);
        break;
    case Kind::capture:
        captureCurrentFrame();
        break;
    case Kind::step:
        step(action->cells);
        break;
    case Kind::jump:
        jump(action->seconds);
        break;
    case Kind::select:
        select(action->cell);
        break;
    case Kind::shuttleForward:
        shuttleForward();
        break;
    case Kind::shuttleBackward:
        shuttleBackward();
        break;
    case Kind::pause:
        pause();
        break;
    case Kind::togglePlayPause:
        togglePlayPause();
        break;
    case Kind::setInPoint:
        if (player_)
            Q_EMIT inPointRequested(player_->currentTime().seconds());
        break;
    case Kind::setOutPoint:
        if (player_)
            Q_EMIT outPointRequested(player_->currentTime().seconds());
        break;
    case Kind::clearInPoint:
        Q_EMIT inPointRequested(std::nullopt);
        break;
    case Kind::clearOutPoint:
        Q_EMIT outPointRequested(std::nullopt);
        break;
    }
    // Any mapped key counts as handled, even when its action did nothing for lack of a player.
    return true;
}

void ThumbnailStripView::cellClicked(qint64, MediaTime frameTime, bool capture) {
    // A capture click emits the cell's frame time without moving the player; a plain click seeks
    // to it.
    if (capture)
        Q_EMIT captureRequested(frameTime);
    else if (player_)
        coalescer_->request(frameTime, player_);
    focusStrip();
}

double ThumbnailStripView::wheelZoomDelta(QPoint angleDelta, QPoint pixelDelta) {
    // Pixel deltas from touchpads are used as they are: a pixel y of 5 gives 0.15. Otherwise angle
    // 240 gives 2 notches, 20 units, a delta of 0.6.
    const double units = !pixelDelta.isNull()
                             ? double(pixelDelta.y())
                             : angleDelta.y() / kAngleUnitsPerNotch * kWheelUnitsPerNotch;
    return units * kWheelZoomPerUnit;
}

bool ThumbnailStripView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Only widgets in this view's window and only with Ctrl held; every other wheel event passes
    // through untouched.
    if (!target || target->window() != window() ||
        !wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    const double delta = wheelZoomDelta(wheel->angleDelta(), wheel->pixelDelta());
    // A purely horizontal wheel has a y of 0, so it is not consumed.
    if (delta == 0)
        return false;
    model_.setZoom(model_.zoomLevel() + delta);
    // Consuming the event keeps the widget under the pointer from also scrolling.
    return true;
}

} // namespace kf
