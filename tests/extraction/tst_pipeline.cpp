#include "extraction/ExtractionPipeline.h"
#include "extraction/VideoMetadata.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

using namespace kf;
namespace fs = std::filesystem;

namespace {

QString clip() {
    test::IndexedClip options;
    options.seconds = 4;
    return test::indexedClip(QStringLiteral("pipeline-clip.mp4"), options);
}

ExtractionRequest requestFor(const QString& video, const QTemporaryDir& out, ExtractionMode mode) {
    ExtractionRequest request;
    request.sourceURL = video.toStdString();
    request.outputFolder = out.path().toStdString();
    request.mode = std::move(mode);
    return request;
}

QStringList fileNames(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

int indexInFile(const fs::path& path) {
    return test::frameIndexOf(QImage(QString::fromStdString(path.string())));
}

} // namespace

class PipelineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!clip().isEmpty()); }

    void writesTheExactFramesInPlanOrder() {
        QTemporaryDir out;
        QList<ExtractionPipeline::Progress> reports;
        const auto outcome =
            ExtractionPipeline::run(requestFor(clip(), out, IntervalSeconds{1}),
                                    [&](const ExtractionPipeline::Progress& p) { reports << p; });

        QCOMPARE(outcome.total, 5);
        QCOMPARE(outcome.failed, 0);
        QVERIFY(!outcome.firstError);
        QCOMPARE(fileNames(out),
                 QStringList({"pipeline-clip_00-00-00-00.png", "pipeline-clip_00-00-01-00.png",
                              "pipeline-clip_00-00-02-00.png", "pipeline-clip_00-00-03-00.png",
                              "pipeline-clip_00-00-04-00.png"}));
        QList<int> frames;
        for (const fs::path& path : outcome.written)
            frames << indexInFile(path);
        // 4.0 s is the end of the clip: its nearest frame is the last one.
        QCOMPARE(frames, QList<int>({0, 30, 60, 90, 119}));

        QCOMPARE(reports.size(), 5);
        for (int i = 0; i < reports.size(); ++i) {
            QCOMPARE(reports[i].completed, i + 1);
            QCOMPARE(reports[i].total, 5);
            QCOMPARE(reports[i].lastWritten, std::optional(outcome.written[size_t(i)]));
        }
    }

    void neverReplacesAnExistingFile() {
        QTemporaryDir out;
        const auto request = requestFor(clip(), out, Timestamps{{MediaTime::fromSeconds(2)}});
        for (int run = 0; run < 3; ++run)
            ExtractionPipeline::run(request, {});
        QCOMPARE(fileNames(out),
                 QStringList({"pipeline-clip_00-00-02-00.png", "pipeline-clip_00-00-02-00_1.png",
                              "pipeline-clip_00-00-02-00_2.png"}));
    }

    void withoutNumberingNamesComeFromTheTime() {
        QTemporaryDir out;
        auto request = requestFor(clip(), out, IntervalSeconds{2});
        request.numbering.enabled = false;
        request.format = ExportFormat::jpeg;
        const auto outcome = ExtractionPipeline::run(request, {});
        QCOMPARE(outcome.written.size(), size_t(3));
        QCOMPARE(fileNames(out), QStringList({"00-00.000.jpg", "00-02.000.jpg", "00-04.000.jpg"}));
    }

    void counterCountsWrittenFiles() {
        QTemporaryDir out;
        auto request = requestFor(clip(), out, IntervalSeconds{1.5});
        request.numbering.templater = {QStringLiteral("{counter}-{frame}"), 7, 3};
        ExtractionPipeline::run(request, {});
        QCOMPARE(fileNames(out), QStringList({"007-000.png", "008-045.png", "009-090.png"}));
    }

    void emptyPlanReturnsAtOnce() {
        QTemporaryDir out;
        int reports = 0;
        const auto outcome = ExtractionPipeline::run(
            requestFor(clip(), out, Timestamps{{MediaTime::fromSeconds(60)}}),
            [&](const auto&) { ++reports; });
        QCOMPARE(outcome.total, 0);
        QVERIFY(outcome.written.empty());
        QCOMPARE(reports, 0);
    }

    void missingFolderFailsBeforeTheVideoIsOpened() {
        QTemporaryDir out;
        auto request =
            requestFor(QStringLiteral("/nonexistent/video.mp4"), out, IntervalSeconds{1});
        request.outputFolder = fs::path(out.path().toStdString()) / "Stills";
        try {
            ExtractionPipeline::run(request, {});
            QFAIL("the run should not start");
        } catch (const ExtractionPipeline::ExtractionError& error) {
            QCOMPARE(error.name(), QStringLiteral("Stills"));
        }
    }

    void videoWithoutPicturesFails() {
        QTemporaryDir out;
        const QString audio = test::audioWithCoverArt();
        QVERIFY(!audio.isEmpty());
        try {
            ExtractionPipeline::run(requestFor(audio, out, IntervalSeconds{1}), {});
            QFAIL("the run should not start");
        } catch (const Error& error) {
            QCOMPARE(error.text(), QStringLiteral("File has no video track"));
        }
        QVERIFY(fileNames(out).isEmpty());
    }

    void folderDeletedMidRunCountsFailures() {
        QTemporaryDir parent;
        const fs::path folder = fs::path(parent.path().toStdString()) / "out";
        fs::create_directory(folder);
        ExtractionRequest request;
        request.sourceURL = clip().toStdString();
        request.outputFolder = folder;
        request.mode = IntervalSeconds{1};
        QStringList lines;
        ExtractionPipeline::Progress last;
        const auto outcome = ExtractionPipeline::run(
            request,
            [&](const ExtractionPipeline::Progress& p) {
                last = p;
                if (p.completed == 1)
                    fs::remove_all(folder);
            },
            {}, [&](const QString& line) { lines << line; });
        QCOMPARE(outcome.written.size(), size_t(1));
        QCOMPARE(outcome.failed, 4);
        QVERIFY(outcome.firstError);
        QCOMPARE(last.completed, 5);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("write failed for pipeline-clip_00-00-01-00.png: "),
                 qPrintable(lines[0]));
    }

    void cancellationStopsBeforeTheNextFrameAndKeepsFiles() {
        QTemporaryDir out;
        std::stop_source stop;
        try {
            ExtractionPipeline::run(
                requestFor(clip(), out, IntervalSeconds{0.5}),
                [&](const ExtractionPipeline::Progress& p) {
                    if (p.completed == 2)
                        stop.request_stop();
                },
                stop.get_token());
            QFAIL("the run should have been cancelled");
        } catch (const CancelledError&) {
        }
        // Two complete files, no temporary ones.
        QCOMPARE(fileNames(out).size(), 2);
        for (const QString& name : fileNames(out))
            QVERIFY(name.endsWith(".png") && !name.startsWith('.'));
    }

    void stopAfterTheLastFrameIsNotACancellation() {
        QTemporaryDir out;
        std::stop_source stop;
        const auto outcome = ExtractionPipeline::run(
            requestFor(clip(), out, IntervalSeconds{2}),
            [&](const ExtractionPipeline::Progress& p) {
                if (p.completed == p.total)
                    stop.request_stop();
            },
            stop.get_token());
        QCOMPARE(outcome.written.size(), size_t(3));
    }
};

QTEST_MAIN(PipelineTest)
#include "tst_pipeline.moc"
