/*
 * Runs one export on a std::jthread started in the constructor and posts progress and the end back
 * to the job's own thread as queued calls. runToEnd turns the runner's outcome, or whatever it
 * throws, into an ExportResult, and work posts that result so finished_ is set and finished() is
 * emitted there. report blocks the worker until each progress report has been emitted on the job's
 * thread, or until a stop is requested. cancel and the destructor both request that stop, and the
 * destructor then joins.
 */
#include "state/ExportJob.h"

#include "extraction/ExportSummary.h"
#include "media/FilePaths.h"

namespace kf {

// An empty runner is replaced by one that calls ExtractionPipeline::run; thread_ is built last, so
// request_ and runner_ already exist when work starts.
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
    // The stop wakes a worker blocked in report, whose queued call this thread would never run
    // while it sits in join.
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void ExportJob::cancel() {
    // Only requests the stop; the run still ends through work, so finished() still arrives.
    thread_.request_stop();
}

void ExportJob::work(std::stop_token stop) {
    ExportResult result = runToEnd(stop);
    // Queued to this object: dropped unheard if the job is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            // Set before the emit, so slots that read isFinished() already see true.
            finished_ = true;
            Q_EMIT finished(result);
        },
        Qt::QueuedConnection);
}

namespace {

QStringList writtenPaths(const ExtractionPipeline::Outcome& outcome) {
    QStringList written;
    for (const auto& path : outcome.written)
        written << fromFilesystemPath(path);
    return written;
}

} // namespace

ExportResult ExportJob::runToEnd(std::stop_token stop) {
    try {
        const ExtractionPipeline::Outcome outcome = runner_(
            request_, [&](const ExtractionPipeline::Progress& p) { report(p, stop); }, stop);
        const ExportSummary summary = summarizeOutcome(outcome, request_.format);
        return {writtenPaths(outcome), summary.statusMessage, summary.lastError, std::nullopt};
    } catch (const ExtractionPipeline::Cancelled& cancelled) {
        const ExtractionPipeline::Outcome& partial = cancelled.partial();
        return {writtenPaths(partial),
                cancelledStatusMessage(static_cast<std::int64_t>(partial.written.size()),
                                       partial.total, request_.format),
                std::nullopt, partial.total};
    } catch (const CancelledError&) {
        // Stopped before it planned: nothing was written.
        return {QStringList(), cancelledStatusMessage(0, 0, request_.format), std::nullopt,
                std::int64_t(0)};
    } catch (const Error& error) {
        // Failures leave written and cancelledOfPlanned absent, so the window keeps the files it
        // showed, and the error text goes into lastError.
        return {std::nullopt, failedStatusMessage(error.text()), error.text(), std::nullopt};
    } catch (const std::exception& error) {
        const QString text = QString::fromLocal8Bit(error.what());
        return {std::nullopt, failedStatusMessage(text), text, std::nullopt};
    }
}

// Hands the report to the job's thread and waits until it has been taken there, or until the
// run is stopped: a stopped run must never wait for a thread that may itself be waiting for it.
void ExportJob::report(const ExtractionPipeline::Progress& progress, std::stop_token stop) {
    {
        std::lock_guard lock(mutex_);
        // Set before posting, so the queued call can never clear the flag before it is raised.
        reportPending_ = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            Q_EMIT progressed(progress);
            {
                std::lock_guard lock(mutex_);
                // Cleared under the mutex, so the waiter's predicate check cannot miss the change
                // before notify_all.
                reportPending_ = false;
            }
            reportTaken_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    // Returns once the flag is cleared or the stop token fires, whichever comes first.
    reportTaken_.wait(lock, stop, [this] { return !reportPending_; });
}

} // namespace kf
