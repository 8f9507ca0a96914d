#include "ExtractionPipeline.h"

#include "EarlyStills.h"
#include "ExportRecorder.h"
#include "FailureLines.h"
#include "FolderHold.h"
#include "ImageWriter.h"
#include "NewFile.h"
#include "OutputFile.h"
#include "PerceptualHash.h"
#include "ResumedPlan.h"
#include "StillEncoding.h"
#include "StillPlan.h"
#include "TimeLabels.h"
#include "TimePlanning.h"
#include "VideoMetadata.h"
#include "media/DecoderBudget.h"
#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <set>
#include <unistd.h>

namespace kf::ExtractionPipeline {

namespace {

namespace fs = std::filesystem;

// Frames being encoded ahead of the one being committed, at the least. Two keep the spare core
// busy beside one decoder; with more decoders there is one per decoder, so that encoding keeps
// up with them while memory stays bounded to a handful of full-size frames however long the run.
constexpr std::size_t kFramesInFlight = 2;

struct PendingFrame {
    MediaTime requestedTime;
    // Its place in the plan, counting the stills an earlier run left.
    std::size_t position = 0;
    FrameProvenance provenance;
    std::optional<MediaError> generationError;
    // The frame was written for an earlier time of the plan already.
    bool repeat = false;
    // The picture is nearly the same as the last still kept (the request's skipSimilar).
    bool nearDuplicate = false;
    // What an earlier run into the folder left of this still, which it did not leave whole (a
    // resumed run only).
    EarlierExport::Still earlier{};
    // Where near-duplicates are skipped, the hash the next still is compared with.
    std::optional<std::uint64_t> pictureHash{};
    // The frame is a keyframe taken for the time (the request's nearestKeyframes).
    bool keyframe = false;
    std::future<EncodedFrame> encoded{};
};

QString shorterThanOneFrameText(double seconds, float nominalFrameRate) {
    return QCoreApplication::translate(
               "kf::extraction", "an interval of %1 s is shorter than one frame at %2 fps — use at "
                                 "least %3 s, or count the interval in frames")
        .arg(QString::number(seconds), QString::number(double(nominalFrameRate), 'g', 4),
             QString::number(shortestIntervalSeconds(nominalFrameRate)));
}

InOutPoints inOutPointsOf(const ExtractionMode& mode) {
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode))
        return interval->points;
    if (const auto* frames = std::get_if<IntervalFrames>(&mode))
        return frames->points;
    return {};
}

QString pointLabel(double seconds) {
    return secondsLabel(MediaTime::fromSeconds(seconds));
}

std::optional<QString> pointsReason(const InOutPoints& points, double pictureEnd) {
    if (points.inPoint && points.outPoint && *points.outPoint < *points.inPoint)
        return QCoreApplication::translate("kf::extraction",
                                           "the out point (%1) comes before the in point (%2)")
            .arg(pointLabel(*points.outPoint), pointLabel(*points.inPoint));
    if (points.inPoint && *points.inPoint > pictureEnd)
        return QCoreApplication::translate("kf::extraction",
                                           "the in point (%1) lies past the end of the video (%2)")
            .arg(pointLabel(*points.inPoint), pointLabel(pictureEnd));
    if (points.outPoint && *points.outPoint < 0)
        return QCoreApplication::translate("kf::extraction",
                                           "the out point lies before the start of the video");
    return std::nullopt;
}

QString emptyPlanReason(const ExtractionMode& mode, const VideoMetadata& metadata) {
    if (!(metadata.pictureEnd > 0))
        return QCoreApplication::translate("kf::extraction", "the video has no duration");
    if (const auto* timestamps = std::get_if<Timestamps>(&mode)) {
        if (timestamps->times.empty())
            return QCoreApplication::translate("kf::extraction", "no times were chosen");
        return QCoreApplication::translate("kf::extraction",
                                           "every chosen time lies past the end of the video (%1)")
            .arg(secondsLabel(MediaTime::fromSeconds(metadata.pictureEnd)));
    }
    if (const auto* interval = std::get_if<IntervalSeconds>(&mode);
        interval && isShorterThanOneFrame(interval->seconds, metadata.nominalFrameRate))
        return shorterThanOneFrameText(interval->seconds, metadata.nominalFrameRate);
    if (std::optional<QString> reason = pointsReason(inOutPointsOf(mode), metadata.pictureEnd))
        return *reason;
    if (std::holds_alternative<IntervalFrames>(mode))
        return QCoreApplication::translate("kf::extraction",
                                           "the interval is not a positive number of frames");
    return QCoreApplication::translate("kf::extraction",
                                       "the interval is not a positive number of seconds");
}

