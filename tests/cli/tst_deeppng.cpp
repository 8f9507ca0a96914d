// `--depth 16` writes 16-bit PNG that keeps the steps of a 10-bit source, all the way from the
// decoder to the file; 8-bit sources and the default stay 8-bit.

#include "RunProgram.h"
#include "support/Fixtures.h"
#include "support/PictureFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kf::test::runProgram;

namespace {

// The bit depth in a PNG file's header (IHDR), 0 when the file is no PNG.
int pngBitDepth(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The 8-byte signature, the 4-byte chunk length, the "IHDR" type and the 4-byte width and
    // height take 24 bytes, so byte 24 holds the bit depth.
    const QByteArray head = file.read(26);
    if (head.size() < 26 || !head.startsWith("\x89PNG") || head.mid(12, 4) != "IHDR")
        return 0;
    return static_cast<unsigned char>(head[24]);
}

QString onlyFile(const QTemporaryDir& dir) {
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    // Empty when the folder holds no file or more than one, so either case fails the non-empty
    // check in the test.
    return names.size() == 1 ? dir.filePath(names.first()) : QString();
}

} // namespace

class DeepPngTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesWhatTheSourceHolds_data() {
        QTest::addColumn<bool>("tenBit");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("minimumLevels");
        QTest::addColumn<int>("maximumLevels");
        // A 16-bit file from the 10-bit ramp must show at least 600 distinct levels, more than the
        // 256 that 8 bits can hold, so it proves the extra steps were kept; the 8-bit rows keep to
        // 256.
        QTest::newRow("10-bit, 16 asked")
            << true << QStringList{"--depth", "16"} << 16 << 600 << 100000;
        QTest::newRow("10-bit, 16 asked, with overlay")
            << true << QStringList{"--depth", "16", "--overlay", "top-left"} << 16 << 600 << 100000;
        QTest::newRow("10-bit, default") << true << QStringList{} << 8 << 1 << 256;
        QTest::newRow("8-bit, 16 asked") << false << QStringList{"--depth", "16"} << 8 << 1 << 256;
    }
    void writesWhatTheSourceHolds() {
        QFETCH(bool, tenBit);
        QFETCH(QStringList, options);
        QFETCH(int, depth);
        QFETCH(int, minimumLevels);
        QFETCH(int, maximumLevels);
        const QString clip = tenBit ? kf::test::tenBitRampClip()
                                    : kf::test::indexedClip(QStringLiteral("deep-8bit.mp4"));
        QVERIFY(!clip.isEmpty());

        QTemporaryDir out;
        const auto result = runProgram(QStringList{"export", "-o", out.path(), "--at", "0.5"} +
                                       options + QStringList{clip});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QString file = onlyFile(out);
        QVERIFY(!file.isEmpty());
        QCOMPARE(pngBitDepth(file), depth);
        // Levels are counted only for the ten-bit ramp; for the 8-bit source only the header depth
        // is checked.
        if (tenBit) {
            const int levels = kf::test::distinctLevels(QImage(file));
            QVERIFY2(levels >= minimumLevels && levels <= maximumLevels,
                     qPrintable(QString::number(levels)));
        }
    }
};

QTEST_GUILESS_MAIN(DeepPngTest)
#include "tst_deeppng.moc"
