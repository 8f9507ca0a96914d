/*
 * Tracks which strip cell holds the player's time and asks for scrolls that keep that cell in
 * view. observe takes each reported time. A jump larger than seekThresholdSeconds counts as a seek
 * and schedules scrollRequested with true after seekScrollDelay. During ordinary playback, leaving
 * the visible rows schedules it with false after followDelay. Each scheduled call records a work
 * number from nextWork_ and does nothing if that number has since been cleared or replaced, so
 * restart or a later seek cancels it.
 */
#include "strip/PlaybackFollower.h"

#include "strip/StripNavigation.h"

#include <cmath>

namespace kf {

PlaybackFollower::PlaybackFollower(std::shared_ptr<StripClock> clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : StripClock::system()) {}

void PlaybackFollower::setGrid(const Grid& grid) {
    const bool cellsChanged = grid.count != grid_.count || grid.density != grid_.density ||
                              grid.duration != grid_.duration;
    grid_ = grid;
    // A new density puts the same time in another cell.
    if (cellsChanged && lastTime_)
        updateActiveIndex(*lastTime_);
}

void PlaybackFollower::restart(std::optional<MediaTime> playerTime) {
    // Clearing the work numbers makes any pending callback return without effect.
    followWork_ = 0;
    seekWork_ = 0;
    lastObserved_ = playerTime;
    lastTime_ = playerTime;
    if (playerTime) {
        updateActiveIndex(*playerTime);
    } else if (activeIndex_ != -1) {
        activeIndex_ = -1;
        Q_EMIT activeIndexChanged(activeIndex_);
    }
}

void PlaybackFollower::observe(MediaTime time) {
    // The first observation after a restart without a time counts as no jump.
    const double jump = lastObserved_ ? std::abs(time.seconds() - lastObserved_->seconds()) : 0;
    lastObserved_ = time;
    lastTime_ = time;
    // A seek cancels any follow scroll before the active cell moves, so that only the seek
    // scroll answers it.
    const bool seeked = !(jump <= seekThresholdSeconds);
    if (seeked) {
        followWork_ = 0;
        seekWork_ = nextWork_++;
    }
    updateActiveIndex(time);
    if (!seeked)
        return;
    const quint64 work = seekWork_;
    clock_->callAfter(seekScrollDelay, this, [this, work] {
        if (seekWork_ != work)
            return;
        seekWork_ = 0;
        Q_EMIT scrollRequested(activeIndex_, true);
    });
}

void PlaybackFollower::scrollToSelection(qint64 index) {
    Q_EMIT scrollRequested(index, true);
}

void PlaybackFollower::updateActiveIndex(MediaTime time) {
    const qint64 index =
        StripNavigation::cellIndexAt(time, grid_.count, grid_.duration, grid_.density);
    if (index == activeIndex_)
        return;
    activeIndex_ = index;
    Q_EMIT activeIndexChanged(index);
    follow();
}

bool PlaybackFollower::isRowVisible(qint64 index) const {
    // A column count below 1 is treated as 1, which avoids dividing by zero.
    return grid_.visibleRows.contains(index / std::max(grid_.columns, 1));
}

void PlaybackFollower::follow() {
    // Nothing is scheduled while a seek scroll is pending, while a follow is already pending, or
    // while the cell's row is on screen.
    if (activeIndex_ < 0 || seekWork_ || followWork_ || isRowVisible(activeIndex_))
        return;
    const quint64 work = followWork_ = nextWork_++;
    clock_->callAfter(followDelay, this, [this, work] {
        if (followWork_ != work)
            return;
        followWork_ = 0;
        // The checks are repeated because a seek, a restart or the visible rows may have changed
        // during the delay.
        if (seekWork_ || activeIndex_ < 0 || isRowVisible(activeIndex_))
            return;
        Q_EMIT scrollRequested(activeIndex_, false);
    });
}

} // namespace kf
