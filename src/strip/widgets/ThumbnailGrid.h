#pragma once

#include "extraction/ExtractionMode.h"
#include "strip/StripGeometry.h"
#include "strip/Thumbnail.h"
#include "strip/ThumbnailViewport.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace kf {

class CellPictures;
class StripModel;

// The strip's scrolling grid of thumbnails. Cells are painted, not widgets, and only those in
// view: a video of any length costs what one screenful costs. It reports what it shows (columns,
// fully visible rows, the time they cover) after every change of size, scroll or zoom, and
// whether the person is scrolling.
class ThumbnailGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ThumbnailGrid(StripModel& model, QWidget* parent = nullptr);
    ~ThumbnailGrid() override;

    // The visible area and scroll offset now.
    ThumbnailViewport scrollViewport() const;
    std::optional<ThumbnailViewport::Projection> projection() const { return projection_; }
    int columns() const { return layout_.columns; }

    void setActiveIndex(qint64 index);
    qint64 activeIndex() const { return activeIndex_; }
    qint64 cellCount() const { return layout_.count; }
    void setCapturedTimes(std::vector<MediaTime> times);
    // The first cell of each shot carries a thin mark at its left edge.
    void setShotStarts(std::vector<MediaTime> starts);
    const std::vector<MediaTime>& shotStarts() const { return shotStarts_; }
    // Cells outside the points are shaded.
    void setInOutPoints(const InOutPoints& points);
    const InOutPoints& inOutPoints() const { return inOutPoints_; }

    // Lays the cells out anew for the model's new zoom, keeping the cell at `activeTime` where
    // it was on screen, or else the centre of the view at the centre.
    void zoomChanged(std::optional<MediaTime> activeTime);
    // Brings the cell to the centre of the visible area, in 0.15 s or at once.
    void scrollToCell(qint64 index, bool animated);
    // Where a cell lies in the visible area's coordinates.
    QRectF cellRect(qint64 index) const;
    // The cell under a point of the visible area, or −1.
    qint64 cellAt(QPointF point) const;
    // The time a click on the cell stands for: the frame its picture shows when it shows its own
    // thumbnail, else the cell's sample time.
    std::optional<MediaTime> frameTimeOf(qint64 index) const;
    // The cell as assistive technology reads it: "00:01:12.480, captured".
    QString cellSpokenText(qint64 index) const;
    // Does what a click on the cell does.
    void activateCell(qint64 index);

    // Answers true for the keys it handled; the others go on to the window.
    void setKeyHandler(std::function<bool(const QKeyEvent&)> handler) {
        keyHandler_ = std::move(handler);
    }
    bool isScrolling() const { return scrolling_; }
    static constexpr int scrollQuietMs = 150;

Q_SIGNALS:
    void projectionChanged(const kf::ThumbnailViewport::Projection& projection);
    void cellClicked(qint64 index, MediaTime frameTime, bool capture);
    void scrollingChanged(bool scrolling);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What the grid is laid out for; kept so that a zoom can find where the old cells were.
    struct Layout {
        StripGeometry geometry;
        qint64 count = 0;
        int columns = 1;
    };
    // A time whose cell is to stay at the same height on screen across a change of layout.
    struct Anchor {
        MediaTime time;
        double centreY = 0; // the cell's centre in the visible area
    };

    void relayout(std::optional<Anchor> anchor);
    std::optional<Anchor> activeOrCentreAnchor(std::optional<MediaTime> activeTime) const;
    std::optional<Anchor> firstVisibleAnchor() const;
    void updateProjection();
    void setScrollOffset(double offset);
    void markScrolling();
    void setScrolling(bool scrolling);
    void stopAnimation();
    void paintCell(QPainter& painter, qint64 index, const QRectF& rect, const MediaTime& time);
    void pruneLastImages(qint64 first, qint64 last);
    void paintCells(QPainter& painter);
    void paintFocusFrame(QPainter& painter);

    StripModel& model_;
    Layout layout_;
    qint64 activeIndex_ = -1;
    std::vector<MediaTime> capturedTimes_;
    std::vector<MediaTime> shotStarts_;
    InOutPoints inOutPoints_;
    std::optional<ThumbnailViewport::Projection> projection_;
    std::function<bool(const QKeyEvent&)> keyHandler_;
    // The last own-bucket picture each cell showed: kept on screen after a zoom until the cell's
    // new picture is in.
    QHash<qint64, Thumbnail> lastImages_;
    bool scrolling_ = false;
    bool sliderHeld_ = false;
    // Moves made by the grid itself (layout, following playback) are not the person scrolling.
    bool instantScroll_ = false;
    QTimer scrollQuiet_;
    CellPictures* pictures_;
    QVariantAnimation* animation_;
};

} // namespace kf
