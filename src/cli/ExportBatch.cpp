/*
 * Runs the export of a list of videos on up to `jobs` threads and turns each run's outcome into
 * console lines, JSON events and report entries. run resets the shared state and starts the
 * workers. Each worker claims the next index and calls exportVideo, which builds a request for
 * that video, runs the pipeline and stores a VideoResult in that index's slot. Progress from all
 * videos is merged under progressMutex_ into one bar. A stop that dooms every video goes through
 * stopBatch, which records the first reason and stops batchStop_, the same source an outside
 * interrupt triggers. After the workers join, run folds the results into one exit status and, for
 * several videos, one closing line.
 */
#include "ExportBatch.h"

#include "BatchReport.h"
#include "Console.h"
#include "ExitStatus.h"
#include "OutputFolder.h"
#include "ShotMeasuring.h"
#include "extraction/ExportManifest.h"
#include "extraction/ExportSummary.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/TimeLabels.h"
#include "media/DecoderBudget.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace kf::cli {

namespace {

void insertFrame(QJsonObject& object, const FrameProvenance& frame) {
    const double seconds = frame.time.seconds();
    // JSON has no NaN or infinity, so a time that is not finite is written as 0, while the label
    // is still made from the time itself.
    object.insert(QStringLiteral("time"), std::isfinite(seconds) ? seconds : 0.0);
    object.insert(QStringLiteral("label"), secondsLabel(frame.time));
    object.insert(QStringLiteral("frame"), qint64(frame.frameNumber));
}

// Each written file with the frame it holds, as the file's own metadata records it.
QJsonArray writtenFiles(const ExtractionPipeline::Outcome& outcome) {
    QJsonArray files;
    for (std::size_t i = 0; i < outcome.written.size(); ++i) {
        QJsonObject file{{QStringLiteral("file"), fromFilesystemPath(outcome.written[i])}};
        // writtenFrames can be shorter than written; a file without a matching frame is listed by
        // its path alone.
        if (i < outcome.writtenFrames.size())
            insertFrame(file, outcome.writtenFrames[i]);
        files.append(file);
    }
    return files;
}

// The stills left out as near-duplicates, with their frames.
QJsonArray skippedFrames(const ExtractionPipeline::Outcome& outcome) {
    QJsonArray frames;
    for (const FrameProvenance& frame : outcome.skipped) {
        QJsonObject object;
        insertFrame(object, frame);
        frames.append(object);
    }
    return frames;
}

// What the report says of a video whose run ended with `outcome`, at its end or stopped.
void describeRun(VideoReport& report, const ExtractionPipeline::Outcome& outcome,
                 const QString& status) {
    report.status = status;
    // Marked started here; the cancellation path overrides this when the pipeline never ran.
    report.started = true;
    report.planned = outcome.total;
    report.written = outcome.written;
    report.writtenFrames = outcome.writtenFrames;
    report.kept = outcome.kept;
    // Only the count of skipped frames goes into the report; the frames themselves go into the
    // JSON result event.
    report.skipped = static_cast<std::int64_t>(outcome.skipped.size());
    report.failed = outcome.failed;
}

// The common head of every per-video result event; each caller adds the fields of its own case.
QJsonObject resultEvent(const QString& video, const QString& status) {
    return {{QStringLiteral("event"), QStringLiteral("result")},
            {QStringLiteral("video"), video},
            {QStringLiteral("status"), status}};
}

} // namespace

ExportBatch::ExportBatch(const ExtractionRequest& request, const OutputFolder& output, bool json,
                         Console& console, BatchReport* report)
    : request_(request), output_(output), json_(json), console_(console), report_(report) {}