class Run {
public:
    // `toDo` and `done` are the plan's stills (ResumedPlan): the frames that come in are those
    // of `toDo`, in its order. Those that `early` wrote while the video was measured are taken
    // as written there.
    Run(const ExtractionRequest& request, const ProgressCallback& progress,
        const FailureLog& failureLog, std::stop_token stop, WriteRoute route,
        ExportRecorder& recorder, float frameRate, std::vector<ResumedStill> toDo,
        std::vector<ResumedStill> done, EarlyStills* early)
        : request_(request), progress_(progress), failureLog_(failureLog), stop_(std::move(stop)),
          route_(route), recorder_(recorder), early_(early), frameRate_(frameRate),
          baseName_(fromFilesystemPath(request.sourceURL.stem())), toDo_(std::move(toDo)),
          done_(std::move(done)) {
        outcome_.total = static_cast<std::int64_t>(toDo_.size() + done_.size());
        // A frame that an earlier run wrote for one time is not written again for another.
        for (const ResumedStill& still : done_)
            framesTaken_.insert(still.earlier.frameTime);
    }

    // Takes the frames of `toDo` from `frames` until they end or the run stops.
    void take(StillFrames& frames) {
        framesInFlight_ = std::max(kFramesInFlight, frames.decoderCount());
        while (!stopped()) {
            std::optional<FrameResult> result = frames.next();
            if (!result)
                return;
            if (stop_.stop_requested())
                cancel();
            if (!add(std::move(*result)))
                return;
        }
    }

    // Ends the run on its stop request; the failures held back so far are still told.
    [[noreturn]] void cancel() {
        releaseHeldLines();
        throw Cancelled(std::move(outcome_));
    }

    // A write failed in a way that dooms every later one; the run takes no more frames.
    bool stopped() const { return outcome_.stoppedBy.has_value(); }

    Outcome finish() {
        while (!pending_.empty() && !stopped())
            commitOldest();
        // Frames staged after the stop are dropped unnamed.
        pending_.clear();
        if (pictureEnded_)
            outcome_.total = added_ + static_cast<std::int64_t>(done_.size());
        if (!stopped() && processed_ < static_cast<std::int64_t>(toDo_.size()) && !pictureEnded_) {
            // The sequence only ends early when it was stopped.
            if (stop_.stop_requested())
                cancel();
        }
        keepDoneBefore(done_.empty() ? 0 : done_.back().position + 1);
        if (decoded_ == 0 && processed_ > 0 && done_.empty())
            throw ExtractionError::noFramesToExport(
                QCoreApplication::translate("kf::extraction",
                                            "none of the planned frames could be decoded (%1)")
                    .arg(outcome_.firstError.value_or(QString())));
        releaseHeldLines();
        if (!outcome_.written.empty())
            syncFolder(request_.outputFolder);
        return std::move(outcome_);
    }

private:
    // Takes the next frame of the plan. Returns false when the picture has ended before the
    // time asked for, which ends an automatic plan: every later time lies further out.
    bool add(FrameResult result) {
        if (result.error && result.error->code() == MediaError::Code::timeOutOfRange &&
            !std::holds_alternative<Timestamps>(request_.mode)) {
            pictureEnded_ = true;
            return false;
        }
        const ResumedStill& still = toDo_.at(static_cast<std::size_t>(added_++));
        // The file is named, labelled and described by the frame it holds, which lies off the
        // time asked for by up to half a frame (further with a tolerance).
        const MediaTime frameTime =
            result.actualTime.isNumeric() ? result.actualTime : result.requestedTime;
        PendingFrame frame{.requestedTime = result.requestedTime,
                           .position = still.position,
                           .provenance = frameProvenance(request_.sourceURL, frameTime, frameRate_),
                           .generationError = std::move(result.error),
                           .earlier = still.earlier,
                           .keyframe = result.keyframe};
        std::optional<EarlyStills::Prepared> early;
        if (!frame.generationError && early_)
            early = early_->take(frameTime);
        if (early && early->error)
            frame.generationError = std::move(early->error);
        if (!frame.generationError) {
            frame.repeat = !framesTaken_.insert(frameTime).second;
            if (!frame.repeat && request_.skipSimilar) {
                compareAfterDoneBefore(still.position);
                frame.pictureHash = early ? *early->pictureHash : perceptualHash(result.image);
                frame.nearDuplicate = isNearDuplicate(*frame.pictureHash);
            }
            if (!frame.repeat && !frame.nearDuplicate)
                frame.encoded =
                    early ? written(std::move(early->encoded))
                          : std::async(std::launch::async, encodeFrame, std::move(result.image),
                                       std::cref(request_), frame.provenance, route_);
        }
        pending_.push_back(std::move(frame));
        while (pending_.size() > framesInFlight_ && !stopped())
            commitOldest();
        return true;
    }

