#pragma once

#include "media/MediaTime.h"
#include "strip/StripClock.h"
#include "strip/ThumbnailViewport.h"

#include <QObject>

#include <memory>

namespace kf {

// Keeps the strip on the playback position. It tracks the active cell (the one at the player's
// time) and asks for a scroll when it matters: 80 ms after playback carries the active cell out
// of the fully visible rows (at once, no animation, so playing never lags behind), and 150 ms
// after a seek or jump (animated, so that a burst of seeks scrolls once). GUI thread only.
class PlaybackFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds followDelay{80};
    static constexpr std::chrono::milliseconds seekScrollDelay{150};
    // A change of the observed time larger than this is a seek, not playback.
    static constexpr double seekThresholdSeconds = 0.5;

    explicit PlaybackFollower(std::shared_ptr<StripClock> clock = StripClock::system(),
                              QObject* parent = nullptr);

    qint64 activeIndex() const { return activeIndex_; }
    // The playback position last reported, if any.
    std::optional<MediaTime> lastTime() const { return lastTime_; }

    // The grid as it is now: cells, and which rows are fully in view.
    struct Grid {
        qint64 count = 0;
        double duration = 0;
        double density = 0;
        int columns = 1;
        RowRange visibleRows;
    };
    void setGrid(const Grid& grid);

    // A new player (or none): the active cell follows its time from here, pending scrolls end.
    void restart(std::optional<MediaTime> playerTime);
    // The player's periodic report.
    void observe(MediaTime time);
    // A scroll to `index` asked for by a click or key: done at once, with animation.
    void scrollToSelection(qint64 index);

Q_SIGNALS:
    void activeIndexChanged(qint64 index);
    void scrollRequested(qint64 index, bool animated);

private:
    void updateActiveIndex(MediaTime time);
    void follow();
    bool isRowVisible(qint64 index) const;

    std::shared_ptr<StripClock> clock_;
    Grid grid_;
    qint64 activeIndex_ = -1;
    std::optional<MediaTime> lastObserved_;
    std::optional<MediaTime> lastTime_;
    // A pending scroll is its generation number; a new one or a cancellation moves it on.
    quint64 followWork_ = 0;
    quint64 seekWork_ = 0;
    quint64 nextWork_ = 1;
};

} // namespace kf