int ExportBatch::run(const std::vector<std::filesystem::path>& videos, int jobs,
                     std::stop_token stop) {
    // Every run resets the shared state, so the fields below describe only this list.
    videos_ = videos;
    batch_ = videos_.size() > 1;
    progress_.assign(videos_.size(), {});
    finished_ = 0;
    std::vector<VideoResult> results(videos_.size());
    batchStop_ = {};
    stoppedAt_.reset();
    // Forwards an outside interrupt into batchStop_, so workers watch one token whether the stop
    // came from the user or from stopBatch; the callback is removed when run returns.
    const std::stop_callback interrupted(stop, [this] { batchStop_.request_stop(); });

    // Each worker takes the next video not yet taken; results land in list order.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The manifest of the folder this worker wrote into last, kept open so that a batch
        // into one folder reads it once, not once per video.
        std::shared_ptr<ExportManifest> manifest;
        // The atomic post-increment hands each index to exactly one worker; a worker leaves the
        // loop once its claimed index is past the end.
        for (std::size_t i = next++; i < videos_.size(); i = next++) {
            // Once the batch is stopped, the videos not yet claimed are marked interrupted without
            // being opened.
            if (batchStop_.stop_requested()) {
                results[i].status = exitInterrupted;
                continue;
            }
            results[i] = exportVideo(i, batchStop_.get_token(), manifest);
        }
    };
    // Never more workers than videos, and at least one while there are videos: jobs 4 with 2
    // videos gives 2, jobs 0 gives 1; an empty list gives 0, and the calling thread's loop then
    // ends at once.
    const std::size_t count = std::min<std::size_t>(std::max(jobs, 1), videos_.size());
    // The decoder budget is split with integer division and a floor of one: a limit of 8 over 3
    // workers gives 2 each.
    decodersPerVideo_ =
        std::max(1, decoderLimit() / static_cast<int>(std::max<std::size_t>(count, 1)));
    {
        // The calling thread is one of the workers, so only count − 1 threads are started; the
        // jthreads join when this block ends, before the results are read.
        std::vector<std::jthread> workers;
        for (std::size_t w = 1; w < count; ++w)
            workers.emplace_back(work);
        work();
    }
    console_.clearProgress();

    // The largest status wins, so the order of the exit constants decides which result the batch
    // reports.
    int status = exitSuccess;
    for (const VideoResult& result : results)
        status = std::max(status, result.status);
    // A stop from stopBatch outranks every per-video status, unless the user also interrupted, in
    // which case the interrupt path below speaks instead.
    if (stoppedAt_ && !stop.stop_requested()) {
        // The videos stopped with it were not interrupted by anyone: the batch failed.
        std::int64_t written = 0;
        for (const VideoResult& result : results)
            written += result.written;
        //: %1 says where the batch stopped and why.
        const QString line =
            QCoreApplication::translate(
                "kf::cli",
                "%1 Wrote %n files in all; run the same command with --resume to finish.", nullptr,
                int(written))
                .arg(*stoppedAt_);
        if (json_)
            console_.json({{QStringLiteral("event"), QStringLiteral("stopped")},
                           {QStringLiteral("written"), qint64(written)},
                           {QStringLiteral("status"), line}});
        else
            console_.error(line);
        // Returns the frames-failed status whatever each video ended with.
        return exitFramesFailed;
    }
    if (status == exitInterrupted) {
        // A single run has said what it wrote; a batch says it once for all its videos.
        if (batch_ && !json_) {
            std::int64_t written = 0;
            for (const VideoResult& result : results)
                written += result.written;
            // In a batch, each video's cancelled line was withheld, so one total replaces them;
            // JSON mode has already sent a result event per video.
            console_.out(cancelledStatusMessage(written, 0, request_.format));
        }
        return status;
    }
    if (batch_) {
        std::int64_t written = 0;
        std::int64_t failed = 0;
        for (const VideoResult& result : results) {
            written += result.written;
            // A video counts as failed when it lost frames or could not start; interrupted videos
            // never reach this loop.
            failed += result.status != exitSuccess;
        }
        const QString summary = summaryLine(results.size(), written, failed);
        if (json_)
            console_.json({{QStringLiteral("event"), QStringLiteral("summary")},
                           {QStringLiteral("videos"), qint64(results.size())},
                           {QStringLiteral("written"), qint64(written)},
                           {QStringLiteral("failed"), qint64(failed)},
                           {QStringLiteral("status"), summary}});
        else
            console_.out(summary);
    }
    return status;
}

QString ExportBatch::summaryLine(std::size_t videos, std::int64_t written,
                                 std::int64_t failed) const {
    // The format name gets the count so it can agree with it, as %n does for the rest of the
    // sentence.
    const QString format = countedFormatName(written, request_.format);
    //: %1 is the number of videos, %2 the image format.
    return failed > 0
               ? QCoreApplication::translate("kf::cli", "Done — %1 videos, wrote %n %2, %3 failed",
                                             nullptr, int(written))
                     .arg(videos)
                     .arg(format)
                     .arg(failed)
               : QCoreApplication::translate("kf::cli", "Done — %1 videos, wrote %n %2", nullptr,
                                             int(written))
                     .arg(videos)
                     .arg(format);
}