    static std::future<EncodedFrame> written(EncodedFrame encoded) {
        std::promise<EncodedFrame> done;
        done.set_value(std::move(encoded));
        return done.get_future();
    }

    void commitOldest() {
        PendingFrame frame = std::move(pending_.front());
        pending_.pop_front();
        if (stop_.stop_requested())
            cancel();
        keepDoneBefore(frame.position);
        ++processed_;

        if (frame.generationError) {
            log(QStringLiteral("frame failed at ") +
                    shortestSecondsText(frame.requestedTime.seconds()) + QStringLiteral("s: ") +
                    frame.generationError->text(),
                decoded_ == 0 && done_.empty());
            recordFailure(frame.generationError->text());
            report();
            return;
        }
        if (decoded_++ == 0)
            releaseHeldLines();
        if (frame.repeat || frame.nearDuplicate) {
            if (frame.repeat)
                ++outcome_.repeated;
            else
                outcome_.skipped.push_back(frame.provenance);
            report();
            return;
        }
        const QString extension = fileExtension(request_.format);
        const QString stem = safeFileStem(fileStem(frame.provenance.time), extension);
        EncodedFrame encoded = frame.encoded.get();
        QString failure = encoded.error;
        bool endsTheRun = encoded.endsTheRun;
        if (encoded.file && frame.earlier.state == EarlierExport::Still::State::none) {
            // A run killed between naming a file and recording it left the very bytes this
            // frame would be written as under its name.
            const fs::path unrecorded =
                candidateFileName(request_.outputFolder, stem, extension, 0);
            if (recorder_.adopt(recordedStill(frame, unrecorded, encoded))) {
                outcome_.kept.push_back(unrecorded);
                report();
                return;
            }
        }
        if (encoded.file) {
            try {
                outcome_.written.push_back(
                    commitNewFile(*encoded.file, request_.outputFolder, stem, extension));
                outcome_.writtenFrames.push_back(frame.provenance);
                outcome_.keyframes += frame.keyframe;
                recordWritten(frame, encoded);
                report();
                return;
            } catch (const ImageExportError& error) {
                failure = error.text();
                endsTheRun = error.endsTheRun();
            } catch (const std::exception& error) {
                failure = describe(error);
            }
        }
        log(QStringLiteral("write failed for ") + stem + QLatin1Char('.') + extension +
            QStringLiteral(": ") + failure);
        recordFailure(failure);
        if (endsTheRun)
            outcome_.stoppedBy = failure;
        report();
    }

    // The file is on disk under its name before its line is added, so that the manifest never
    // names a file that is not whole; a run stopped in between leaves a file it does not name.
    void recordWritten(const PendingFrame& frame, const EncodedFrame& encoded) {
        const fs::path& file = outcome_.written.back();
        using State = EarlierExport::Still::State;
        if (frame.earlier.state == State::missing || frame.earlier.state == State::otherSize)
            log(QStringLiteral("wrote again ") + fromFilesystemPath(file.filename()) +
                QStringLiteral(": the earlier file ") +
                fromFilesystemPath(frame.earlier.file.filename()) +
                (frame.earlier.state == State::missing ? QStringLiteral(" is missing")
                                                       : QStringLiteral(" has another size")));
        try {
            recorder_.record(recordedStill(frame, file, encoded));
        } catch (const ManifestError& error) {
            // Every later file would go unrecorded too, and a resumed run would write it again.
            log(QStringLiteral("stopped after ") + fromFilesystemPath(file.filename()) +
                QStringLiteral(": ") + error.text());
            outcome_.stoppedBy = error.text();
        }
    }

