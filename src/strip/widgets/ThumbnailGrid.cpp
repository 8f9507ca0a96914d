/*
 * Shows the strip's thumbnails as a vertically scrolling grid laid out by StripGridMetrics from
 * the model's geometry. relayout recomputes columns and scroll range and, given an anchor, scrolls
 * so the anchor time's cell keeps its height on screen; a zoom anchors on the active cell or the
 * visible centre, a resize on the first fully visible row. Every scroll repaints and republishes
 * the projection, and scrolls not set by code mark the grid as scrolling until a quiet interval
 * passes. Painting picks each visible cell's picture through chooseCellImage, remembers cells' own
 * pictures in lastImages_ for use after a zoom, and layers the in/out shade, cut bar, captured dot
 * and active outline on top.
 */
#include "strip/widgets/ThumbnailGrid.h"

#include "strip/CapturedMarks.h"
#include "strip/CellImageChoice.h"
#include "strip/InOutShade.h"
#include "strip/ShotMarks.h"
#include "strip/StripCellTexts.h"
#include "strip/StripModel.h"
#include "strip/widgets/CellPictures.h"
#include "strip/widgets/ThumbnailGridAccessible.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/AppPalette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kf {

namespace {

using M = StripGridMetrics;

constexpr int kSeekScrollMs = 150;
constexpr double kOutlineWidth = 2;
constexpr double kMarkDiameter = 7;
constexpr double kMarkInset = 3;
// A picture of another time than the cell's (a keyframe nearby, the cell's picture before a
// zoom) shows faded until the cell's own arrives.
constexpr double kStandInOpacity = 0.5;
// Alpha of the panel colour laid over cells outside the in/out points.
constexpr double kOutsideShadeAlpha = 0.7;
constexpr double kFocusFrameWidth = 2;
// The cut's mark: an accent bar edged in the strip's background, so that it stands out from
// light and dark pictures alike, in either appearance.
constexpr double kShotMarkWidth = 3;
constexpr double kShotMarkEdge = 1;

} // namespace

ThumbnailGrid::ThumbnailGrid(StripModel& model, QWidget* parent)
    : QAbstractScrollArea(withAccessibleInterface<ThumbnailGrid, ThumbnailGridAccessible>(parent)),
      model_(model), pictures_(new CellPictures(this)), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("thumbnailGrid"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the columns do not change as it comes and goes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Once pictures have been smooth-scaled, a repaint draws them from the cache in place of the
    // coarse ones.
    connect(pictures_, &CellPictures::smoothed, viewport(), qOverload<>(&QWidget::update));

    scrollQuiet_.setSingleShot(true);
    scrollQuiet_.setInterval(scrollQuietMs);
    // The quiet timer ends a scroll only when the slider is not held; releasing it restarts the
    // timer, so the scroll ends a quiet interval after the release.
    connect(&scrollQuiet_, &QTimer::timeout, this, [this] {
        if (!sliderHeld_)
            setScrolling(false);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] {
        sliderHeld_ = true;
        // Grabbing the slider ends any seek animation, so the two do not both move the scroll bar.
        stopAnimation();
        markScrolling();
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        sliderHeld_ = false;
        scrollQuiet_.start();
    });

    animation_->setDuration(kSeekScrollMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    // Animated steps are not instant scrolls, so they mark the grid as scrolling through
    // scrollContentsBy.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        verticalScrollBar()->setValue(int(std::lround(value.toDouble())));
    });

    connect(&model_, &StripModel::cacheVersionChanged, viewport(), qOverload<>(&QWidget::update));
    // Lays out once with no anchor, so the scroll range and projection exist before the first
    // show.
    relayout(std::nullopt);
}

ThumbnailGrid::~ThumbnailGrid() = default;

ThumbnailViewport ThumbnailGrid::scrollViewport() const {
    // The scroll offset is the scroll bar's value, in grid points.
    return {QSizeF(viewport()->size()), double(verticalScrollBar()->value())};
}

void ThumbnailGrid::setActiveIndex(qint64 index) {
    if (index == activeIndex_)
        return;
    activeIndex_ = index;
    viewport()->update();
    // Only a real change repaints and is announced to assistive technology.
    ThumbnailGridAccessible::announceCurrentCell(*this);
}

