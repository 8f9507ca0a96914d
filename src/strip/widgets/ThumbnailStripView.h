#pragma once

#include "extraction/ExtractionMode.h"
#include "media/MediaTime.h"
#include "media/TimeObservation.h"
#include "strip/StripKeyBindings.h"
#include "strip/ThumbnailViewport.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace kf {

class PlaybackFollower;
class Player;
class SeekCoalescer;
class StripModel;
class StripTransportBar;
class StripZoomBar;
class ThumbnailGrid;

// The frame browser under the player: the transport bar, the grid of thumbnails of the whole
// video and the zoom bar. It keeps the cell at the playback position outlined and in view,
// seeks the player to what is clicked or stepped to (one seek in flight at a time), captures
// what is Ctrl+clicked, plays, shuttles and steps from the keyboard while it has focus, and
// zooms with Ctrl+wheel anywhere in its window. It knows the player it is given and the captured
// times and in and out points it is told, and asks for captures and new points by signal.
class ThumbnailStripView : public QWidget {
    Q_OBJECT
public:
    // `seeker` carries out the strip's seeks; null for the player's exact seek.
    explicit ThumbnailStripView(StripModel& model, SeekCoalescer* seeker = nullptr,
                                QWidget* parent = nullptr);
    ~ThumbnailStripView() override;

    // The player the strip follows, seeks, plays and captures from; null for none.
    void setPlayer(Player* player);
    Player* player() const { return player_; }
    // The times captured so far: their cells carry the captured mark.
    void setCapturedTimes(std::vector<MediaTime> times);
    // Where the video's shots start: the first cell of each is marked.
    void setShotStarts(std::vector<MediaTime> starts);
    // The part of the video an export covers: the cells outside it are shaded.
    void setInOutPoints(const InOutPoints& points);

    StripModel& model() const { return model_; }
    StripTransportBar& transportBar() const { return *transport_; }
    ThumbnailGrid& grid() const { return *grid_; }
    StripZoomBar& zoomBar() const { return *zoomBar_; }
    SeekCoalescer& seekCoalescer() const { return *coalescer_; }

    qint64 activeIndex() const;
    int cellsPerRow() const;
    RowRange visibleRows() const { return visibleRows_; }
    // Cells in one page of Page Up / Page Down.
    qint64 pageSize() const;
    bool hasStripFocus() const;

    // Goes to cell `index` (kept within the cells): seeks there and brings it into view.
    void select(qint64 index);
    // Moves `cells` from where the player is heading, so that held keys advance one cell per
    // repeat even while seeks are still in flight.
    void step(qint64 cells);
    void jump(double seconds);
    void togglePlayPause();
    void shuttleForward();
    void shuttleBackward();
    void pause();
    void captureCurrentFrame();
    // True when the key was the strip's.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void focusStrip();

    // Zoom change of one Ctrl+wheel event: a notch counts as 10, a touchpad's pixels as they
    // are, each unit 0.03 of zoom.
    static double wheelZoomDelta(QPoint angleDelta, QPoint pixelDelta);

Q_SIGNALS:
    // Ctrl+click on a cell (its thumbnail's frame) or Q and M (the frame the player shows).
    void captureRequested(kf::MediaTime time);
    // I and O (the frame the player shows, in seconds), or Shift+I and Shift+O (none: that end
    // of the video).
    void inPointRequested(std::optional<double> seconds);
    void outPointRequested(std::optional<double> seconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void acceptProjection(const ThumbnailViewport::Projection& projection);
    void updateFollowerGrid();
    void cellClicked(qint64 index, MediaTime frameTime, bool capture);
    void shuttle(double rate);
    StripKeyState keyState() const;
    std::optional<MediaTime> headingTime() const;

    StripModel& model_;
    QPointer<Player> player_;
    TimeObservation playerTime_;
    SeekCoalescer* coalescer_;
    PlaybackFollower* follower_;
    StripTransportBar* transport_;
    ThumbnailGrid* grid_;
    StripZoomBar* zoomBar_;
    RowRange visibleRows_;
    bool measured_ = false;
};

} // namespace kf
