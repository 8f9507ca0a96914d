#pragma once

#include "extraction/ExtractionPipeline.h"
#include "extraction/ExtractionRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace kf {

// How a finished export changes what the window shows. Absent fields stay as they are.
struct ExportResult {
    std::optional<QStringList> written; // set when the run returned or was cancelled
    QString statusMessage;
    std::optional<QString> lastError;
    // Set when the run was cancelled: how many files it had planned (0 before it planned).
    std::optional<std::int64_t> cancelledOfPlanned;
};

// One export run on its own thread. Progress and the end arrive as signals on the thread that
// created the job; the run waits for each progress report to be taken before its next frame.
class ExportJob : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<ExtractionPipeline::Outcome(
        const ExtractionRequest&, const ExtractionPipeline::ProgressCallback&, std::stop_token)>;

    // Starts at once. `runner` defaults to ExtractionPipeline::run.
    explicit ExportJob(ExtractionRequest request, Runner runner = {}, QObject* parent = nullptr);
    // Stops the run and waits for its thread, which never waits for this thread once stopped.
    ~ExportJob() override;

    // The run stops before its next frame and ends with the cancellation line.
    void cancel();
    // finished() has been emitted.
    bool isFinished() const { return finished_; }
    const ExtractionRequest& request() const { return request_; }

Q_SIGNALS:
    void progressed(const kf::ExtractionPipeline::Progress& progress);
    void finished(const kf::ExportResult& result);

private:
    void work(std::stop_token stop);
    ExportResult runToEnd(std::stop_token stop);
    void report(const ExtractionPipeline::Progress& progress, std::stop_token stop);

    const ExtractionRequest request_;
    const Runner runner_;
    bool finished_ = false;

    std::mutex mutex_;
    std::condition_variable_any reportTaken_;
    bool reportPending_ = false;

    std::jthread thread_; // last: it stops and joins before the members it uses go
};

} // namespace kf