    static RecordedStill recordedStill(const PendingFrame& frame, const fs::path& file,
                                       const EncodedFrame& encoded) {
        return {.requestedTime = frame.requestedTime,
                .frame = frame.provenance,
                .pictureHash = frame.pictureHash,
                .file = file,
                .size = encoded.size,
                .digest = encoded.digest};
    }

    // Counts the stills an earlier run left whole that come before `position` in the plan as
    // kept, in plan order, so that the names after them are those of one uninterrupted run.
    void keepDoneBefore(std::size_t position) {
        const std::size_t from = keptDone_;
        for (; keptDone_ < done_.size() && done_[keptDone_].position < position; ++keptDone_)
            outcome_.kept.push_back(done_[keptDone_].earlier.file);
        if (keptDone_ > from)
            report();
    }

    // A still that comes after stills an earlier run left is compared with the last of them,
    // as it would have been in one run.
    void compareAfterDoneBefore(std::size_t position) {
        for (; comparedDone_ < done_.size() && done_[comparedDone_].position < position;
             ++comparedDone_)
            lastKeptHash_ = done_[comparedDone_].earlier.pictureHash;
    }

    // Whether a picture is nearly the same as the last one kept; keeps it otherwise.
    bool isNearDuplicate(std::uint64_t hash) {
        if (lastKeptHash_ && hashDistance(hash, *lastKeptHash_) <= *request_.skipSimilar)
            return true;
        lastKeptHash_ = hash;
        return false;
    }

    QString fileStem(MediaTime time) const {
        // Files an earlier run left count as written, so that the rest take the names one
        // uninterrupted run would have given them.
        const auto index =
            static_cast<std::int64_t>(outcome_.written.size() + outcome_.kept.size());
        return outputFileStem(request_.numbering, baseName_, index, time, frameRate_);
    }

    static QString describe(const std::exception& error) {
        if (const auto* ours = dynamic_cast<const Error*>(&error))
            return ours->text();
        if (const auto* fileError = dynamic_cast<const fs::filesystem_error*>(&error))
            return QString::fromStdString(fileError->code().message());
        return QString::fromUtf8(error.what());
    }

    // Lines of frames that failed before any frame decoded are held back: when none decodes,
    // the run ends with one line saying so instead of one line per frame.
    void log(const QString& line, bool hold = false) {
        if (hold)
            heldLines_.push_back(line);
        else
            writeLine(line);
    }

    void releaseHeldLines() {
        for (const QString& line : heldLines_)
            writeLine(line);
        heldLines_.clear();
    }

    void writeLine(const QString& line) const {
        if (failureLog_)
            failureLog_(line);
        else
            writeFailureLine(line);
    }

    void recordFailure(const QString& text) {
        ++outcome_.failed;
        if (!outcome_.firstError)
            outcome_.firstError = text;
    }

    void report() {
        Progress update;
        update.completed =
            static_cast<std::int64_t>(outcome_.written.size() + outcome_.kept.size() +
                                      outcome_.skipped.size()) +
            outcome_.failed + outcome_.repeated;
        update.total = outcome_.total;
        if (!outcome_.written.empty())
            update.lastWritten = outcome_.written.back();
        if (progress_)
            progress_(update);
    }

    const ExtractionRequest& request_;
    const ProgressCallback& progress_;
    const FailureLog& failureLog_;
    std::stop_token stop_;
    WriteRoute route_;
    ExportRecorder& recorder_;
    EarlyStills* early_;
    float frameRate_;
    std::size_t framesInFlight_ = kFramesInFlight;
    QString baseName_;
    const std::vector<ResumedStill> toDo_;
    const std::vector<ResumedStill> done_;
    // How many of done_ are counted as kept, and how many the near-duplicate check has passed.
    std::size_t keptDone_ = 0;
    std::size_t comparedDone_ = 0;
    std::optional<std::uint64_t> lastKeptHash_;
    Outcome outcome_;
    std::int64_t processed_ = 0;
    std::int64_t decoded_ = 0;
    std::int64_t added_ = 0;
    bool pictureEnded_ = false;
    // The frames of the run so far, by their own time.
    std::set<MediaTime> framesTaken_;
    std::vector<QString> heldLines_;
    // Declared last so that it is destroyed first: a future of std::async waits for its
    // encode, which still reads the request.
    std::deque<PendingFrame> pending_;
};

