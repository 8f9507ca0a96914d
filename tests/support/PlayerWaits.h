#pragma once

#include "media/MediaTime.h"
#include "media/Player.h"

#include <QTest>
#include <filesystem>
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

// Lets as much time pass as a headless player takes to play `span` of `clip`: the clock for a
// check that something does not happen, which slows down with a busy machine as playback does.
// False when that player could not play so far.
inline bool letPlaybackTimePass(const std::filesystem::path& clip, MediaTime span) {
    Player clock(clip, Player::Options{true});
    if (!QTest::qWaitFor([&] { return clock.isReady(); }, kPlayerTimeout))
        return false;
    clock.play();
    const bool passed =
        QTest::qWaitFor([&] { return clock.currentTime() >= span; }, kPlayerTimeout);
    clock.pause();
    return passed;
}

} // namespace kf::test
