/*
 * Tests the thumbnail cache's keys, cost accounting and lookup order with Qt Test slots, many of
 * them data-driven. ThumbKey turns a MediaTime into rounded milliseconds plus a width bucket, and
 * ThumbnailCache stores thumbnails under those keys, charging each entry a cost against a limit
 * chosen from physical memory. A separate coarse store answers lookups by nearby time.
 * chooseCellImage combines both stores with a caller's last image to pick what a cell shows. Each
 * slot builds its own cache, so no state passes between cases.
 */
#include "strip/CellImageChoice.h"
#include "strip/ThumbKey.h"
#include "strip/ThumbnailCache.h"

#include <QtTest>

using namespace kf;

Q_DECLARE_METATYPE(kf::MediaTime)
Q_DECLARE_METATYPE(kf::CellImageSource)

namespace {

// Makes a solid-colour 16:9 picture of the given width (240 gives 240×135), stamped with a frame
// time on a 90000 timescale; the colour and width let a lookup's result be identified.
Thumbnail thumbnailOf(int width, QColor colour = Qt::gray, double frameSeconds = 0) {
    QImage image(width, width * 9 / 16, QImage::Format_RGBX8888);
    image.fill(colour);
    return {image, MediaTime::fromSeconds(frameSeconds, 90000)};
}

constexpr std::uint64_t GiB = std::uint64_t(1) << 30;

} // namespace

class ThumbnailCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Half milliseconds round away from zero in both signs: 25/10000 s is 2.5 ms and gives 3, and
    // -2.5 ms gives -3; 397/600 s is about 661.67 ms and gives 662; 1001/30000 s is about 33.37 ms
    // and gives 33. The last row checks a value beyond 32-bit range.
    void keyRounding_data() {
        QTest::addColumn<MediaTime>("time");
        QTest::addColumn<qint64>("millis");
        QTest::newRow("1.0005 s rounds up") << MediaTime(10005, 10000) << qint64(1001);
        QTest::newRow("1.0004 s rounds down") << MediaTime(10004, 10000) << qint64(1000);
        QTest::newRow("2.5 ms rounds away from zero") << MediaTime(25, 10000) << qint64(3);
        QTest::newRow("-2.5 ms rounds away from zero") << MediaTime(-25, 10000) << qint64(-3);
        QTest::newRow("a 600 timescale sample") << MediaTime(397, 600) << qint64(662);
        QTest::newRow("NTSC frame 1") << MediaTime(1001, 30000) << qint64(33);
        QTest::newRow("far into a long video")
            << MediaTime(36'000'000'001, 1000) << qint64(36'000'000'001);
    }

    void keyRounding() {
        QFETCH(MediaTime, time);
        QFETCH(qint64, millis);
        QCOMPARE(ThumbKey::of(time, 120).timeMillis, millis);
        QCOMPARE(ThumbKey::of(time, 120).widthBucket, 120);
    }

    // Keys compare by milliseconds and bucket only, so 1000/1000 and 600/600 (both 1000 ms) match,
    // while 601/600 (about 1001.67, so 1002 ms) or another bucket does not; a key built from its
    // fields must hash the same.
    void keysEqualOnBothFields() {
        const ThumbKey a = ThumbKey::of(MediaTime(1000, 1000), 60);
        QCOMPARE(a, ThumbKey::of(MediaTime(600, 600), 60));
        QVERIFY(a != ThumbKey::of(MediaTime(600, 600), 120));
        QVERIFY(a != ThumbKey::of(MediaTime(601, 600), 60));
        QCOMPARE(qHash(a), qHash(ThumbKey{1000, 60}));
    }

    // The limit steps up at 8 GiB and again at 32 GiB: 200 MiB, 300 MiB, then 500 MiB. A reported
    // size of 0 falls to the lowest step.
    void costLimitFollowsPhysicalMemory_data() {
        QTest::addColumn<quint64>("memory");
        QTest::addColumn<qsizetype>("limit");
        QTest::newRow("4 GiB") << quint64(4 * GiB) << qsizetype(209'715'200);
        QTest::newRow("just below 8 GiB") << quint64(8 * GiB - 1) << qsizetype(209'715'200);
        QTest::newRow("8 GiB") << quint64(8 * GiB) << qsizetype(314'572'800);
        QTest::newRow("just below 32 GiB") << quint64(32 * GiB - 1) << qsizetype(314'572'800);
        QTest::newRow("32 GiB") << quint64(32 * GiB) << qsizetype(524'288'000);
        QTest::newRow("unknown") << quint64(0) << qsizetype(209'715'200);
    }

    void costLimitFollowsPhysicalMemory() {
        QFETCH(quint64, memory);
        QFETCH(qsizetype, limit);
        QCOMPARE(ThumbnailCache::costLimitFor(memory), limit);
    }

    void defaultCacheUsesTheMachinesLimit() {
        const ThumbnailCache cache;
        QCOMPARE(cache.costLimit(), ThumbnailCache::defaultCostLimit());
        // The default constructor takes defaultCostLimit, which is never below the lowest step on
        // any machine.
        QVERIFY(cache.costLimit() >= 209'715'200);
    }

    void costIsBytesPerRowTimesHeight() {
        const QImage image(101, 57, QImage::Format_RGBX8888);
        // Cost counts whole padded rows rather than width times depth, and a null image costs
        // nothing.
        QCOMPARE(ThumbnailCache::costOf(image), qsizetype(image.bytesPerLine()) * 57);
        QCOMPARE(ThumbnailCache::costOf(QImage()), qsizetype(0));
    }

    void totalCostStaysWithinTheLimit() {
        const Thumbnail thumb = thumbnailOf(240);
        const qsizetype cost = ThumbnailCache::costOf(thumb.image);
        // The limit leaves room for exactly ten entries of this cost, so 25 inserts must evict;
        // the test expects the oldest to go and the newest to stay.
        ThumbnailCache cache(cost * 10);
        for (int i = 0; i < 25; ++i)
            cache.insert(thumb, {i * 1000, 240}, cost);
        QVERIFY(cache.totalCost() <= cost * 10);
        QVERIFY(cache.image({24000, 240})); // the newest stays
        QVERIFY(!cache.image({0, 240}));    // the oldest went
        int kept = 0;
        for (int i = 0; i < 25; ++i)
            kept += cache.image({i * 1000, 240}) ? 1 : 0;
        QCOMPARE(kept, 10);
    }

    void anEntryAboveTheLimitIsNotKept() {
        ThumbnailCache cache(1000);
        // An entry costing 5000 against a limit of 1000 is refused outright, leaving the total at
        // zero.
        cache.insert(thumbnailOf(240), {0, 240}, 5000);
        QVERIFY(!cache.image({0, 240}));
        QCOMPARE(cache.totalCost(), qsizetype(0));
    }

    void entriesKeepTheirFrameTime() {
        ThumbnailCache cache;
        // A cost of 1 keeps the entry far inside the default limit whatever the picture's size.
        cache.insert(thumbnailOf(120, Qt::red, 4.2), {4000, 120}, 1);
        const auto got = cache.image({4000, 120});
        QVERIFY(got);
        QCOMPARE(got->frameTime, MediaTime::fromSeconds(4.2, 90000));
        QCOMPARE(got->image.pixelColor(0, 0), QColor(Qt::red));
    }

    void coarsePicturesAreFoundNearby() {
        ThumbnailCache cache;
        // Coarse pictures are keyed by milliseconds alone and found by nearest time: 900 is nearer
        // 0, 1000 is equidistant and takes the earlier, 1001 takes 2000. Past the last picture the
        // reach is coarseReachMillis, inclusive.
        QVERIFY(!cache.coarseImage(0));
        cache.insertCoarse(thumbnailOf(120, Qt::red, 0), 0);
        cache.insertCoarse(thumbnailOf(120, Qt::blue, 2), 2000);
        QCOMPARE(cache.coarseImage(900)->image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(cache.coarseImage(1000)->image.pixelColor(0, 0), QColor(Qt::red)); // tie: earlier
        QCOMPARE(cache.coarseImage(1001)->image.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(cache.coarseImage(2000 + ThumbnailCache::coarseReachMillis)->frameTime,
                 MediaTime::fromSeconds(2, 90000));
        QVERIFY(!cache.coarseImage(2001 + ThumbnailCache::coarseReachMillis));
        // A coarse picture is never a cell's own bitmap.
        QVERIFY(!cache.image({0, 120}));
    }

    // Rows trace the expected fallback order: own bucket, then a larger other bucket before a
    // smaller one, then a coarse picture, then the last image, then a placeholder. Each picture is
    // made at its own width, so the width column shows which one came back.
    void cellChoiceOrder_data() {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QList<int>>("cachedBuckets");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<bool>("last");
        QTest::addColumn<CellImageSource>("source");
        QTest::addColumn<int>("width"); // of the picture shown, 0 for none
        using S = CellImageSource;
        QTest::newRow("own bucket first")
            << 120 << QList<int>{60, 120, 240} << true << true << S::ownBucket << 120;
        QTest::newRow("240 before 60")
            << 120 << QList<int>{60, 240} << true << true << S::otherBucket << 240;
        QTest::newRow("120 before 60")
            << 240 << QList<int>{60, 120} << false << false << S::otherBucket << 120;
        QTest::newRow("60 when alone")
            << 240 << QList<int>{60} << true << true << S::otherBucket << 60;
        QTest::newRow("coarse before last image")
            << 60 << QList<int>{} << true << true << S::coarse << 30;
        QTest::newRow("last image") << 60 << QList<int>{} << false << true << S::lastImage << 20;
        QTest::newRow("placeholder") << 60 << QList<int>{} << false << false << S::placeholder << 0;
    }

    void cellChoiceOrder() {
        QFETCH(int, bucket);
        QFETCH(QList<int>, cachedBuckets);
        QFETCH(bool, coarse);
        QFETCH(bool, last);
        QFETCH(CellImageSource, source);
        QFETCH(int, width);
        ThumbnailCache cache;
        const MediaTime time(3, 1);
        for (int b : cachedBuckets)
            cache.insert(thumbnailOf(b), ThumbKey::of(time, b), 1);
        // Other times' bitmaps must not be taken for this one.
        cache.insert(thumbnailOf(bucket), ThumbKey::of(MediaTime(4, 1), bucket), 1);
        // The coarse picture at 2000 ms lies 1000 ms before the cell's 3000 ms, and the coarse row
        // expects it to be found.
        if (coarse)
            cache.insertCoarse(thumbnailOf(30), 2000);
        const std::optional<Thumbnail> lastImage =
            last ? std::optional(thumbnailOf(20)) : std::nullopt;
        const CellImage chosen = chooseCellImage(cache, time, bucket, lastImage);
        QCOMPARE(chosen.source, source);
        QCOMPARE(chosen.thumbnail ? chosen.thumbnail->image.width() : 0, width);
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(ThumbnailCacheTest)
#include "tst_thumbnailcache.moc"
