/*
 * Tests CapturedTimes' list of manual times. Additions stay sorted. A repeat of the same instant
 * is dropped even when written with another timescale, and the first value added is kept. Times
 * that are not numbers are rejected. Removal by index emits manualTimesChanged only when the index
 * exists.
 */
#include "state/CapturedTimes.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kf;

namespace {

// 3 000 000 000 s plus a sliver: three different instants whose seconds are the same double.
const MediaTime kHuge(3'000'000'000, 1);
// Near 3e9, doubles are spaced about 4.8e-7 apart, far more than the one-billionth-of-a-second
// sliver, so seconds() rounds all three constants to the same value.
const MediaTime kHugePlusA(3'000'000'000LL * 1'000'000'007 + 1, 1'000'000'007);
const MediaTime kHugePlusB(3'000'000'000LL * 1'000'000'009 + 1, 1'000'000'009);

} // namespace

// Lets QTest use the vector as a data column type.
Q_DECLARE_METATYPE(std::vector<kf::MediaTime>)

class CapturedTimesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void manualTimesStaySortedAndUnique_data() {
        QTest::addColumn<std::vector<MediaTime>>("added");
        QTest::addColumn<std::vector<MediaTime>>("expected");

        QTest::newRow("sorted on insert") << std::vector<MediaTime>{{5, 1}, {2, 1}, {9, 1}}
                                          << std::vector<MediaTime>{{2, 1}, {5, 1}, {9, 1}};
        QTest::newRow("same instant twice")
            << std::vector<MediaTime>{{5, 1}, {5, 1}} << std::vector<MediaTime>{{5, 1}};
        // 1/2, 300/600 and 15/30 are all half a second. Only the first is kept, and the test
        // compares its exact value and timescale.
        QTest::newRow("same instant, other timescale")
            << std::vector<MediaTime>{{1, 2}, {300, 600}, {15, 30}}
            << std::vector<MediaTime>{{1, 2}};
        QTest::newRow("not numeric") << std::vector<MediaTime>{MediaTime::invalid(),
                                                               MediaTime::indefinite(),
                                                               MediaTime::positiveInfinity(),
                                                               MediaTime::negativeInfinity(),
                                                               {3, 1}}
                                     << std::vector<MediaTime>{{3, 1}};
        // The exact order would be kHuge, then B, then A. The expected list instead keeps
        // insertion order for equal seconds, yet the repeated A is still recognised and dropped.
        QTest::newRow("equal seconds, different instants: later additions go after")
            << std::vector<MediaTime>{kHugePlusA, kHugePlusB, kHuge, kHugePlusA}
            << std::vector<MediaTime>{kHugePlusA, kHugePlusB, kHuge};
    }

    void manualTimesStaySortedAndUnique() {
        QFETCH(std::vector<MediaTime>, added);
        QFETCH(std::vector<MediaTime>, expected);
        CapturedTimes captures;
        for (const MediaTime& time : added)
            captures.addManualTime(time);
        const std::vector<MediaTime>& times = captures.manualTimes();
        QCOMPARE(times.size(), expected.size());
        for (size_t i = 0; i < times.size(); ++i) {
            // Exact values, not only instants: the first of equal instants is the one kept.
            QCOMPARE(times[i].value(), expected[i].value());
            QCOMPARE(times[i].timescale(), expected[i].timescale());
        }
    }

    // Removal takes an index into the sorted list. Indexes 7, 3 and -1 fall outside the three
    // entries and emit nothing. Index 1 removes 5 and emits once.
    void removingManualTimes() {
        CapturedTimes captures;
        for (int s : {2, 5, 9})
            captures.addManualTime(MediaTime(s, 1));
        QSignalSpy changes(&captures, &CapturedTimes::manualTimesChanged);
        captures.removeManualTime(7);
        captures.removeManualTime(3);
        captures.removeManualTime(-1);
        QCOMPARE(changes.count(), 0);
        captures.removeManualTime(1);
        QCOMPARE(captures.manualTimes(), (std::vector<MediaTime>{{2, 1}, {9, 1}}));
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_GUILESS_MAIN(CapturedTimesTest)
#include "tst_capturedtimes.moc"
