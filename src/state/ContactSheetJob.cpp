/*
 * Runs one contact sheet on a thread started in the constructor and turns its outcome, or the
 * exception it throws, into a ContactSheetJobResult. Progress and the result are posted queued to
 * the job object, so they arrive on the thread the object lives on. The destructor stops and joins
 * the thread before the request and the runner are destroyed.
 */
#include "state/ContactSheetJob.h"

#include "extraction/ExportSummary.h"
#include "media/FilePaths.h"

namespace kf {

ContactSheetJob::ContactSheetJob(ContactSheetRequest request, Runner runner, QObject* parent)
    : QObject(parent), request_(std::move(request)),
      runner_(runner ? std::move(runner) : Runner(&makeContactSheet)),
      thread_([this](std::stop_token stop) {
          const ContactSheetJobResult result = runToEnd(stop);
          // Queued to this object: dropped unheard if the job is destroyed first.
          QMetaObject::invokeMethod(
              this, [this, result] { Q_EMIT finished(result); }, Qt::QueuedConnection);
      }) {}

ContactSheetJob::~ContactSheetJob() {
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

void ContactSheetJob::cancel() {
    thread_.request_stop();
}

ContactSheetJobResult ContactSheetJob::runToEnd(std::stop_token stop) {
    const ContactSheetProgress progress{.progressed = [this](qint64 completed, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, completed, total] { Q_EMIT progressed(completed, total); },
            Qt::QueuedConnection);
    }};
    try {
        const ContactSheetOutcome outcome = runner_(request_, progress, stop);
        return {.written = fromFilesystemPath(outcome.written),
                .statusMessage = contactSheetWrittenMessage(outcome),
                .failed = false};
    } catch (const CancelledError&) {
        // Cancellation is caught before the general errors, so a cancelled run ends as not failed
        // and gets its own message.
        return {.written = std::nullopt,
                .statusMessage = contactSheetCancelledMessage(),
                .failed = false};
    } catch (const Error& error) {
        return {.written = std::nullopt,
                .statusMessage = failedStatusMessage(error.text()),
                .failed = true};
    } catch (const std::exception& error) {
        // Any other standard exception still ends the run as failed, with its what() text read in
        // the local 8-bit encoding.
        return {.written = std::nullopt,
                .statusMessage = failedStatusMessage(QString::fromLocal8Bit(error.what())),
                .failed = true};
    }
}

} // namespace kf