void ThumbnailGrid::setCapturedTimes(std::vector<MediaTime> times) {
    capturedTimes_ = std::move(times);
    viewport()->update();
    // Captured marks change the cell's spoken name, so that is announced again.
    ThumbnailGridAccessible::announceCurrentCellName(*this);
}

void ThumbnailGrid::setShotStarts(std::vector<MediaTime> starts) {
    if (starts == shotStarts_)
        return;
    shotStarts_ = std::move(starts);
    viewport()->update();
}

void ThumbnailGrid::setInOutPoints(const InOutPoints& points) {
    if (inOutPoints_ == points)
        return;
    inOutPoints_ = points;
    viewport()->update();
}

QRectF ThumbnailGrid::cellRect(qint64 index) const {
    // Grid coordinates moved up by the scroll offset are viewport coordinates.
    return M::cellRect(index, layout_.columns, layout_.geometry.cellWidth())
        .translated(0, -verticalScrollBar()->value());
}

qint64 ThumbnailGrid::cellAt(QPointF point) const {
    // The inverse of cellRect: the point is moved down by the offset into grid coordinates, so
    // gaps and padding still give −1.
    return M::cellAt(point + QPointF(0, verticalScrollBar()->value()), layout_.count,
                     layout_.columns, layout_.geometry.cellWidth());
}

std::optional<MediaTime> ThumbnailGrid::frameTimeOf(qint64 index) const {
    if (index < 0 || index >= layout_.count)
        return std::nullopt;
    const MediaTime cellTime = layout_.geometry.sampleTime(index);
    // The same choice paintCell makes, so a click gets the time of the picture shown.
    const CellImage choice = chooseCellImage(
        model_.cache(), cellTime, model_.widthBucket(),
        lastImages_.contains(index) ? std::optional(lastImages_.value(index)) : std::nullopt);
    // A picture of another time (a coarse keyframe, the cell's previous picture) only stands in;
    // the cell still means its own time.
    const bool ownPicture = choice.source == CellImageSource::ownBucket ||
                            choice.source == CellImageSource::otherBucket;
    // Only a picture taken for this cell, with a numeric frame time, gives its exact frame;
    // otherwise the cell's sample time is used.
    if (ownPicture && choice.thumbnail && choice.thumbnail->frameTime.isNumeric())
        return choice.thumbnail->frameTime;
    return cellTime;
}

QString ThumbnailGrid::cellSpokenText(qint64 index) const {
    if (index < 0 || index >= layout_.count)
        return {};
    const MediaTime time = layout_.geometry.sampleTime(index);
    const double density = layout_.geometry.density();
    // The same density as paintCell, so the spoken marks agree with the drawn ones.
    return StripCellTexts::spokenText(time, isCapturedCell(capturedTimes_, time, density),
                                      isOutsideInOut(inOutPoints_, time, density));
}

void ThumbnailGrid::activateCell(qint64 index) {
    // Acts as a plain click: the focus moves to the grid and the Control flag is false.
    setFocus(Qt::OtherFocusReason);
    if (const auto time = frameTimeOf(index))
        Q_EMIT cellClicked(index, *time, false);
}

