// The shot analysis of real clips: shots of moving, still, dark and panning pictures with known
// cuts, a fade through black and a flash (test::sixShotsClip), cuts on frames the analysis
// passes over, and dissolves.

#include "extraction/Sharpness.h"
#include "extraction/ShotAnalysis.h"
#include "media/Error.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"
#include "support/ShotClips.h"

#include <QtTest>
#include <atomic>
#include <map>

using namespace kf;

namespace {
constexpr int kRate = 25;
} // namespace

class ShotAnalysisTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!test::sixShotsClip().isEmpty()); }

    void findsTheKnownCuts() {
        std::vector<double> reported;
        const FrameChanges measured =
            measureFrameChanges(MediaAsset::open(test::sixShotsClip().toStdString()),
                                [&](double done) { reported.push_back(done); });
        QCOMPARE(measured.times.size(), std::size_t(6 * 2 * kRate));
        QVERIFY(!reported.empty());
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        QCOMPARE(reported.back(), 1.0);

        const std::vector<Shot> shots = findShots(measured, {});
        std::vector<std::size_t> starts;
        for (const Shot& shot : shots)
            starts.push_back(shot.firstFrame);
        QVERIFY2(shots.size() == 5 || shots.size() == 6, qPrintable(QString::number(shots.size())));
        const std::vector<std::size_t> known{0, 50, 100, 150, 200};
        for (std::size_t i = 0; i < known.size(); ++i)
            QCOMPARE(starts[i], known[i]);
        if (shots.size() == 6) // the fade through black, counted once
            QVERIFY(starts[5] >= 225 && starts[5] <= 275);
        // The shots cover the clip without gap: each ends where the next starts, the last at
        // the end of the last frame.
        for (std::size_t i = 0; i + 1 < shots.size(); ++i)
            QCOMPARE(shots[i].end, shots[i + 1].start);
        QCOMPARE(shots.back().end.seconds(), 12.0);
        QCOMPARE(shots[1].start.seconds(), 2.0);

        // Each shot's still comes from its first second, clear of the cut.
        const std::vector<FrameSpan> spans = shotStillSpans(measured, shots);
        QCOMPARE(spans.size(), shots.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            QCOMPARE(spans[i].from, measured.times[shots[i].firstFrame + 2]);
            QCOMPARE(spans[i].time, spans[i].from);
            QVERIFY(spans[i].to.seconds() <= shots[i].start.seconds() + 1.0);
            QVERIFY(spans[i].to.seconds() > shots[i].start.seconds() + 0.9);
        }
    }

    // A cut on a frame that the analysis passes over (a B-frame no other frame refers to) is
    // still placed on that frame, not on the decoded frame after it.
    void cutsOnTheirOwnFrame_data() {
        QTest::addColumn<int>("cut");
        QTest::newRow("on the first B-frame of a pair") << 49;
        QTest::newRow("on the second B-frame of a pair") << 50;
        QTest::newRow("on a P-frame") << 51;
    }
    void cutsOnTheirOwnFrame() {
        QFETCH(int, cut);
        const FrameChanges measured =
            measureFrameChanges(MediaAsset::open(test::bFrameCutClip(cut).toStdString()));
        QCOMPARE(measured.times.size(), std::size_t(4 * kRate));
        // The B-frames were passed over, as far as no cut may fall among them.
        QVERIFY(measured.measuredFrames.size() < measured.times.size() * 3 / 4);
        for (const double sensitivity : {CutSettings::kDefaultSensitivity, 1.0}) {
            const std::vector<Shot> shots = findShots(measured, {.sensitivity = sensitivity});
            QCOMPARE(shots.size(), std::size_t(2));
            QCOMPARE(shots[1].firstFrame, std::size_t(cut));
            QCOMPARE(shots[1].start, measured.times[std::size_t(cut)]);
            QCOMPARE(shots[1].start.seconds(), cut / double(kRate));
        }
    }

    // However readily cuts are taken, a dissolve between two shots gives one at most, within it,
    // and a counter ticking over in the shot after it none.
    void aDissolveGivesOneCutAtMost_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<double>("sensitivity");
        QTest::newRow("default") << test::dissolveClip() << CutSettings::kDefaultSensitivity;
        QTest::newRow("most sensitive") << test::dissolveClip() << 1.0;
        QTest::newRow("bars into a counter, sensitive") << test::barsDissolveClip() << 0.8;
        QTest::newRow("bars into a counter, most sensitive") << test::barsDissolveClip() << 1.0;
    }
    void aDissolveGivesOneCutAtMost() {
        QFETCH(QString, clip);
        QFETCH(double, sensitivity);
        QVERIFY(!clip.isEmpty());
        const FrameChanges measured = measureFrameChanges(MediaAsset::open(clip.toStdString()));
        QCOMPARE(measured.times.size(), std::size_t(5 * kRate));
        const std::vector<Shot> shots =
            findShots(measured, {.sensitivity = sensitivity, .minimumShotSeconds = 1});
        QVERIFY2(shots.size() <= 2, qPrintable(QString::number(shots.size())));
        if (shots.size() == 2)
            QVERIFY(shots[1].start.seconds() >= 2 && shots[1].start.seconds() <= 3);
    }

    // Taking the stills while measuring changes nothing but the work: the same shots, each
    // still the frame that measuring its span anew chooses among the same frames, and each kept
    // or handed-over still, pixel for pixel, the picture the frame generator decodes for its
    // time.
    void takesTheStillsWhileMeasuring_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("handOver");
        QTest::newRow("six shots, kept") << test::sixShotsClip() << false;
        QTest::newRow("six shots, handed over") << test::sixShotsClip() << true;
        QTest::newRow("cut on a B-frame, kept") << test::bFrameCutClip(49) << false;
        QTest::newRow("cut on a B-frame, handed over") << test::bFrameCutClip(49) << true;
    }
    void takesTheStillsWhileMeasuring() {
        QFETCH(QString, clip);
        QFETCH(bool, handOver);
        const auto asset = MediaAsset::open(clip.toStdString());
        // Handed over from the measuring thread, as soon as each is chosen.
        std::map<MediaTime, KeptFrame> handed;
        const FrameChanges measured =
            measureFrameChanges(asset, {}, {}, StillTaking::whileMeasuring,
                                handOver ? StillHandover([&](const KeptFrame& still) {
                                    handed.try_emplace(still.time(), still);
                                    return true;
                                })
                                         : StillHandover());
        const std::vector<Shot> shots = findShots(measured, {});
        std::vector<std::size_t> starts, plainStarts;
        for (const Shot& shot : shots)
            starts.push_back(shot.firstFrame);
        for (const Shot& shot : findShots(measureFrameChanges(asset), {}))
            plainStarts.push_back(shot.firstFrame);
        QCOMPARE(starts, plainStarts);

        FrameScore score = sharpestFrameScore();
        score.referenceFramesOnly = true;
        FrameGenerator generator(asset);
        std::size_t kept = 0;
        for (const Shot& shot : shots) {
            const std::optional<FrameSpan> span = shotStillSpan(measured, shot);
            QVERIFY(span);
            const std::optional<ChosenStill> chosen = chosenStill(measured, shot, *span);
            QVERIFY(chosen);
            FrameSequence anew = generator.bestImages({*span}, score);
            const std::optional<FrameResult> frame = anew.next();
            QVERIFY(frame && !frame->error);
            QCOMPARE(chosen->time, frame->actualTime);
            QCOMPARE(chosen->handedOver, handOver);
            QVERIFY(!(chosen->kept && chosen->handedOver));
            if (chosen->kept) {
                ++kept;
                QCOMPARE(chosen->kept->time(), chosen->time);
                QCOMPARE(chosen->kept->image(), frame->image);
            }
            if (chosen->handedOver) {
                ++kept;
                const auto still = handed.find(chosen->time);
                QVERIFY(still != handed.end());
                QCOMPARE(still->second.image(), frame->image);
            }
        }
        QCOMPARE(kept, shots.size());
    }

    // A stop ends the analysis with CancelledError, however far it got.
    void stops() {
        std::stop_source stop;
        std::atomic<int> calls = 0;
        QVERIFY_THROWS_EXCEPTION(CancelledError,
                                 measureFrameChanges(
                                     MediaAsset::open(test::sixShotsClip().toStdString()),
                                     [&](double done) {
                                         ++calls;
                                         if (done >= 0.3)
                                             stop.request_stop();
                                     },
                                     stop.get_token()));
        QVERIFY(calls > 0 && calls < 60);
    }
};

QTEST_GUILESS_MAIN(ShotAnalysisTest)
#include "tst_shotanalysis.moc"
