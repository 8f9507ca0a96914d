// An export that is stopped and resumed ends with the files of one uninterrupted run: the
// folder's manifest says what was written, and nothing is written twice.

#include "extraction/ExportManifest.h"
#include "extraction/ExportSummary.h"
#include "extraction/ExtractionPipeline.h"
#include "media/MediaAsset.h"
#include "support/Fixtures.h"
#include "support/ShotClips.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <stop_token>

using namespace kf;
Q_DECLARE_METATYPE(kf::ExportFormat)
namespace fs = std::filesystem;

namespace {

// Frames 0, 3, ... 120 of the clip.
constexpr int kStills = 41;

QString clip() {
    return test::indexedClip(QStringLiteral("resume-clip.mp4"), 4);
}

ExtractionRequest requestFor(const QString& video, const QString& folder) {
    ExtractionRequest request;
    request.sourceURL = video.toStdString();
    request.outputFolder = folder.toStdString();
    request.mode = IntervalFrames{3};
    return request;
}

// Name → digest of every file in the folder but the manifest.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (name == QLatin1String(ExportManifest::fileName))
            continue;
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        contents.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return contents;
}

// Runs the export and stops it once `files` files are written, as a killed run would leave it.
void runStoppedAfter(const ExtractionRequest& request, int files) {
    std::stop_source stop;
    const auto onProgress = [&](const ExtractionPipeline::Progress& progress) {
        if (progress.completed == files)
            stop.request_stop();
    };
    QVERIFY_THROWS_EXCEPTION(CancelledError,
                             ExtractionPipeline::run(request, onProgress, stop.get_token()));
}

QString manifestPath(const QString& folder) {
    return folder + QLatin1Char('/') + QLatin1String(ExportManifest::fileName);
}

ExtractionRequest resumed(ExtractionRequest request) {
    request.resume = true;
    return request;
}

} // namespace

class ResumeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!clip().isEmpty());
        QVERIFY(reference_.isValid());
        const auto outcome = ExtractionPipeline::run(requestFor(clip(), reference_.path()), {});
        QCOMPARE(outcome.written.size(), std::size_t(kStills));
        QCOMPARE(contentsOf(reference_.path()).size(), kStills);
    }

    void stoppedThenResumedMatchesOneRun_data() {
        QTest::addColumn<int>("stoppedAfter");
        QTest::addColumn<bool>("tornLastLine");
        QTest::newRow("after 1 file") << 1 << false;
        QTest::newRow("after 7 files") << 7 << false;
        QTest::newRow("after 23 files") << 23 << false;
        QTest::newRow("after 7 files, manifest line torn") << 7 << true;
    }
    void stoppedThenResumedMatchesOneRun() {
        QFETCH(int, stoppedAfter);
        QFETCH(bool, tornLastLine);
        QTemporaryDir out;
        const ExtractionRequest request = requestFor(clip(), out.path());
        runStoppedAfter(request, stoppedAfter);
        QCOMPARE(contentsOf(out.path()).size(), stoppedAfter);
        if (tornLastLine) {
            // Killed halfway through the line of the last file it named: that file is not
            // recorded, but it holds the bytes its frame gives, so it is taken as written.
            QFile manifest(manifestPath(out.path()));
            QVERIFY(manifest.open(QIODevice::ReadWrite));
            const QByteArray lines = manifest.readAll();
            const qsizetype lastLine = lines.lastIndexOf('\n', lines.size() - 2) + 1;
            QVERIFY(manifest.resize(lastLine + (lines.size() - lastLine) / 2));
        }

        const auto outcome = ExtractionPipeline::run(resumed(request), {});
        QCOMPARE(qsizetype(outcome.kept.size()), stoppedAfter);
        QCOMPARE(qsizetype(outcome.written.size()), kStills - stoppedAfter);
        QCOMPARE(contentsOf(out.path()), contentsOf(reference_.path()));

        // A second resume finds every file, also those recorded after the torn line.
        const auto again = ExtractionPipeline::run(resumed(request), {});
        QVERIFY(again.written.empty());
        QCOMPARE(again.kept.size(), std::size_t(kStills));
        QCOMPARE(contentsOf(out.path()), contentsOf(reference_.path()));
    }

    // A resumed run of a finished export finds every still done before it opens a decoder: it
    // finishes, and says so, where the pictures could not even be read.
    void finishedExportResumedDecodesNothing() {
        QTemporaryDir out;
        const ExtractionRequest request = requestFor(clip(), out.path());
        QCOMPARE(ExtractionPipeline::run(request, {}).written.size(), std::size_t(kStills));
        // The same video, opened from a copy that then goes: a decoder finds nothing to read.
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.path() + QStringLiteral("/gone.mp4");
        QVERIFY(QFile::copy(clip(), copy));
        const auto asset = MediaAsset::open(copy.toStdString());
        QVERIFY(QFile::remove(copy));

        QStringList lines;
        const auto outcome = ExtractionPipeline::run(
            resumed(request), {}, {}, [&](const QString& line) { lines << line; }, asset);
        QVERIFY(outcome.written.empty());
        QCOMPARE(outcome.kept.size(), std::size_t(kStills));
        QCOMPARE(outcome.failed, 0);
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(summarizeOutcome(outcome, request.format).statusMessage,
                 QStringLiteral("Done \u2014 wrote 0 PNGs, 41 written before"));
        QCOMPARE(contentsOf(out.path()), contentsOf(reference_.path()));

        // A run that is not resumed decodes, and from that asset not one frame comes out.
        QTemporaryDir fresh;
        QVERIFY_THROWS_EXCEPTION(
            ExtractionPipeline::ExtractionError,
            ExtractionPipeline::run(
                requestFor(clip(), fresh.path()), {}, {}, [](const QString&) {}, asset));
    }

    // Near-duplicates are skipped as in one run: the first still after those an earlier run
    // left is compared with the last of them, which is not decoded again.
    void nearDuplicatesResumeAsInOneRun_data() {
        QTest::addColumn<int>("stoppedAfter");
        QTest::newRow("stopped on the first still of the colour bars") << 6;
        QTest::newRow("stopped inside the colour bars") << 8;
    }
    void nearDuplicatesResumeAsInOneRun() {
        QFETCH(int, stoppedAfter);
        QTemporaryDir once;
        QTemporaryDir stopped;
        ExtractionRequest request = requestFor(test::sixShotsClip(), once.path());
        request.mode = IntervalFrames{10};
        request.skipSimilar = 10;
        const auto whole = ExtractionPipeline::run(request, {});
        QVERIFY(!whole.skipped.empty());

        request.outputFolder = stopped.path().toStdString();
        runStoppedAfter(request, stoppedAfter);
        const auto outcome = ExtractionPipeline::run(resumed(request), {});
        QVERIFY(!outcome.kept.empty());
        QCOMPARE(contentsOf(stopped.path()).keys(), contentsOf(once.path()).keys());
    }

    // Every format, and stills chosen by their shots: a resume ends with the names of one
    // uninterrupted run, nothing beside them.
    void resumesEveryFormAndScenes_data() {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("scenes");
        QTest::newRow("JPEG") << ExportFormat::jpeg << false;
        QTest::newRow("WebP") << ExportFormat::webp << false;
        QTest::newRow("HEIC") << ExportFormat::heic << false;
        QTest::newRow("scenes") << ExportFormat::png << true;
    }
    void resumesEveryFormAndScenes() {
        QFETCH(ExportFormat, format);
        QFETCH(bool, scenes);
        const QString video = scenes ? test::sixShotsClip() : clip();
        QVERIFY(!video.isEmpty());
        QTemporaryDir once;
        QTemporaryDir stopped;
        ExtractionRequest request = requestFor(video, once.path());
        request.format = format;
        if (scenes)
            request.mode = Scenes{};
        const std::size_t stills = ExtractionPipeline::run(request, {}).written.size();
        QVERIFY(stills >= 3);

        request.outputFolder = stopped.path().toStdString();
        runStoppedAfter(request, 2);
        const auto outcome = ExtractionPipeline::run(resumed(request), {});
        QCOMPARE(outcome.kept.size(), 2u);
        QCOMPARE(outcome.written.size(), stills - 2);
        QCOMPARE(contentsOf(stopped.path()).keys(), contentsOf(once.path()).keys());
    }

    // A file the manifest names that is gone is written again under its own name; one of
    // another size is left alone (nothing is replaced) and the frame written beside it.
    void lostFilesWrittenAgain() {
        QTemporaryDir out;
        const ExtractionRequest request = requestFor(clip(), out.path());
        ExtractionPipeline::run(request, {});
        const QStringList names = contentsOf(out.path()).keys();
        const QString gone = out.path() + QLatin1Char('/') + names[3];
        const QString shortened = out.path() + QLatin1Char('/') + names[5];
        QVERIFY(QFile::remove(gone));
        QVERIFY(QFile::resize(shortened, 10));

        QStringList lines;
        const auto outcome = ExtractionPipeline::run(resumed(request), {}, {},
                                                     [&](const QString& line) { lines << line; });
        QCOMPARE(outcome.written.size(), 2u);
        QCOMPARE(outcome.kept.size(), std::size_t(kStills - 2));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(names[3]) && lines[0].contains(QStringLiteral("missing")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("another size")), qPrintable(lines[1]));
        QMap<QString, QByteArray> expected = contentsOf(reference_.path());
        const QString beside = QFileInfo(names[5]).completeBaseName() + QStringLiteral("_1.png");
        expected.insert(beside, expected.value(names[5]));
        const QMap<QString, QByteArray> actual = contentsOf(out.path());
        QCOMPARE(actual.keys(), expected.keys());
        for (const QString& name : expected.keys())
            if (name != names[5])
                QVERIFY2(actual.value(name) == expected.value(name), qPrintable(name));
        QCOMPARE(QFileInfo(shortened).size(), 10);
    }

    // A resume against a changed video or changed settings would leave copies beside every
    // file; it is refused with what differs. A new naming is a new set, written beside.
    void changesRefusedOrWrittenBeside_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // empty: accepted as a new set
        QTest::newRow("video rewritten") << "video"
                                         << "the video has changed";
        QTest::newRow("format") << "format"
                                << "format PNG, now JPG";
        QTest::newRow("interval") << "interval"
                                  << "the settings differ";
        QTest::newRow("pattern") << "pattern"
                                 << "";
    }
    void changesRefusedOrWrittenBeside() {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        QTemporaryDir out;
        const QString video = out.path() + QStringLiteral("/video/clip.mp4");
        QVERIFY(QDir().mkpath(out.path() + QStringLiteral("/video")));
        QVERIFY(QFile::copy(clip(), video));
        const QString folder = out.path() + QStringLiteral("/stills");
        QVERIFY(QDir().mkpath(folder));
        ExtractionRequest request = requestFor(video, folder);
        runStoppedAfter(request, 2);

        request.resume = true;
        if (change == QLatin1String("video")) {
            QFile file(video);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write(QByteArray(16, '\0')) == 16);
        } else if (change == QLatin1String("format")) {
            request.format = ExportFormat::jpeg;
        } else if (change == QLatin1String("interval")) {
            request.mode = IntervalFrames{4};
        } else {
            request.numbering.templater.pattern = QStringLiteral("{name}-{frame}");
        }
        if (refusal.isEmpty()) {
            const auto outcome = ExtractionPipeline::run(request, {});
            QCOMPARE(outcome.written.size(), std::size_t(kStills));
            QCOMPARE(contentsOf(folder).size(), kStills + 2);
            return;
        }
        try {
            ExtractionPipeline::run(request, {});
            QFAIL("the resume was not refused");
        } catch (const ManifestError& error) {
            QVERIFY2(error.text().startsWith(QStringLiteral("Cannot resume: ")) &&
                         error.text().contains(refusal) && !error.text().contains('\n'),
                     qPrintable(error.text()));
        }
        QCOMPARE(contentsOf(folder).size(), 2);
    }

private:
    QTemporaryDir reference_;
};

QTEST_GUILESS_MAIN(ResumeTest)
#include "tst_resume.moc"
