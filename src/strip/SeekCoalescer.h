#pragma once

#include "media/MediaTime.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

namespace kf {

class Player;

// Keeps at most one seek in flight per player and remembers only the newest request: when the
// seek in flight completes, the newest request is issued if it is still needed and every one
// in between is dropped. Also tells where a player is heading, so that steps count from the
// last requested position rather than the player's lagging current time. GUI thread only.
class SeekCoalescer : public QObject {
    Q_OBJECT
public:
    // Performs one seek and later calls `completion` on the GUI thread, with false when the
    // seek was interrupted.
    using SeekFunction = std::function<void(Player* player, MediaTime time,
                                            std::function<void(bool finished)> completion)>;

    // The identity of the video a player shows now; a request is for that video only.
    using ItemFunction = std::function<quint64(const Player* player)>;

    // Seeks with Player::seek, which is frame-exact.
    explicit SeekCoalescer(QObject* parent = nullptr);
    explicit SeekCoalescer(SeekFunction seek, QObject* parent = nullptr);
    // `currentItem` defaults to Player::currentItemId.
    SeekCoalescer(SeekFunction seek, ItemFunction currentItem, QObject* parent = nullptr);

    // A time that is not numeric is ignored.
    void request(MediaTime time, Player* player);
    // The newest request for `player` while it is still for the player's current video.
    std::optional<MediaTime> pendingTime(const Player* player) const;
    // Forgets the pending request and starts a new generation; seeks in flight run on.
    void reset();

private:
    struct Target {
        QPointer<Player> player;
        quint64 item = 0;
        MediaTime time;
        quint64 revision = 0;
        quint64 lifetime = 0;
    };
    struct Flight {
        quint64 id = 0;
        Target target;
    };

    void issueNext();
    void flightDidFinish(const Flight& flight, bool finished);
    bool isCurrentItem(const Target& target) const;

    SeekFunction seek_;
    ItemFunction currentItem_;
    std::optional<Target> latest_;
    std::map<const Player*, Flight> flights_;
    quint64 lifetime_ = 1;
    quint64 nextRevision_ = 1;
    quint64 nextFlightId_ = 1;
};

} // namespace kf