ExportBatch::VideoResult ExportBatch::exportVideo(std::size_t index, std::stop_token stop,
                                                  std::shared_ptr<ExportManifest>& manifest) {
    const std::filesystem::path& path = videos_[index];
    const QString video = fromFilesystemPath(path);
    // With several videos at once, a failed frame's line says which video it belongs to.
    const QString linePrefix = batch_ ? video + QStringLiteral(": ") : QString();
    // Each video gets its own copy of the shared request, with its own source and its share of the
    // decoder budget.
    ExtractionRequest request = request_;
    request.sourceURL = path;
    request.decoders = decodersPerVideo_;

    // Called by the pipeline as frames complete; in text mode it feeds the merged progress bar
    // instead of printing per video.
    const auto onProgress = [&](const ExtractionPipeline::Progress& progress) {
        if (json_) {
            QJsonObject event{{QStringLiteral("event"), QStringLiteral("progress")},
                              {QStringLiteral("video"), video},
                              {QStringLiteral("completed"), qint64(progress.completed)},
                              {QStringLiteral("total"), qint64(progress.total)}};
            if (progress.lastWritten)
                event.insert(QStringLiteral("lastWritten"),
                             fromFilesystemPath(*progress.lastWritten));
            console_.json(event);
        } else {
            reportProgress(index, progress.completed, progress.total);
        }
    };
    const auto started = std::chrono::steady_clock::now();
    VideoReport report;
    report.video = video;
    // Each failed frame is kept for the report as well as shown at once, with the video's name in
    // front of it in a batch.
    const auto onFailure = [&](const QString& line) {
        report.failures << line;
        if (json_)
            console_.json({{QStringLiteral("event"), QStringLiteral("frameFailed")},
                           {QStringLiteral("video"), video},
                           {QStringLiteral("message"), line}});
        else
            console_.out(linePrefix + line);
    };

    VideoResult result;
    try {
        // The folder is prepared with the stop token; a failure here throws before the pipeline
        // runs and ends in one of the catch clauses below.
        request.outputFolder = output_.prepare(path, stop);
        // A folder that cannot take the stills is said as such, before its manifest is opened.
        ExtractionPipeline::checkOutputFolder(request.outputFolder);
        // Stored into the worker's shared pointer, so the manifest outlives this call and stays
        // with the worker for its next video.
        manifest = ExportManifest::open(request.outputFolder);
        // The run measures the shots first, with a progress of their own.
        AnalysisProgress analysisProgress;
        // Only scene mode with shots not yet measured gets a separate progress for the measuring;
        // every other mode passes an empty one.
        if (const auto* scenes = std::get_if<Scenes>(&request.mode); scenes && !scenes->measured)
            analysisProgress = shotProgress(path, console_, json_);
        const ExtractionPipeline::Outcome outcome =
            ExtractionPipeline::run(request, onProgress, stop, onFailure, {}, analysisProgress);
        // A stop that dooms the rest still lets this video report what it wrote before it ended.
        if (outcome.stoppedBy)
            stopBatch(video, outcome);
        const ExportSummary summary = summarizeOutcome(outcome, request.format);
        describeRun(report, outcome, summary.statusMessage);
        result.written = static_cast<std::int64_t>(outcome.written.size());
        // A video that lost any frame fails; its written files count toward the batch total either
        // way.
        result.status = outcome.failed > 0 ? exitFramesFailed : exitSuccess;
        if (json_) {
            QJsonObject event = resultEvent(video, summary.statusMessage);
            QJsonArray written;
            for (const auto& file : outcome.written)
                written.append(fromFilesystemPath(file));
            event.insert(QStringLiteral("written"), written);
            event.insert(QStringLiteral("files"), writtenFiles(outcome));
            event.insert(QStringLiteral("skipped"), skippedFrames(outcome));
            event.insert(QStringLiteral("total"), qint64(outcome.total));
            event.insert(QStringLiteral("failed"), qint64(outcome.failed));
            // The keyframe count is sent only when the request asked for nearest keyframes.
            if (request.nearestKeyframes)
                event.insert(QStringLiteral("keyframes"), qint64(outcome.keyframes));
            event.insert(QStringLiteral("exitStatus"), result.status);
            if (outcome.firstError)
                event.insert(QStringLiteral("firstError"), *outcome.firstError);
            if (outcome.stoppedBy)
                event.insert(QStringLiteral("stoppedBy"), *outcome.stoppedBy);
            console_.json(event);
        } else {
            console_.out(linePrefix + summary.statusMessage);
        }
    } catch (const CancelledError& cancelled) {
        result.status = exitInterrupted;
        // Only the pipeline's own cancellation carries a partial outcome; any other CancelledError
        // leaves an empty one, and the report then marks the video as not started.
        const auto* run = dynamic_cast<const ExtractionPipeline::Cancelled*>(&cancelled);
        const ExtractionPipeline::Outcome partial =
            run ? run->partial() : ExtractionPipeline::Outcome{};
        result.written = static_cast<std::int64_t>(partial.written.size());
        const QString line = cancelledStatusMessage(result.written, partial.total, request.format);
        describeRun(report, partial, line);
        report.started = run != nullptr;
        if (json_) {
            QJsonObject event = resultEvent(video, line);
            event.insert(QStringLiteral("files"), writtenFiles(partial));
            event.insert(QStringLiteral("total"), qint64(partial.total));
            event.insert(QStringLiteral("exitStatus"), result.status);
            console_.json(event);
        } else if (!batch_) {
            console_.out(line);
        }
    } catch (const Error& error) {
        // Errors here belong to this video alone: its status is could-not-start, and the other
        // workers carry on.
        result.status = reportCouldNotStart(video, error.text());
        report.status = failedStatusMessage(error.text());
    } catch (const std::exception& error) {
        // Not one of ours (out of memory, a file system error): still this video's failure
        // alone, never the end of the other jobs.
        const QString reason = QString::fromLocal8Bit(error.what());
        result.status = reportCouldNotStart(video, reason);
        report.status = failedStatusMessage(reason);
    }
    // Measured on every path, failures included, from before the output folder was prepared.
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    addToReport(index, std::move(report));
    {
        // reportProgress reads finished_ on other threads, so it changes under the same mutex.
        const std::lock_guard lock(progressMutex_);
        ++finished_;
    }
    return result;
}

