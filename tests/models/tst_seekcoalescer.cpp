/*
 * Tests SeekCoalescer, which turns a stream of seek requests into few actual seeks: a player gets
 * one seek in flight, and later requests only update a pending time. FakeSeeks stands in for the
 * player's seek and current-item lookups. It records each seek with its completion so that a test
 * can end it later, either finished or interrupted. Each test then checks whether the coalescer
 * issues the newest time, drops it, or does nothing. The cases cover bursts, repeats of the flying
 * time, item replacement, reset, stale and late completions, several players and non-numeric
 * times, and one case drives a real headless player.
 */
#include "media/Player.h"
#include "strip/SeekCoalescer.h"
#include "support/Fixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>

using namespace kf;

namespace {

// Builds a time whose value counts units of 1/timescale, so t(3) is three seconds and
// MediaTime(100, 30) is 100/30 s.
MediaTime t(int seconds) {
    return MediaTime(seconds, 1);
}

// Records the seeks the coalescer makes; the test completes them by hand. The players' current
// items are the test's to change.
struct FakeSeeks {
    struct Call {
        Player* player;
        MediaTime time;
        std::function<void(bool)> completion;
    };
    std::vector<Call> calls;
    // Holds the item id that the item function reports for each player; operator[] gives 0 for a
    // player never set, so most tests see one unchanging item.
    std::map<const Player*, quint64> items;

    SeekCoalescer::SeekFunction seek() {
        return [this](Player* player, MediaTime time, std::function<void(bool)> completion) {
            // The completion is only stored, so the seek stays in flight until the test calls
            // complete.
            calls.push_back({player, time, std::move(completion)});
        };
    }
    SeekCoalescer::ItemFunction item() {
        return [this](const Player* player) { return items[player]; };
    }
    // calls.at throws for an index with no recorded seek; running the same index twice replays a
    // used completion, which staleCompletionsAreIgnored relies on.
    void complete(std::size_t call, bool finished) { calls.at(call).completion(finished); }
};

QString clip() {
    return test::indexedClip(QStringLiteral("coalescer-h264.mp4"), 4);
}

} // namespace

class SeekCoalescerTest : public QObject {
    Q_OBJECT

