#include "media/MediaAsset.h"
#include "media/ThumbnailBatch.h"
#include "support/Fixtures.h"

#include <QtTest>

#include <map>
#include <mutex>
#include <set>

using namespace kf;

namespace {

// Whole seconds at timescale 1, so seconds() gives back the same integer that failuresLeft and
// stopAt use as keys.
MediaTime t(int seconds) {
    return MediaTime(seconds, 1);
}

// Passes that fail chosen times a chosen number of times, and record what they were asked.
struct ScriptedPasses {
    // Each failure lowers the count by one. A second not listed gets a zero entry on first lookup
    // and never fails.
    std::map<int, int> failuresLeft; // by whole second
    std::set<int> stopAt;            // the pass requests a stop when it reaches these
    // While this is null, stopAt has no effect.
    std::stop_source* stopSource = nullptr;
    std::vector<std::vector<MediaTime>> opened;
    bool interruptOnStop = true;

    FramePassOpener opener() {
        return [this](std::vector<MediaTime> times, std::stop_token stop) {
            opened.push_back(times);
            return std::make_unique<Pass>(*this, std::move(times), std::move(stop));
        };
    }

    struct Pass final : FramePass {
        Pass(ScriptedPasses& script, std::vector<MediaTime> times, std::stop_token stop)
            : script(script), times(std::move(times)), stop(std::move(stop)) {}
        // The stop is requested before the stop check, so the time listed in stopAt is itself
        // reported as interrupted. After that, ended makes every later call return nullopt. The
        // stop is checked before failures, so an interrupted frame does not use up one of its
        // failures.
        std::optional<FrameResult> next() override {
            if (ended || position >= times.size())
                return std::nullopt;
            FrameResult result;
            result.requestedTime = times[position++];
            const int second = int(result.requestedTime.seconds());
            if (script.stopAt.count(second) && script.stopSource)
                script.stopSource->request_stop();
            if (stop.stop_requested()) {
                ended = true;
                result.error = MediaError::interruptedError();
                return result;
            }
            // Binds a reference into the map so the decrement persists across passes, including
            // the retry pass.
            if (int& left = script.failuresLeft[second]; left > 0) {
                --left;
                result.error = MediaError(MediaError::Code::decodeFailed, "broken frame");
                return result;
            }
            result.actualTime = result.requestedTime;
            result.image = QImage(8, 8, QImage::Format_RGBX8888);
            return result;
        }
        ScriptedPasses& script;
        std::vector<MediaTime> times;
        std::stop_token stop;
        std::size_t position = 0;
        bool ended = false;
    };
};

struct Outcome {
    std::vector<MediaTime> delivered;
    std::vector<MediaTime> failed;
    ThumbnailBatchEnd end{};
};

// The first callback records delivered frames and the second records failed times. The enum the
// batch returns becomes outcome.end.
Outcome run(ScriptedPasses& script, std::vector<MediaTime> times, std::stop_token stop = {}) {
    Outcome outcome;
    outcome.end = renderThumbnailBatch(
        std::move(times), script.opener(), std::move(stop),
        {[&](const FrameResult& r) { outcome.delivered.push_back(r.requestedTime); },
         [&](const MediaTime& time, const MediaError&) { outcome.failed.push_back(time); }});
    return outcome;
}

} // namespace

class ThumbnailBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Seconds 1 and 3 fail once each. The first pass delivers 0, 2 and 4 and reports 1 and 3 as
    // failed. The retry pass is opened with exactly {1, 3} and delivers both. The failure callback
    // fires even for times that later succeed.
    void failuresAreRetriedOnceOnANewPass() {
        ScriptedPasses script;
        script.failuresLeft = {{1, 1}, {3, 1}};
        const auto outcome = run(script, {t(0), t(1), t(2), t(3), t(4)});
        QCOMPARE(script.opened.size(), std::size_t(2));
        QCOMPARE(script.opened[1], (std::vector<MediaTime>{t(1), t(3)}));
        QCOMPARE(outcome.delivered, (std::vector<MediaTime>{t(0), t(2), t(4), t(1), t(3)}));
        QCOMPARE(outcome.failed, (std::vector<MediaTime>{t(1), t(3)}));
        QCOMPARE(outcome.end, ThumbnailBatchEnd::completed);
    }

    // Second 1 also fails on the retry and is reported a second time. No third pass is opened, so
    // only four of the five times are delivered.
    void whatFailsTwiceIsDropped() {
        ScriptedPasses script;
        script.failuresLeft = {{1, 2}, {3, 1}};
        const auto outcome = run(script, {t(0), t(1), t(2), t(3), t(4)});
        QCOMPARE(script.opened.size(), std::size_t(2));
        QCOMPARE(outcome.delivered.size(), std::size_t(4));
        QCOMPARE(outcome.failed, (std::vector<MediaTime>{t(1), t(3), t(1)}));
    }

    void noRetryWhenEverythingCameOut() {
        ScriptedPasses script;
        const auto outcome = run(script, {t(0), t(1)});
        QCOMPARE(script.opened.size(), std::size_t(1));
        QCOMPARE(outcome.delivered.size(), std::size_t(2));
    }

    void anEmptyBatchOpensNoPass() {
        ScriptedPasses script;
        const auto outcome = run(script, {});
        QVERIFY(script.opened.empty());
        QCOMPARE(outcome.end, ThumbnailBatchEnd::completed);
    }

    // Second 0 fails, 1 is delivered, and reaching 2 requests the stop, which ends the pass.
    // Second 0 is then owed a retry, but after the stop no second pass is opened.
    void aStoppedBatchIsNotRetried() {
        ScriptedPasses script;
        std::stop_source stop;
        script.stopSource = &stop;
        script.failuresLeft = {{0, 1}};
        script.stopAt = {2};
        const auto outcome = run(script, {t(0), t(1), t(2), t(3)}, stop.get_token());
        QCOMPARE(script.opened.size(), std::size_t(1));
        QCOMPARE(outcome.delivered, (std::vector<MediaTime>{t(1)}));
        QCOMPARE(outcome.end, ThumbnailBatchEnd::interrupted);
    }

    // A token that is already stopped ends the batch before the opener is ever called.
    void aBatchStoppedBeforeItStartsOpensNothing() {
        ScriptedPasses script;
        std::stop_source stop;
        stop.request_stop();
        const auto outcome = run(script, {t(0)}, stop.get_token());
        QVERIFY(script.opened.empty());
        QCOMPARE(outcome.end, ThumbnailBatchEnd::interrupted);
    }

    // Shared out between decoders, the stand-ins are still every keyframe that serves a time,
    // each the keyframe's own picture.
    void keyframeStandInsOnSeveralDecoders_data() {
        QTest::addColumn<int>("decoders");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("more than times") << 8;
    }
    // Each decoder count, including more decoders than times, must give the same four keyframes.
    void keyframeStandInsOnSeveralDecoders() {
        QFETCH(int, decoders);
        // A keyframe every second (30 frames), four seconds.
        const QString clip = test::indexedClip(QStringLiteral("indexed-4s.mp4"), 4);
        QVERIFY(!clip.isEmpty());
        std::vector<MediaTime> times;
        for (double seconds : {0.1, 0.5, 1.2, 1.7, 2.4, 3.5})
            times.push_back(MediaTime::fromSeconds(seconds, 1000));
        // The callback may run on several decoder threads, so the shared set and flag are guarded.
        std::mutex mutex;
        std::set<int> frames;
        bool allKeyframePictures = true;
        renderKeyframeThumbnails(
            times, MediaAsset::open(clip.toStdString()), 160, {},
            [&](const FrameResult& result) {
                // Turns the delivered time into a frame index at 30 frames per second. For
                // example, 1.7 s is served by the keyframe at 1 s, which gives frame 30.
                const int frame = int(std::lround(result.actualTime.seconds() * 30));
                const bool shown = test::frameIndexOf(result.image) == frame;
                const std::lock_guard lock(mutex);
                frames.insert(frame);
                allKeyframePictures = allKeyframePictures && shown;
            },
            decoders);
        // The six times fall into the four one-second keyframe spans, so each keyframe appears
        // once.
        QCOMPARE(frames, (std::set<int>{0, 30, 60, 90}));
        QVERIFY(allKeyframePictures);
    }
};

QTEST_GUILESS_MAIN(ThumbnailBatchTest)
#include "tst_thumbnailbatch.moc"
