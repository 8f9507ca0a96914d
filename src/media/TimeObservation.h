#pragma once

#include "media/MediaTime.h"
#include "media/Player.h"

#include <QPointer>

#include <functional>

namespace kf {

// A periodic time observer on a player, removed when this object goes or observes another
// player. A player that goes first takes its observers with it.
class TimeObservation {
public:
    TimeObservation() = default;
    ~TimeObservation() { stop(); }
    TimeObservation(const TimeObservation&) = delete;
    TimeObservation& operator=(const TimeObservation&) = delete;

    // Observes `player` from now on (nothing for null), ending any earlier observation.
    void observe(Player* player, std::function<void(MediaTime)> observer) {
        stop();
        player_ = player;
        if (player_)
            id_ = player_->addPeriodicTimeObserver(std::move(observer));
    }

    void stop() {
        if (player_ && id_ != 0)
            player_->removeTimeObserver(id_);
        player_ = nullptr;
        id_ = 0;
    }

private:
    QPointer<Player> player_;
    int id_ = 0;
};

} // namespace kf
