/*
 * Checks how splitIntoDecodeRuns cuts a plan of time reaches into consecutive runs by keyframe
 * stretch, so that each run can go to one decoder. Rows give the reaches in seconds, where a point
 * is a reach from t to t, then the keyframe times, then the expected runs as pairs of first index
 * and count. split converts seconds to MediaTime at a timescale of 1000. Besides matching the
 * exact runs, it checks that the runs cover the plan in order with no empty run.
 */
#include "media/DecodeRuns.h"

#include <QtTest>

using namespace kf;

namespace {

using Reaches = QList<QPair<double, double>>;
using Runs = QList<QPair<int, int>>; // first, count

// NaN becomes an invalid time, which lets rows hold times that are no point; every other value is
// expressed at a timescale of 1000.
MediaTime at(double seconds) {
    if (std::isnan(seconds))
        return MediaTime::invalid();
    return MediaTime::fromSeconds(seconds, 1000);
}

Reaches points(std::initializer_list<double> times) {
    Reaches reaches;
    for (double t : times)
        reaches << qMakePair(t, t);
    return reaches;
}

QList<double> every(double step, double from, double to) {
    QList<double> times;
    // The 1e-9 slack keeps the last step, since 2.002 added six times may land just above 12.012.
    for (double t = from; t <= to + 1e-9; t += step)
        times << t;
    return times;
}

} // namespace

class DecodeRunsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
};

void DecodeRunsTest::split_data() {
    QTest::addColumn<Reaches>("plan");
    QTest::addColumn<QList<double>>("keyframes");
    QTest::addColumn<Runs>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Keyframes at 0, 2.002, 4.004, 6.006, 8.008, 10.01 and 12.012: seven keyframes.
    const QList<double> everyTwo = every(2.002, 0, 12.012);

    QTest::newRow("empty plan") << Reaches{} << everyTwo << Runs{};
    QTest::newRow("no keyframes known: one run")
        << points({0, 2, 4, 6}) << QList<double>{} << Runs{{0, 4}};
    QTest::newRow("one time each between keyframes")
        << points({1, 3, 5, 7, 9}) << everyTwo << Runs{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    // Every 2 s against keyframes every 2.002 s: 0 and 2 share the first stretch.
    QTest::newRow("every 2 s, keyframes every 2.002 s")
        << points({0, 2, 4, 6, 8}) << everyTwo << Runs{{0, 2}, {2, 1}, {3, 1}, {4, 1}};
    QTest::newRow("several times between the same keyframes stay together")
        << points({0.5, 1, 1.5, 2.5, 3, 4.1}) << everyTwo << Runs{{0, 3}, {3, 2}, {5, 1}};
    // 2.001 lies before the keyframe at 2.002 and 2.002 lies on it, so the times split into runs
    // of 1 and then 2.
    QTest::newRow("a time on a keyframe starts its stretch")
        << points({2.001, 2.002, 2.003}) << everyTwo << Runs{{0, 1}, {1, 2}};
    QTest::newRow("repeats stay together")
        << points({3, 3, 3, 5, 5}) << everyTwo << Runs{{0, 3}, {3, 2}};
    // 9 and 9.5 share a stretch but are not adjacent; each return to an earlier stretch (1 after
    // 9, 0.2 after 9.5) starts a new run, so runs never reorder the plan.
    QTest::newRow("unsorted: back to an earlier stretch is a run of its own")
        << points({9, 1, 1.5, 9.5, 0.2}) << everyTwo << Runs{{0, 1}, {1, 2}, {3, 1}, {4, 1}};
    // -1 lies before the first keyframe 0.2 and 0.5 after it, so they split; 20 and 30 both lie
    // past the last keyframe 10 and share a run.
    QTest::newRow("before the first keyframe and past the last")
        << points({-1, 0.5, 20, 30}) << QList<double>{0.2, 10} << Runs{{0, 1}, {1, 1}, {2, 2}};
    QTest::newRow("the ends of the timeline")
        << points({-inf, 0, 5, inf}) << QList<double>{0, 4} << Runs{{0, 1}, {1, 1}, {2, 2}};
    // Even a leading NaN, with no run before it, joins the run that starts with 1, giving {0, 3}.
    QTest::newRow("a time that is no point joins the run before it")
        << points({nan, 1, nan, 5, nan}) << everyTwo << Runs{{0, 3}, {3, 2}};
    // Frames within a tolerance, or spans, may lie on both sides of a keyframe: a decoder that
    // may need the frames of the stretch before must not leave them to another.
    QTest::newRow("reaches across a keyframe join both sides")
        << Reaches{{0.5, 1.0}, {1.8, 2.2}, {2.5, 3.0}, {4.5, 5.0}} << everyTwo
        << Runs{{0, 3}, {3, 1}};
    // Both spans contain the keyframe at 2.002, so they join one run; 4.1–5.0 lies alone in the
    // next stretch.
    QTest::newRow("spans that meet on a keyframe share its frame")
        << Reaches{{1.0, 2.002}, {2.002, 3.0}, {4.1, 5.0}} << everyTwo << Runs{{0, 2}, {2, 1}};
    // A reach with its ends reversed is read as the same span: 3.0–2.5 lies in stretch 1 and
    // 1.0–0.5 in stretch 0, and that step backward starts a new run.
    QTest::newRow("reaches given back to front")
        << Reaches{{3.0, 2.5}, {1.0, 0.5}} << everyTwo << Runs{{0, 1}, {1, 1}};
}

void DecodeRunsTest::split() {
    QFETCH(Reaches, plan);
    QFETCH(QList<double>, keyframes);
    QFETCH(Runs, expected);

    std::vector<PlanReach> reaches;
    // Each pair becomes a PlanReach, and a NaN end becomes an invalid MediaTime through at.
    for (const auto& [from, to] : plan)
        reaches.push_back({.from = at(from), .to = at(to)});
    std::vector<MediaTime> keyframeTimes;
    for (double t : keyframes)
        keyframeTimes.push_back(at(t));

    const std::vector<DecodeRun> runs = splitIntoDecodeRuns(reaches, keyframeTimes);
    Runs actual;
    for (const DecodeRun& run : runs)
        actual << qMakePair(int(run.first), int(run.count));
    QCOMPARE(actual, expected);

    // Whatever the split, every element lands in exactly one run, and the runs keep plan order.
    std::size_t next = 0;
    for (const DecodeRun& run : runs) {
        // Each run must start where the previous one ended, beginning at 0, so no element is
        // skipped or counted twice.
        QCOMPARE(run.first, next);
        QVERIFY(run.count > 0);
        next += run.count;
    }
    // The counts must add up to the plan's size; an empty plan gives no runs and 0 == 0.
    QCOMPARE(next, reaches.size());
}

QTEST_GUILESS_MAIN(DecodeRunsTest)
#include "tst_decoderuns.moc"