    // Players are only identities to the fake seeks; their files are never played.
    std::unique_ptr<Player> idlePlayer() {
        return std::make_unique<Player>("/nonexistent/video.mp4", Player::Options{true});
    }

private Q_SLOTS:
    // While t(1) flies, each of t(2)..t(10) replaces the pending time. Completing the flight
    // issues only t(10), and completing that leaves nothing pending: ten requests make two seeks.
    void tenRequestsMakeTwoSeeks() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        for (int i = 1; i <= 10; ++i)
            coalescer.request(t(i), player.get());
        QCOMPARE(fake.calls.size(), std::size_t(1));
        QCOMPARE(fake.calls[0].time, t(1));
        QCOMPARE(coalescer.pendingTime(player.get()), t(10));
        fake.complete(0, true);
        QCOMPARE(fake.calls.size(), std::size_t(2));
        QCOMPARE(fake.calls[1].time, t(10));
        fake.complete(1, true);
        QCOMPARE(fake.calls.size(), std::size_t(2));
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
    }

    void sameTimeAgainDuringAFlight_data() {
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("seeks");
        QTest::newRow("finished flight satisfies it") << true << 1;
        QTest::newRow("interrupted flight issues it again") << false << 2;
    }

    // The second t(5) matches the flight. A finished flight satisfies it, while an interrupted one
    // keeps it pending and issues it again.
    void sameTimeAgainDuringAFlight() {
        QFETCH(bool, finished);
        QFETCH(int, seeks);
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(t(5), player.get());
        coalescer.request(t(5), player.get());
        fake.complete(0, finished);
        QCOMPARE(int(fake.calls.size()), seeks);
        QCOMPARE(coalescer.pendingTime(player.get()).has_value(), !finished);
    }

    // With nothing newer requested, an interrupted flight is not retried, and its time is no
    // longer pending.
    void anInterruptedFlightOfTheVeryRequestIsDone() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(t(5), player.get());
        fake.complete(0, false);
        QCOMPARE(fake.calls.size(), std::size_t(1));
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
    }

    void replacedItemDropsTheRequest() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        fake.items[player.get()] = 1;
        coalescer.request(t(1), player.get());
        coalescer.request(t(2), player.get());
        // The current item changes while t(1) flies: the pending t(2) is dropped, and the
        // completion of the old flight issues nothing.
        fake.items[player.get()] = 2;
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
        fake.complete(0, true);
        QCOMPARE(fake.calls.size(), std::size_t(1));
        // A request for the new item goes out at once.
        coalescer.request(t(3), player.get());
        QCOMPARE(fake.calls.size(), std::size_t(2));
    }

    // After reset, even a request for the very time still flying is not merged with that flight:
    // it waits and goes out when the flight ends.
    void resetDuringAFlightIssuesTheNewRequestEvenAtTheSameTime() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(t(4), player.get());
        coalescer.reset();
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
        coalescer.request(t(4), player.get());
        QCOMPARE(fake.calls.size(), std::size_t(1));
        fake.complete(0, true);
        QCOMPARE(fake.calls.size(), std::size_t(2));
        QCOMPARE(fake.calls[1].time, t(4));
        fake.complete(1, true);
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
    }

    // Reset alone gives the interrupted flight nothing to reissue.
    void resetWithNothingNewLeavesTheFlightAlone() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(t(4), player.get());
        coalescer.reset();
        fake.complete(0, false);
        QCOMPARE(fake.calls.size(), std::size_t(1));
    }

    void staleCompletionsAreIgnored() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(t(1), player.get());
        coalescer.request(t(2), player.get());
        fake.complete(0, true); // issues t2
        QCOMPARE(fake.calls.size(), std::size_t(2));
        coalescer.request(t(3), player.get());
        // The completion of call 0 comes again after t(2) went out: it must neither issue t(3)
        // early nor clear it.
        fake.complete(0, true); // the first flight again: stale
        QCOMPARE(fake.calls.size(), std::size_t(2));
        QCOMPARE(coalescer.pendingTime(player.get()), t(3));
    }

    void playersSeekIndependently() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto first = idlePlayer();
        auto second = idlePlayer();
        coalescer.request(t(1), first.get());
        coalescer.request(t(2), second.get());
        QCOMPARE(fake.calls.size(), std::size_t(2));
        // Both players get a seek at once. pendingTime reports only the player asked most
        // recently, so the first player's flying t(1) no longer shows.
        QCOMPARE(coalescer.pendingTime(first.get()), std::nullopt); // only the newest is kept
        QCOMPARE(coalescer.pendingTime(second.get()), t(2));
    }

    // Invalid, indefinite and infinite times never reach the seek function and are never kept as
    // pending.
    void nonNumericTimesAreIgnored() {
        FakeSeeks fake;
        SeekCoalescer coalescer(fake.seek(), fake.item());
        auto player = idlePlayer();
        coalescer.request(MediaTime::invalid(), player.get());
        coalescer.request(MediaTime::indefinite(), player.get());
        coalescer.request(MediaTime::positiveInfinity(), player.get());
        QVERIFY(fake.calls.empty());
        QCOMPARE(coalescer.pendingTime(player.get()), std::nullopt);
    }

    void lateCompletionAfterTheCoalescerIsGone() {
        FakeSeeks fake;
        auto player = idlePlayer();
        {
            SeekCoalescer coalescer(fake.seek(), fake.item());
            coalescer.request(t(1), player.get());
        }
        // The fake still holds the completion after the coalescer is destroyed; running it then
        // must issue no further seek.
        fake.complete(0, true); // must not touch the released coalescer
        QCOMPARE(fake.calls.size(), std::size_t(1));
    }

    void headlessPlayerEndsAtTheNewestRequest() {
        const QString path = clip();
        QVERIFY(!path.isEmpty());
        Player player(path.toStdString(), Player::Options{true});
        // The seeks below need a ready player, so the test waits up to 20 s for it.
        QTRY_VERIFY_WITH_TIMEOUT(player.isReady(), 20000);
        int seeks = 0;
        // This coalescer gets only a seek function, and each seek goes to the real player, which
        // runs the completion when its seek ends.
        SeekCoalescer coalescer(
            [&seeks](Player* p, MediaTime time, std::function<void(bool)> completion) {
                ++seeks;
                p->seek(time, std::move(completion));
            });
        for (int frame = 1; frame <= 10; ++frame)
            coalescer.request(MediaTime(frame * 10, 30), &player);
        QCOMPARE(coalescer.pendingTime(&player), MediaTime(100, 30));
        QTRY_VERIFY_WITH_TIMEOUT(!coalescer.pendingTime(&player), 20000);
        // The first request and the newest one are the only seeks made.
        QCOMPARE(seeks, 2);
        // The player's time is the shown frame's timestamp in 1/600 s.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(player.currentTime().seconds() - 100.0 / 30) <= 1.0 / 600,
                                 20000);
    }
};

QTEST_GUILESS_MAIN(SeekCoalescerTest)
#include "tst_seekcoalescer.moc"