void ThumbnailGrid::relayout(std::optional<Anchor> anchor) {
    layout_.geometry = model_.geometry();
    layout_.count = layout_.geometry.thumbnailCount();
    const double cellWidth = layout_.geometry.cellWidth();
    // Columns depend on the viewport width, which the always-on scroll bar keeps steady.
    layout_.columns = M::columnsFor(viewport()->width(), cellWidth);

    const double height = viewport()->height();
    const double content = M::contentHeight(layout_.count, layout_.columns, cellWidth);
    // Example: content 2000 points high in a 600-point viewport gives a maximum of 1400; content
    // shorter than the viewport gives 0, and the clamp keeps the int cast in range.
    const double maximum = std::clamp(std::ceil(content - height), 0.0, double(INT_MAX));
    // Setting the range can move the value; with instantScroll_ set, those moves and the anchor
    // scroll below do not count as scrolling.
    instantScroll_ = true;
    verticalScrollBar()->setRange(0, int(maximum));
    verticalScrollBar()->setPageStep(std::max(int(height), 1));
    // Example: a pitch of 91 gives an arrow step of 45; the step is never below 1.
    verticalScrollBar()->setSingleStep(std::max(int(M::rowPitch(cellWidth) / 2), 1));
    if (anchor) {
        // A time with no cell gives a negative index, and the offset is left as the range allows.
        const qint64 index = layout_.geometry.cellIndexAt(anchor->time);
        if (index >= 0) {
            const QRectF cell = M::cellRect(index, layout_.columns, cellWidth);
            const double cellTop = cell.top();
            const double cellHeight = cell.height();
            // Example: a cell centred at 500 in the grid with an anchor at 200 on screen gives an
            // offset of 300.
            double offset = cell.center().y() - anchor->centreY;
            // A larger cell that would stick out at the top or bottom is moved whole into view.
            if (cellHeight <= height)
                offset = std::clamp(offset, cellTop + cellHeight - height, cellTop);
            // The scroll bar itself keeps the value within 0 and the maximum.
            setScrollOffset(offset);
        }
    }
    instantScroll_ = false;
    // Publishes the new layout's projection even when the offset did not change.
    updateProjection();
    viewport()->update();
}

void ThumbnailGrid::zoomChanged(std::optional<MediaTime> activeTime) {
    relayout(activeOrCentreAnchor(activeTime));
}

std::optional<ThumbnailGrid::Anchor>
ThumbnailGrid::activeOrCentreAnchor(std::optional<MediaTime> activeTime) const {
    const double height = viewport()->height();
    // The active cell is the anchor only while some part of it is on screen; otherwise the middle
    // of the visible time is kept at mid-height.
    if (activeTime && activeIndex_ >= 0 && activeIndex_ < layout_.count) {
        const QRectF cell = cellRect(activeIndex_);
        if (cell.bottom() > 0 && cell.top() < height)
            return Anchor{*activeTime, cell.center().y()};
    }
    if (!projection_)
        return std::nullopt;
    const TimeRange range = projection_->timeRange;
    // Example: visible time 10 s to 30 s anchors 20 s at half the viewport height.
    return Anchor{MediaTime::fromSeconds((range.lower + range.upper) / 2), height / 2};
}

std::optional<ThumbnailGrid::Anchor> ThumbnailGrid::firstVisibleAnchor() const {
    if (!projection_ || layout_.count <= 0)
        return std::nullopt;
    // The first cell of the first fully visible row, so a resize keeps that row where it was.
    const qint64 index = projection_->fullyVisibleRows.first * layout_.columns;
    // A row past the last cell gives no anchor.
    if (index >= layout_.count)
        return std::nullopt;
    return Anchor{layout_.geometry.sampleTime(index), cellRect(index).center().y()};
}

void ThumbnailGrid::updateProjection() {
    const auto projection = scrollViewport().projection(model_.thumbnailCount(), model_.cellWidth(),
                                                        model_.density(), model_.duration());
    // No projection (nothing visible) or an unchanged one emits nothing, and the last projection
    // is kept.
    if (!projection || projection == projection_)
        return;
    projection_ = projection;
    Q_EMIT projectionChanged(*projection);
}

void ThumbnailGrid::setScrollOffset(double offset) {
    // Saves and restores the flag, so a call inside relayout, where it is already set, leaves it
    // set.
    const bool wasInstant = std::exchange(instantScroll_, true);
    verticalScrollBar()->setValue(int(std::lround(offset)));
    instantScroll_ = wasInstant;
}

void ThumbnailGrid::scrollToCell(qint64 index, bool animated) {
    if (index < 0 || index >= layout_.count)
        return;
    const double height = viewport()->height();
    const double centre =
        M::cellRect(index, layout_.columns, layout_.geometry.cellWidth()).center().y();
    // Centres the cell, clamped to the scroll range: a cell near the start or end stays where the
    // range allows.
    const double target =
        std::clamp(centre - height / 2, 0.0, double(verticalScrollBar()->maximum()));
    stopAnimation();
    if (!animated) {
        setScrollOffset(target);
        return;
    }
    // Animates from wherever the scroll bar is now, including mid-way through a stopped animation.
    animation_->setStartValue(double(verticalScrollBar()->value()));
    animation_->setEndValue(target);
    animation_->start();
}

