#pragma once

#include "media/MediaTime.h"
#include "media/Player.h"

#include <QTest>
#include <memory>

namespace kf::test {

// How long a test waits for the player before it calls the wait failed: generous, because the
// suite also runs on a busy machine.
inline constexpr int kPlayerTimeout = 20'000;

// Seeks and waits for the completion; true only when the seek finished. The completion may
// still come after a failed wait, so it writes to state the wait does not own alone.
inline bool seekAndWait(Player& player, MediaTime time) {
    auto calls = std::make_shared<QList<bool>>();
    player.seek(time, [calls](bool finished) { calls->append(finished); });
    return QTest::qWaitFor([&] { return !calls->isEmpty(); }, kPlayerTimeout) &&
           *calls == QList<bool>{true};
}

} // namespace kf::test
