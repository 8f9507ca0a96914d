/*
 * Replays every kept fuzz input through the same Target entries that libFuzzer calls. It also
 * checks that openAndDecode reads real videos from memory and fails without crashing on damaged
 * ones. keptInputsBelongToTargets checks that each folder under the regressions and seeds roots
 * matches a target name, because replaysKeptInputs_data visits only folders named after targets
 * and would otherwise skip an input without notice. Rows are named root/target/file so that a
 * failing input can be found on disk.
 */
#include "fuzz/entries/FuzzEntries.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>

using namespace kf;

namespace {

// An unreadable file yields an empty array rather than an error, which the callers then check for.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A view into data, valid only while that QByteArray lives unchanged.
fuzz::Bytes bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

const fuzz::Target* targetNamed(const QString& name) {
    for (const fuzz::Target& target : fuzz::targets()) {
        if (name == QLatin1String(target.name))
            return &target;
    }
    return nullptr;
}

} // namespace

// Inputs the fuzzers once broke the program with, and the seeds they start from, run through the
// very entry each target calls; and the in-memory file that the media target reads through.
class FuzzRegressionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptInputsBelongToTargets() {
        for (const QString& folder :
             {QStringLiteral(KF_FUZZ_REGRESSIONS), QStringLiteral(KF_FUZZ_SEEDS)}) {
            const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& name : names)
                QVERIFY2(targetNamed(name), qPrintable(folder + "/" + name + " names no target"));
        }
    }

    void replaysKeptInputs_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const QString& folder :
             {QStringLiteral(KF_FUZZ_REGRESSIONS), QStringLiteral(KF_FUZZ_SEEDS)}) {
            for (const fuzz::Target& target : fuzz::targets()) {
                const QDir dir(folder + QLatin1Char('/') + QLatin1String(target.name));
                for (const QString& file : dir.entryList(QDir::Files)) {
                    const QString path = dir.filePath(file);
                    QTest::newRow(
                        qPrintable(QDir(folder).dirName() + "/" + target.name + "/" + file))
                        << QString::fromLatin1(target.name) << path;
                }
            }
        }
    }

    // Each case passes by coming back: a crash, a sanitizer report or a broken promise ends
    // the test program.
    void replaysKeptInputs() {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray input = file.readAll();
        // targetNamed cannot return null here, because each row's target name came from targets().
        targetNamed(target)->run(bytesOf(input));
    }

    void decodesVideosFromMemory_data() {
        QTest::addColumn<QString>("video");
        QTest::newRow("mp4 with B-frames") << test::indexedClip(QStringLiteral("fuzz-seed.mp4"));
        test::IndexedClip matroska;
        // Each row uses a different container and codec, so the in-memory source is exercised
        // beyond MP4.
        matroska.encoder = QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime"};
        QTest::newRow("matroska vp9")
            << test::indexedClip(QStringLiteral("fuzz-seed.mkv"), matroska);
        test::IndexedClip avi;
        avi.encoder = QStringList{"-c:v", "mpeg4", "-q:v", "3"};
        QTest::newRow("avi mpeg4") << test::indexedClip(QStringLiteral("fuzz-seed.avi"), avi);
    }

    void decodesVideosFromMemory() {
        QFETCH(QString, video);
        QVERIFY(!video.isEmpty());
        const fuzz::MediaOutcome outcome = fuzz::openAndDecode(bytesOf(contentsOf(video)));
        QVERIFY(outcome.opened);
        // Both the first frame and the middle frame must decode, and the first must be the frame
        // that test::frameIndexOf reads as 0.
        QCOMPARE(outcome.framesDecoded, 2);
        QCOMPARE(test::frameIndexOf(outcome.firstFrame), 0);
    }

    void damagedVideosFailCleanly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        const QByteArray mp4 = contentsOf(test::indexedClip(QStringLiteral("fuzz-seed.mp4")));
        QVERIFY(!mp4.isEmpty());
        QTest::newRow("empty") << QByteArray() << false;
        // 4096 bytes of 'x' match no container.
        QTest::newRow("not a video") << QByteArray(4096, 'x') << false;
        // The index of an MP4 made by ffmpeg is at its end: cut off, nothing can be found.
        QTest::newRow("cut in half") << mp4.left(mp4.size() / 2) << false;
        QByteArray scrambled = mp4;
        // Flips bits in every 7th byte from a third of the way in; the row expects the file still
        // to open, and its frames may decode or fail.
        for (qsizetype i = scrambled.size() / 3; i < scrambled.size(); i += 7)
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
        QTest::newRow("scrambled frames") << scrambled << true;
    }

    void damagedVideosFailCleanly() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        const fuzz::MediaOutcome outcome = fuzz::openAndDecode(bytesOf(bytes));
        QCOMPARE(outcome.opened, opens);
        // When a file opens, the frame count is left free; only the absence of crashes and of
        // foreign exceptions is tested.
        if (!opens)
            QCOMPARE(outcome.framesDecoded, 0);
    }
};

QTEST_GUILESS_MAIN(FuzzRegressionsTest)
#include "tst_regressions.moc"
