#include "state/ExportJob.h"

#include "extraction/ExportSummary.h"
#include "media/FilePaths.h"

namespace kf {

ExportJob::ExportJob(ExtractionRequest request, Runner runner, QObject* parent)
    : QObject(parent), request_(std::move(request)),
      runner_(runner ? std::move(runner)
                     : Runner([](const ExtractionRequest& r,
                                 const ExtractionPipeline::ProgressCallback& progress,
                                 std::stop_token stop) {
                           return ExtractionPipeline::run(r, progress, stop);
                       })),
      thread_([this](std::stop_token stop) { work(stop); }) {}

ExportJob::~ExportJob() {
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void ExportJob::cancel() {
    thread_.request_stop();
}

void ExportJob::work(std::stop_token stop) {
    ExportResult result = runToEnd(stop);
    // Queued to this object: dropped unheard if the job is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            finished_ = true;
            Q_EMIT finished(result);
        },
        Qt::QueuedConnection);
}

ExportResult ExportJob::runToEnd(std::stop_token stop) {
    try {
        const ExtractionPipeline::Outcome outcome = runner_(
            request_, [&](const ExtractionPipeline::Progress& p) { report(p, stop); }, stop);
        const ExportSummary summary = summarizeOutcome(outcome, request_.format);
        QStringList written;
        for (const auto& path : outcome.written)
            written << fromFilesystemPath(path);
        return {written, summary.statusMessage, summary.lastError};
    } catch (const CancelledError&) {
        return {std::nullopt, cancelledStatusMessage(), std::nullopt};
    } catch (const Error& error) {
        return {std::nullopt, failedStatusMessage(error.text()), error.text()};
    } catch (const std::exception& error) {
        const QString text = QString::fromLocal8Bit(error.what());
        return {std::nullopt, failedStatusMessage(text), text};
    }
}

// Hands the report to the job's thread and waits until it has been taken there, or until the
// run is stopped: a stopped run must never wait for a thread that may itself be waiting for it.
void ExportJob::report(const ExtractionPipeline::Progress& progress, std::stop_token stop) {
    {
        std::lock_guard lock(mutex_);
        reportPending_ = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            Q_EMIT progressed(progress);
            {
                std::lock_guard lock(mutex_);
                reportPending_ = false;
            }
            reportTaken_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    reportTaken_.wait(lock, stop, [this] { return !reportPending_; });
}

} // namespace kf