void ThumbnailGrid::stopAnimation() {
    animation_->stop();
}

void ThumbnailGrid::markScrolling() {
    setScrolling(true);
    // Each call restarts the timer, so scrolling ends scrollQuietMs after the last scroll.
    scrollQuiet_.start();
}

void ThumbnailGrid::setScrolling(bool scrolling) {
    // The signal goes out only on a change, not for every scroll step.
    if (scrolling == scrolling_)
        return;
    scrolling_ = scrolling;
    Q_EMIT scrollingChanged(scrolling);
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Anchors on the first fully visible row as it was before the new size, since the projection
    // is not yet updated.
    relayout(firstVisibleAnchor());
}

// The viewport content is not shifted; a full repaint draws the cells at their new places.
void ThumbnailGrid::scrollContentsBy(int, int) {
    viewport()->update();
    updateProjection();
    if (!instantScroll_)
        markScrolling();
}

void ThumbnailGrid::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the base class unhandled by the grid.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
    // A click in a gap or padding gives −1, for which frameTimeOf gives nothing and no signal is
    // sent.
    const qint64 index = cellAt(event->position());
    if (const auto time = frameTimeOf(index))
        Q_EMIT cellClicked(index, *time, event->modifiers().testFlag(Qt::ControlModifier));
}

void ThumbnailGrid::wheelEvent(QWheelEvent* event) {
    // A wheel scroll ends any seek animation, so they do not fight over the scroll bar.
    stopAnimation();
    QAbstractScrollArea::wheelEvent(event);
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event) {
    // The handler decides which keys are the strip's; a true result consumes the key.
    if (keyHandler_ && keyHandler_(*event)) {
        event->accept();
        return;
    }
    // Not the strip's key: it goes on to the window and its menus, and does not scroll.
    event->ignore();
}

void ThumbnailGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // After the toolkit has said that the grid has the focus, so that the cell is heard last.
    QMetaObject::invokeMethod(
        this, [this] { ThumbnailGridAccessible::announceCurrentCell(*this); },
        Qt::QueuedConnection);
}

void ThumbnailGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ThumbnailGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The whole viewport is filled first, as the opaque-paint attribute needs.
    painter.fillRect(viewport()->rect(), AppPalette::matching(palette()).panelRaised);
    paintCells(painter);
    paintFocusFrame(painter);
}

