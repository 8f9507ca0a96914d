/*
 * request stores the newest target in latest_ (player, video id, time, a fresh revision, the
 * current lifetime), and issueNext starts a seek unless that player already has one in flight.
 * flights_ holds at most one flight per player. When a seek completes, flightDidFinish removes the
 * flight and either clears latest_ or issues it. Completions hold a QPointer, so one that arrives
 * after the coalescer is destroyed is ignored.
 */
#include "SeekCoalescer.h"

#include "media/Player.h"

namespace kf {

SeekCoalescer::SeekCoalescer(QObject* parent)
    : SeekCoalescer(
          [](Player* player, MediaTime time, std::function<void(bool)> completion) {
              // The player calls back later from the event loop on the GUI thread.
              player->seek(time, std::move(completion));
          },
          parent) {}

SeekCoalescer::SeekCoalescer(SeekFunction seek, QObject* parent)
    : SeekCoalescer(
          std::move(seek), [](const Player* player) { return player->currentItemId(); }, parent) {}

SeekCoalescer::SeekCoalescer(SeekFunction seek, ItemFunction currentItem, QObject* parent)
    : QObject(parent), seek_(std::move(seek)), currentItem_(std::move(currentItem)) {}

bool SeekCoalescer::isCurrentItem(const Target& target) const {
    return target.player && currentItem_(target.player) == target.item;
}

void SeekCoalescer::request(MediaTime time, Player* player) {
    if (!time.isNumeric() || !player)
        return;
    // Each request takes a new revision, even a repeat of the same time.
    latest_ = Target{player, currentItem_(player), time, nextRevision_++, lifetime_};
    issueNext();
}

std::optional<MediaTime> SeekCoalescer::pendingTime(const Player* player) const {
    if (latest_ && player && latest_->player == player && isCurrentItem(*latest_))
        return latest_->time;
    return std::nullopt;
}

void SeekCoalescer::reset() {
    latest_.reset();
    ++lifetime_;
}

void SeekCoalescer::issueNext() {
    if (!latest_)
        return;
    // The player has moved to another video since the request, so the request is dropped.
    if (!isCurrentItem(*latest_)) {
        latest_.reset();
        return;
    }
    // A player that is gone completes nothing; its address may come back for a new one.
    std::erase_if(flights_, [](const auto& entry) { return !entry.second.target.player; });
    Player* player = latest_->player;
    // A seek is already in flight; latest_ waits for its completion.
    if (flights_.count(player))
        return;
    const Flight flight{nextFlightId_++, *latest_};
    flights_[player] = flight;
    QPointer<SeekCoalescer> self(this);
    seek_(player, flight.target.time, [self, flight](bool finished) {
        if (self)
            self->flightDidFinish(flight, finished);
    });
}

void SeekCoalescer::flightDidFinish(const Flight& flight, bool finished) {
    const Player* player = flight.target.player.data();
    auto entry = flights_.end();
    // Found by id rather than by player, because a player's address may have been reused.
    for (auto it = flights_.begin(); it != flights_.end(); ++it) {
        if (it->second.id == flight.id) {
            entry = it;
            break;
        }
    }
    if (entry == flights_.end())
        return;
    flights_.erase(entry);
    if (!player)
        return;

    if (!latest_ || latest_->player != player)
        return;
    if (!isCurrentItem(*latest_)) {
        latest_.reset();
        return;
    }
    // The flight belonged to an older generation or video, so the newest request is issued
    // whatever its time.
    if (latest_->lifetime != flight.target.lifetime || latest_->item != flight.target.item) {
        issueNext();
        return;
    }
    // Example: flight at 5 s, revision 3. A later request at 5 s, revision 4, is satisfied if the
    // seek finished. If no later request came, revision 3 is satisfied even when the seek was
    // interrupted.
    const bool satisfied = (finished && latest_->time == flight.target.time) ||
                           latest_->revision == flight.target.revision;
    if (satisfied)
        latest_.reset();
    else
        issueNext();
}

} // namespace kf
