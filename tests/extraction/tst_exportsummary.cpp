/*
 * Builds ExtractionPipeline::Outcome values by hand and checks the status line and lastError that
 * summarizeOutcome makes from them, plus the fixed wording of cancelledStatusMessage and
 * failedStatusMessage. The size of written gives the written count, while total, failed, repeated,
 * keyframes, firstError and stoppedBy decide which clauses the line carries. In these rows
 * lastError is set only when nothing was written, and then it repeats the line without its
 * "Failed: " lead.
 */
#include "extraction/ExportSummary.h"

#include <QtTest>

using namespace kf;

// QTest columns of these types need them registered as metatypes.
Q_DECLARE_METATYPE(kf::ExportFormat)
Q_DECLARE_METATYPE(std::optional<QString>)

class ExportSummaryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summarizes_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<int>("written");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("failed");
        QTest::addColumn<std::optional<QString>>("firstError");
        QTest::addColumn<std::optional<QString>>("stoppedBy");
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("lastError");

        // none stands for no error text, and e for a first error whose text is "E".
        const std::optional<QString> none;
        const std::optional<QString> e = QStringLiteral("E");
        // Written equals total, so the line gives no "of N" and no error in parentheses.
        QTest::newRow("all written") << ExportFormat::png << 12 << qint64(12) << qint64(0) << none
                                     << none << QStringLiteral("Done \u2014 wrote 12 PNGs") << none;
        // A single JPEG is counted in the singular, and its format name shows as JPG.
        QTest::newRow("one file, no plural")
            << ExportFormat::jpeg << 1 << qint64(1) << qint64(0) << none << none
            << QStringLiteral("Done \u2014 wrote 1 JPG") << none;
        // Zero planned still reads "Done", with 0 taking the plural.
        QTest::newRow("nothing planned")
            << ExportFormat::png << 0 << qint64(0) << qint64(0) << none << none
            << QStringLiteral("Done \u2014 wrote 0 PNGs") << none;
        // Written below total adds "of 10", then the failure count, then firstError in
        // parentheses.
        QTest::newRow("some failed")
            << ExportFormat::heic << 8 << qint64(10) << qint64(2) << e << none
            << QStringLiteral("Done \u2014 wrote 8 of 10 HEICs, 2 failed (E)") << none;
        // In this row the format name WebP shows without a plural s.
        QTest::newRow("one written, one failed")
            << ExportFormat::webp << 1 << qint64(2) << qint64(1) << e << none
            << QStringLiteral("Done \u2014 wrote 1 of 2 WebP, 1 failed (E)") << none;
        // Nothing written turns the lead into "Failed:", and lastError gets the same text without
        // that lead.
        QTest::newRow("all failed")
            << ExportFormat::png << 0 << qint64(5) << qint64(5) << e << none
            << QStringLiteral("Failed: No frames written \u2014 all 5 failed (E)")
            << std::optional<QString>(QStringLiteral("No frames written \u2014 all 5 failed (E)"));
        // Without a firstError the parentheses are left out.
        QTest::newRow("all failed without a first error")
            << ExportFormat::png << 0 << qint64(3) << qint64(3) << none << none
            << QStringLiteral("Failed: No frames written \u2014 all 3 failed")
            << std::optional<QString>(QStringLiteral("No frames written \u2014 all 3 failed"));

        // A full disk ends the run: the line says it stopped and gives the reason that stopped
        // it, not an earlier frame's.
        const std::optional<QString> full =
            QStringLiteral("Failed to write image: No space left on device");
        // stoppedBy replaces "Done" with "Stopped" and its text replaces firstError's "E";
        // lastError stays empty because files were written.
        QTest::newRow("stopped after some were written")
            << ExportFormat::png << 3 << qint64(40) << qint64(2) << e << full
            << QStringLiteral("Stopped \u2014 wrote 3 of 40 PNGs, 2 failed (Failed to write image: "
                              "No space left on device)")
            << none;
        // With nothing written, "stopped" takes the place of "all N failed" even though only 1 of
        // 40 failed.
        QTest::newRow("stopped at the first file")
            << ExportFormat::jpeg << 0 << qint64(40) << qint64(1) << full << full
            << QStringLiteral("Failed: No frames written \u2014 stopped (Failed to write image: No "
                              "space left on device)")
            << std::optional<QString>(QStringLiteral(
                   "No frames written \u2014 stopped (Failed to write image: No space left on "
                   "device)"));
    }

    // written gets that many made-up paths, since only their count reaches the line.
    void summarizes() {
        QFETCH(ExportFormat, format);
        QFETCH(int, written);
        QFETCH(qint64, total);
        QFETCH(qint64, failed);
        QFETCH(std::optional<QString>, firstError);
        QFETCH(std::optional<QString>, stoppedBy);
        QFETCH(QString, status);
        QFETCH(std::optional<QString>, lastError);

        ExtractionPipeline::Outcome outcome;
        for (int i = 0; i < written; ++i)
            outcome.written.emplace_back("/out/frame" + std::to_string(i) + ".png");
        outcome.total = total;
        outcome.failed = failed;
        outcome.firstError = firstError;
        outcome.stoppedBy = stoppedBy;

        const ExportSummary summary = summarizeOutcome(outcome, format);
        QCOMPARE(summary.statusMessage, status);
        QCOMPARE(summary.lastError, lastError);
    }

    // Repeated frames are part of total without making the run partial: 30 written of 32 with 2
    // repeated still reads "wrote 30 PNGs". Once a frame fails, "of 32" appears and the repeated
    // clause follows the failure count, before the error.
    void repeatedFramesAreAccountedFor() {
        ExtractionPipeline::Outcome outcome;
        outcome.written.resize(30);
        outcome.total = 32;
        outcome.repeated = 2;
        QCOMPARE(summarizeOutcome(outcome, ExportFormat::png).statusMessage,
                 QStringLiteral("Done \u2014 wrote 30 PNGs, 2 repeated frames left out"));
        outcome.written.resize(29);
        outcome.failed = 1;
        outcome.repeated = 1;
        outcome.firstError = QStringLiteral("E");
        QCOMPARE(summarizeOutcome(outcome, ExportFormat::png).statusMessage,
                 QStringLiteral(
                     "Done \u2014 wrote 29 of 32 PNGs, 1 failed, 1 repeated frame left out (E)"));
    }

    // The keyframe clause is "all keyframes" when every still is one, "a keyframe" for a single
    // still, "N of them keyframes" otherwise, and absent at zero.
    void keyframesAreCounted_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<qint64>("keyframes");
        QTest::addColumn<qint64>("failed");
        QTest::addColumn<QString>("status");
        QTest::newRow("every still a keyframe")
            << 31 << qint64(31) << qint64(0)
            << QStringLiteral("Done — wrote 31 PNGs, all keyframes");
        QTest::newRow("one still, a keyframe")
            << 1 << qint64(1) << qint64(0) << QStringLiteral("Done — wrote 1 PNG, a keyframe");
        QTest::newRow("some exact frames")
            << 31 << qint64(28) << qint64(0)
            << QStringLiteral("Done — wrote 31 PNGs, 28 of them keyframes");
        // With 1 failed, total becomes 6, and the single keyframe shows as "1 of them keyframe".
        QTest::newRow("some failed") << 5 << qint64(1) << qint64(1)
                                     << QStringLiteral("Done — wrote 5 of 6 PNGs, 1 failed, 1 "
                                                       "of them keyframe (E)");
        QTest::newRow("no keyframe")
            << 3 << qint64(0) << qint64(0) << QStringLiteral("Done — wrote 3 PNGs");
    }

    void keyframesAreCounted() {
        QFETCH(int, written);
        QFETCH(qint64, keyframes);
        QFETCH(qint64, failed);
        QFETCH(QString, status);
        ExtractionPipeline::Outcome outcome;
        outcome.written.resize(std::size_t(written));
        // Total is built from written plus failed, for example 5 + 1 = 6, which gives "5 of 6".
        outcome.total = written + failed;
        outcome.failed = failed;
        if (failed > 0)
            outcome.firstError = QStringLiteral("E");
        outcome.keyframes = keyframes;
        QCOMPARE(summarizeOutcome(outcome, ExportFormat::png).statusMessage, status);
    }

    // An empty lead means the overload without a lead argument, so the default "Cancelled" wording
    // is tested; a planned count of 0 drops "of N", and nothing written reads "nothing written".
    void cancelledLines_data() {
        QTest::addColumn<qint64>("written");
        QTest::addColumn<qint64>("planned");
        QTest::addColumn<QString>("lead"); // empty: the person's Cancel
        QTest::addColumn<QString>("line");
        QTest::newRow("some written")
            << qint64(12) << qint64(40) << QString() << "Cancelled \u2014 wrote 12 of 40 PNGs";
        QTest::newRow("one written")
            << qint64(1) << qint64(40) << QString() << "Cancelled \u2014 wrote 1 of 40 PNGs";
        QTest::newRow("nothing written")
            << qint64(0) << qint64(40) << QString() << "Cancelled \u2014 nothing written";
        QTest::newRow("plan unknown")
            << qint64(7) << qint64(0) << QString() << "Cancelled \u2014 wrote 7 PNGs";
        QTest::newRow("another cause") << qint64(3) << qint64(9) << "Unloading cancelled it"
                                       << "Unloading cancelled it \u2014 wrote 3 of 9 PNGs";
    }
    void cancelledLines() {
        QFETCH(qint64, written);
        QFETCH(qint64, planned);
        QFETCH(QString, lead);
        QFETCH(QString, line);
        // Choosing the overload, not passing an empty lead, keeps the default wording under test.
        QCOMPARE(lead.isEmpty() ? cancelledStatusMessage(written, planned, ExportFormat::png)
                                : cancelledStatusMessage(written, planned, ExportFormat::png, lead),
                 line);
    }

    // failedStatusMessage puts "Failed: " before the given reason.
    void fixedLines() {
        QCOMPARE(failedStatusMessage(QStringLiteral("File has no video track")),
                 QStringLiteral("Failed: File has no video track"));
    }
};

QTEST_APPLESS_MAIN(ExportSummaryTest)
#include "tst_exportsummary.moc"
