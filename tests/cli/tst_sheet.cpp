/*
 * Runs the sheet command on a generated 4-second clip and checks what it reports in JSON lines,
 * what image it writes, and what it says on error. The grid tests compute the expected size with
 * ContactSheetLayout::of and read each tile's frame number with frameIndexOf, tying the times the
 * command reports to the pixels it drew. Other tests cover output naming that never overwrites,
 * folder output for several videos, help text, and a table of bad inputs. Usage errors are
 * expected to exit 2 and failures reading or writing to exit 3.
 */
#include "RunProgram.h"
#include "extraction/ContactSheet.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace kf;

namespace {

using Result = kf::test::ProgramRun;
using kf::test::runProgram;

// 4 s at 30 fps, 320 × 240: frame N lies at N / 30 s and shows N.
QString clip() {
    return test::indexedClip(QStringLiteral("sheet-clip.mp4"), 4);
}

// Lists file names only, hidden ones included and sorted by name, so a comparison against it also
// catches any stray hidden file left beside the output.
QStringList files(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// With --json the command prints one object per line, progress events first, and the last line
// carries the result; empty output gives an empty object whose lookups fail the comparisons
// instead of crashing.
QJsonObject lastJsonLine(const QString& out) {
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QJsonObject()
                           : QJsonDocument::fromJson(lines.last().toUtf8()).object();
}

} // namespace

// Each slot starts its own program run, with its own temporary folder where it writes.
class SheetCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test needs the fixture, so a clip that could not be made fails once here.
    void initTestCase() { QVERIFY(!clip().isEmpty()); }

    // Four columns by two rows makes 8 tiles at a fixed width of 1000.
    void gridOfTheRightFramesWithTheirTimes() {
        QTemporaryDir out;
        const QString file = out.filePath("sheet.png");
        const Result result = runProgram({"sheet", "--columns", "4", "--rows", "2", "--width",
                                          "1000", "--json", clip(), "-o", file});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject last = lastJsonLine(result.out);
        QCOMPARE(last.value("event").toString(), QStringLiteral("result"));
        QCOMPARE(last.value("written").toString(), file);
        QCOMPARE(last.value("total").toInt(), 8);
        QCOMPARE(last.value("failed").toInt(), 0);
        QVERIFY(result.out.contains(QStringLiteral("\"event\":\"progress\"")));

        QImage sheet(file);
        // The expected height comes from the layout for the same width, columns, rows and 320 ×
        // 240 frame size, so the test follows any change in tile spacing.
        const auto layout = ContactSheetLayout::of(1000, 4, 2, QSize(320, 240));
        QCOMPARE(sheet.size(), QSize(1000, layout.height));
        const QJsonArray frameTimes = last.value("frameTimes").toArray();
        QCOMPARE(frameTimes.size(), 8);
        // Eight equal shares of 4 s: the middles lie at 0.25, 0.75, … s, each ± 0.25 s.
        for (int i = 0; i < 8; ++i) {
            // The tolerance is half a share, 0.25 s; the extra 1e-6 absorbs floating-point error.
            const double planned = (i + 0.5) * 0.5;
            const double shown = frameTimes.at(i).toDouble();
            QVERIFY2(std::abs(shown - planned) <= 0.25 + 1e-6,
                     qPrintable(QStringLiteral("%1 for %2").arg(shown).arg(planned)));
            // Each tile is cut out and scaled back to the clip's 320 × 240 before frameIndexOf
            // reads it; a shown time of 0.733 s, for example, must show frame lround(22.0) = 22.
            const QImage tile = sheet.copy(layout.tileRect(i)).scaled(320, 240);
            QCOMPARE(test::frameIndexOf(tile), int(std::lround(shown * 30)));
        }
    }