void ThumbnailGrid::paintCells(QPainter& painter) {
    if (layout_.count <= 0)
        return;

    const double h = layout_.geometry.cellHeight();
    const double pitch = M::rowPitch(layout_.geometry.cellWidth());
    // Grid y of the top of the viewport, less the top padding, so row r starts at r × pitch.
    const double top = verticalScrollBar()->value() - M::verticalPadding;
    const double height = viewport()->height();
    const qint64 rows = (layout_.count + layout_.columns - 1) / layout_.columns;
    // Example: cell height 90, pitch 91, offset 200, viewport 300: top is 196, the first row is 2
    // (182 to 272) and the last is 5 (455 to 545), since row 1 ends at 181 and row 6 starts at
    // 546.
    const qint64 firstRow = std::max<qint64>(qint64(std::floor((top - h) / pitch)) + 1, 0);
    const qint64 lastRow =
        std::min<qint64>(qint64(std::ceil((top + height) / pitch)) - 1, rows - 1);
    // Rows from first to last can be empty, as with a viewport below the last row.
    if (firstRow > lastRow)
        return;
    const qint64 first = firstRow * layout_.columns;
    // A partly filled last row stops at the last cell.
    const qint64 last = std::min(layout_.count - 1, (lastRow + 1) * layout_.columns - 1);

    painter.setRenderHint(QPainter::Antialiasing);
    // Starts a new repaint before the draws, so smoothing requested by earlier repaints is
    // dropped.
    pictures_->beginRepaint();
    for (qint64 index = first; index <= last; ++index)
        paintCell(painter, index, cellRect(index), layout_.geometry.sampleTime(index));
    // The outline is drawn after all cells, so neighbours do not cover it.
    if (activeIndex_ >= first && activeIndex_ <= last) {
        painter.setPen(QPen(AppPalette::matching(palette()).appAccent, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen width, so the whole stroke lies inside the cell.
        const double inset = kOutlineWidth / 2;
        painter.drawRect(cellRect(activeIndex_).adjusted(inset, inset, -inset, -inset));
    }
    // Pruned against the cells just painted.
    pruneLastImages(first, last);
}

void ThumbnailGrid::paintFocusFrame(QPainter& painter) {
    // Only for the keyboard: a click shows where it went by itself.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    painter.setPen(QPen(AppPalette::matching(palette()).appAccent, kFocusFrameWidth));
    painter.setBrush(Qt::NoBrush);
    const double inset = kFocusFrameWidth / 2;
    painter.drawRect(QRectF(viewport()->rect()).adjusted(inset, inset, -inset, -inset));
}

void ThumbnailGrid::paintCell(QPainter& painter, qint64 index, const QRectF& rect,
                              const MediaTime& time) {
    const AppPalette colours = AppPalette::matching(palette());
    const auto last = lastImages_.constFind(index);
    const CellImage choice =
        chooseCellImage(model_.cache(), time, model_.widthBucket(),
                        last != lastImages_.cend() ? std::optional(*last) : std::nullopt);
    // Only a picture of this cell's own bucket is remembered, so after a zoom the cell can show
    // its last picture until a new one arrives.
    if (choice.source == CellImageSource::ownBucket && choice.thumbnail)
        lastImages_.insert(index, *choice.thumbnail);

    // The well shows where there is no picture yet and beside a picture of another shape.
    painter.fillRect(rect, colours.wellBackground);
    if (choice.thumbnail && !choice.thumbnail->image.isNull()) {
        // Coarse keyframes and remembered pictures are drawn at half opacity.
        const bool standIn =
            choice.source == CellImageSource::coarse || choice.source == CellImageSource::lastImage;
        painter.setOpacity(standIn ? kStandInOpacity : 1.0);
        pictures_->draw(painter, choice.thumbnail->image, rect, devicePixelRatioF());
        // Opacity goes back to full for the shade and marks.
        painter.setOpacity(1.0);
    }
    // Outside the points the cell fades into the strip's background, yet stays recognisable.
    if (isOutsideInOut(inOutPoints_, time, layout_.geometry.density())) {
        QColor shade = colours.panelRaised;
        shade.setAlphaF(kOutsideShadeAlpha);
        painter.fillRect(rect, shade);
    }

    if (isShotStartCell(shotStarts_, layout_.geometry, index)) {
        const QRectF bar(rect.left(), rect.top(), kShotMarkWidth, rect.height());
        // The panel colour is laid one point wider first, then the accent over it, leaving a
        // one-point edge on the bar's right.
        painter.fillRect(bar.adjusted(0, 0, kShotMarkEdge, 0), colours.panelRaised);
        painter.fillRect(bar, colours.appAccent);
    }

    if (isCapturedCell(capturedTimes_, time, layout_.geometry.density())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.appAccent);
        // The captured dot sits in the top-right corner, inset from both edges.
        painter.drawEllipse(QRectF(rect.right() - kMarkInset - kMarkDiameter,
                                   rect.top() + kMarkInset, kMarkDiameter, kMarkDiameter));
    }
}

void ThumbnailGrid::pruneLastImages(qint64 first, qint64 last) {
    const qint64 shown = last - first + 1;
    // Example: with 20 cells shown, pruning starts past 80 remembered pictures and keeps those
    // within 20 cells of the shown range.
    if (lastImages_.size() <= 4 * shown)
        return;
    // Cells far from the screen will have new pictures by the time they come back.
    for (auto it = lastImages_.begin(); it != lastImages_.end();) {
        if (it.key() < first - shown || it.key() > last + shown)
            it = lastImages_.erase(it);
        else
            ++it;
    }
}

} // namespace kf