QString folderName(const fs::path& folder) {
    return fromFilesystemPath(folder.filename().empty() ? folder.parent_path().filename()
                                                        : folder.filename());
}

} // namespace

void checkOutputFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0)
        throw ExtractionError::outputFolderUnavailable(folderName(folder));
}

WriteRoute chooseWriteRoute(const fs::path& folder) {
    std::optional<WriteRoute> route;
    try {
        route = safeWriteRoute(folder);
    } catch (const ImageExportError&) {
        // Permissions allowed it, and yet no file can be made there (a read-only mount, a full
        // disk, a folder that went away).
        throw ExtractionError::outputFolderUnavailable(folderName(folder));
    }
    if (!route)
        throw ExtractionError::outputFolderUnsafe(folderName(folder));
    return *route;
}

std::vector<MediaTime> plannedTimes(const ExtractionMode& mode, const VideoMetadata& metadata) {
    std::vector<MediaTime> times = planTimes(mode, metadata.pictureEnd, metadata.nominalFrameRate);
    if (times.empty())
        throw ExtractionError::noFramesToExport(emptyPlanReason(mode, metadata));
    return times;
}

MediaTime expectedFrameTime(MediaTime requested, const VideoMetadata& metadata) {
    const double rate = metadata.nominalFrameRate;
    const double seconds = requested.seconds();
    if (!(rate > 0) || !std::isfinite(rate) || !std::isfinite(seconds))
        return requested;
    // Frame k is shown from k / rate; the nearest to t is k = t·rate rounded, halves down.
    const double last = std::max(0.0, std::ceil(metadata.pictureEnd * rate - 1e-6) - 1);
    const double frame = std::clamp(std::ceil(seconds * rate - 0.5), 0.0, last);
    return MediaTime::fromSeconds(frame / rate, 90'000);
}

Outcome run(const ExtractionRequest& request, const ProgressCallback& progress,
            std::stop_token stop, const FailureLog& failureLog,
            std::shared_ptr<const MediaAsset> asset, const AnalysisProgress& analysisProgress) {
    checkOutputFolder(request.outputFolder);
    removeStaleTemporaries(request.outputFolder);
    const WriteRoute route = chooseWriteRoute(request.outputFolder);
    ExportRecorder recorder(request);
    // One opening of the file serves the probe and the frames: what it says cannot change in
    // between, and a second opening costs a second read of the container's header and index.
    if (!asset)
        asset = MediaAsset::open(request.sourceURL, stop);
    const VideoMetadata metadata = VideoMetadata::of(*asset);
    const int bitsPerSample = keepsSixteenBits(request.format) ? request.bitDepth : 8;
    // Shots measured now have their stills written while the video is read.
    std::optional<EarlyStills> early;
    if (const auto* scenes = std::get_if<Scenes>(&request.mode); scenes && !scenes->measured)
        early.emplace(request, route, metadata.nominalFrameRate, bitsPerSample);
    ResumedPlan plan = leaveOutDone(planStills(request, asset, metadata, analysisProgress, stop,
                                               early ? early->handOver() : StillHandover()),
                                    recorder.earlier());

    Run run(request, progress, failureLog, stop, route, recorder, metadata.nominalFrameRate,
            std::move(plan.toDo), std::move(plan.done), early ? &*early : nullptr);
    if (!plan.remaining.times.empty()) {
        FrameGenerator generator(asset);
        generator.setToleranceBefore(request.tolerance);
        generator.setToleranceAfter(request.tolerance);
        generator.setBitsPerSample(bitsPerSample);
        generator.setMaximumDecoders(request.decoders > 0 ? request.decoders : decoderLimit());
        StillFrames frames = planFrames(generator, std::move(plan.remaining), stop, bitsPerSample);
        run.take(frames);
    }
    return run.finish();
}

} // namespace kf::ExtractionPipeline