    // Every second over 4 s gives 4 stills near 0, 1, 2 and 3 s, each within half a second.
    void everySecondsFillsRowsFromTheStart() {
        QTemporaryDir out;
        const Result result =
            runProgram({"sheet", "--every", "1", "--json", "-o", out.filePath("s.jpg"), clip()});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject last = lastJsonLine(result.out);
        QCOMPARE(last.value("total").toInt(), 4);
        const QJsonArray frameTimes = last.value("frameTimes").toArray();
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::abs(frameTimes.at(i).toDouble() - i) <= 0.5);
        // The expected size implies a 1920-pixel width and six columns when only --every is given,
        // so four stills fill a single row.
        const QImage sheet(out.filePath("s.jpg"));
        QCOMPARE(sheet.size(),
                 QSize(1920, ContactSheetLayout::of(1920, 6, 1, QSize(320, 240)).height));
    }

    // A file already at the output path keeps its bytes; the sheet goes to the next free name with
    // _1 before the extension, and that path is printed.
    void neverReplacesAFile() {
        QTemporaryDir out;
        const QString file = out.filePath("sheet.png");
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
        existing.close();
        const Result result = runProgram({"sheet", "-o", file, clip()});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(files(out), QStringList({"sheet.png", "sheet_1.png"}));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("keep me"));
        QVERIFY(result.out.contains(out.filePath("sheet_1.png")));
        QVERIFY(!QImage(out.filePath("sheet_1.png")).isNull());
    }

    // With a folder as output, each sheet is named after its video with "-sheet" added, and the
    // second copy of the same video gets the _1 suffix instead of overwriting the first.
    void severalVideosIntoAFolder() {
        QTemporaryDir out;
        const Result result =
            runProgram({"sheet", "-f", "webp", "--rows", "1", "-o", out.path(), clip(), clip()});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(files(out), QStringList({"sheet-clip-sheet.webp", "sheet-clip-sheet_1.webp"}));
    }

    // Each row gives arguments, the expected exit code and a piece of text that stderr must
    // contain: 2 for argument errors, 3 for failures reading the video or writing the sheet.
    void badInputs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString video = clip();
        QTest::newRow("no output") << QStringList{"sheet", video} << 2 << "-o FILE";
        QTest::newRow("no video") << QStringList{"sheet", "-o", "/tmp/x.png"} << 2
                                  << "at least one video";
        QTest::newRow("rows and every")
            << QStringList{"sheet", "--rows", "2", "--every", "1", "-o", "/tmp/x.png", video} << 2
            << "Choose one of";
        QTest::newRow("no columns")
            << QStringList{"sheet", "--columns", "0", "-o", "/tmp/x.png", video} << 2
            << "--columns";
        QTest::newRow("narrow") << QStringList{"sheet", "--width", "10", "-o", "/tmp/x.png", video}
                                << 2 << "--width";
        QTest::newRow("zero interval")
            << QStringList{"sheet", "--every", "0", "-o", "/tmp/x.png", video} << 2 << "--every";
        // No extension on -o, so only -f decides the format here.
        QTest::newRow("format") << QStringList{"sheet", "-f", "gif", "-o", "/tmp/x", video} << 2
                                << "Unknown format";
        QTest::newRow("a format sheets are not written in")
            << QStringList{"sheet", "-f", "HEIC", "-o", "/tmp/x", video} << 2
            << "Unknown format “HEIC”: use png, jpg or webp.";
        // A format that contradicts the file's extension is refused, and the message names the
        // file.
        QTest::newRow("format against the name")
            << QStringList{"sheet", "-f", "jpg", "-o", "/tmp/x.png", video} << 2 << "x.png";
        QTest::newRow("quality") << QStringList{"sheet", "-q", "3", "-o", "/tmp/x.png", video} << 2
                                 << "--quality";
        // Several videos need a folder for output, not a single file name.
        QTest::newRow("several videos into a file")
            << QStringList{"sheet", "-o", "/tmp/none/x.png", video, video} << 2 << "folder";
        QTest::newRow("missing video")
            << QStringList{"sheet", "-o", "/tmp/x.png", "/nonexistent/video.mp4"} << 3
            << "video.mp4: ";
        // The message names the video being processed, not the missing folder.
        QTest::newRow("missing folder")
            << QStringList{"sheet", "-o", "/nonexistent/x.png", video} << 3 << "sheet-clip.mp4: ";
        // One column of 200 rows makes a sheet taller than WebP can hold; it is refused as a write
        // failure with exit 3, not as a usage error.
        QTest::newRow("too tall for WebP")
            << QStringList{"sheet", "--columns", "1", "--rows", "200", "-o", "/tmp/x.webp", video}
            << 3 << "pixels tall";
    }

    // Only stderr is searched for the message; stdout is not checked.
    void badInputs() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Result result = runProgram(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    // The command's own help must name each option, and the top-level help must show the sheet
    // command's usage line.
    void helpNamesTheOptions() {
        const Result result = runProgram({"sheet", "--help"});
        QCOMPARE(result.exitCode, 0);
        for (const char* option :
             {"--columns", "--rows", "--every", "--width", "--format", "--quality", "--json"})
            QVERIFY2(result.out.contains(QLatin1String(option)), option);
        QVERIFY(runProgram({"--help"}).out.contains(QStringLiteral("kestrel-frames sheet")));
    }
};

QTEST_GUILESS_MAIN(SheetCommandTest)
#include "tst_sheet.moc"
