#include "ExportCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "InterruptWatcher.h"
#include "UsageError.h"
#include "extraction/ExportSummary.h"
#include "extraction/ExtractionPipeline.h"
#include "media/FilePaths.h"

#include <QJsonArray>
#include <algorithm>

namespace kf::cli {

namespace {

QJsonObject progressEvent(const QString& video, const ExtractionPipeline::Progress& progress) {
    QJsonObject event{{QStringLiteral("event"), QStringLiteral("progress")},
                      {QStringLiteral("video"), video},
                      {QStringLiteral("completed"), qint64(progress.completed)},
                      {QStringLiteral("total"), qint64(progress.total)}};
    if (progress.lastWritten)
        event.insert(QStringLiteral("lastWritten"), fromFilesystemPath(*progress.lastWritten));
    return event;
}

QJsonObject resultEvent(const QString& video, const QString& status) {
    return {{QStringLiteral("event"), QStringLiteral("result")},
            {QStringLiteral("video"), video},
            {QStringLiteral("status"), status}};
}

// Exports from one video and returns its exit status.
int exportVideo(const ExtractionRequest& request, bool json, Console& console,
                const InterruptWatcher& interrupt) {
    const QString video = fromFilesystemPath(request.sourceURL);
    const QString label = fromFilesystemPath(request.sourceURL.filename());
    const auto onProgress = [&](const ExtractionPipeline::Progress& progress) {
        if (json)
            console.json(progressEvent(video, progress));
        else
            console.progress(progress.completed, progress.total, label);
    };
    const auto onFailure = [&](const QString& line) {
        if (json)
            console.json({{QStringLiteral("event"), QStringLiteral("frameFailed")},
                          {QStringLiteral("video"), video},
                          {QStringLiteral("message"), line}});
        else
            console.out(line);
    };

    try {
        const ExtractionPipeline::Outcome outcome =
            ExtractionPipeline::run(request, onProgress, interrupt.token(), onFailure);
        const ExportSummary summary = summarizeOutcome(outcome, request.format);
        if (json) {
            QJsonObject result = resultEvent(video, summary.statusMessage);
            QJsonArray written;
            for (const auto& path : outcome.written)
                written.append(fromFilesystemPath(path));
            result.insert(QStringLiteral("written"), written);
            result.insert(QStringLiteral("total"), qint64(outcome.total));
            result.insert(QStringLiteral("failed"), qint64(outcome.failed));
            if (outcome.firstError)
                result.insert(QStringLiteral("firstError"), *outcome.firstError);
            console.json(result);
        } else {
            console.out(summary.statusMessage);
        }
        return outcome.failed > 0 ? exitFramesFailed : exitSuccess;
    } catch (const CancelledError&) {
        if (json)
            console.json(resultEvent(video, cancelledStatusMessage()));
        else
            console.out(cancelledStatusMessage());
        return exitInterrupted;
    } catch (const Error& error) {
        if (json) {
            QJsonObject result = resultEvent(video, failedStatusMessage(error.text()));
            result.insert(QStringLiteral("error"), error.text());
            console.json(result);
        }
        console.error(label + QStringLiteral(": ") + error.text());
        return exitCouldNotStart;
    }
}

} // namespace

int runExport(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    ExportArguments parsed;
    try {
        parsed = parseExportArguments(arguments);
    } catch (const UsageError& error) {
        console.error(error.text());
        console.error(QStringLiteral("Run “kestrel-frames export --help” for the options."));
        return exitUsage;
    }

    int status = exitSuccess;
    for (const std::filesystem::path& video : parsed.videos) {
        ExtractionRequest request = parsed.request;
        request.sourceURL = video;
        const int videoStatus = exportVideo(request, parsed.json, console, interrupt);
        if (videoStatus == exitInterrupted)
            return exitInterrupted;
        // A video that could not start outranks frames that failed.
        status = std::max(status, videoStatus);
    }
    return status;
}

} // namespace kf::cli