void ExportBatch::addToReport(std::size_t index, VideoReport video) {
    // Without a report the entry is dropped.
    if (!report_)
        return;
    try {
        report_->add(index, std::move(video));
    } catch (const Error& error) {
        // The frames matter more than their account: the batch goes on, and says it once.
        const std::lock_guard lock(stopMutex_);
        // Several workers can fail to add at once; stopMutex_ guards the flag, so the error is
        // printed only once.
        if (!reportFailed_)
            console_.error(error.text());
        reportFailed_ = true;
    }
}

void ExportBatch::stopBatch(const QString& video, const ExtractionPipeline::Outcome& outcome) {
    const std::lock_guard lock(stopMutex_);
    // Only the first stop is recorded; later calls come from workers that are already stopping and
    // add nothing.
    if (stoppedAt_)
        return;
    // The message names the last written frame when there is one, as in "after frame 1200", and
    // otherwise says the video stopped before its first frame.
    stoppedAt_ =
        outcome.writtenFrames.empty()
            //: %1 is the video, %2 the reason.
            ? QCoreApplication::translate("kf::cli", "Stopped at “%1” before its first frame: %2.")
                  .arg(video, *outcome.stoppedBy)
            //: %1 is the video, %2 the frame's number, %3 the reason.
            : QCoreApplication::translate("kf::cli", "Stopped at “%1” after frame %2: %3.")
                  .arg(video, QString::number(outcome.writtenFrames.back().frameNumber),
                       *outcome.stoppedBy);
    // Requested after the reason is stored, so run finds stoppedAt_ set for any stop this causes.
    batchStop_.request_stop();
}

int ExportBatch::reportCouldNotStart(const QString& video, const QString& reason) {
    if (json_) {
        QJsonObject event = resultEvent(video, failedStatusMessage(reason));
        event.insert(QStringLiteral("error"), reason);
        event.insert(QStringLiteral("exitStatus"), exitCouldNotStart);
        console_.json(event);
    }
    // One line on standard error names the video and says why, batch or not.
    console_.error(video + QStringLiteral(": ") + reason);
    return exitCouldNotStart;
}

void ExportBatch::reportProgress(std::size_t index, std::int64_t completed, std::int64_t total) {
    std::int64_t allCompleted = 0;
    std::int64_t allTotal = 0;
    QString label;
    {
        const std::lock_guard lock(progressMutex_);
        // Each video updates only its own slot, and the totals are summed over every slot: 30 of
        // 100 and 10 of 50 show as 40 of 150.
        progress_[index] = {completed, total};
        for (const VideoProgress& video : progress_) {
            allCompleted += video.completed;
            allTotal += video.total;
        }
        // With several videos the label counts finished videos; a single run shows its file name.
        label = batch_ ? QCoreApplication::translate("kf::cli", "(%1 of %2 videos done)")
                             .arg(finished_)
                             .arg(videos_.size())
                       : fromFilesystemPath(videos_[index].filename());
    }
    // Drawn outside the lock, from values copied under it.
    console_.progress(allCompleted, allTotal, label);
}

} // namespace kf::cli
