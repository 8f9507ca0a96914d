#include "ExtractionPipeline.h"

#include "ImageWriter.h"
#include "OutputFile.h"
#include "Overlay.h"
#include "TimeLabels.h"
#include "TimePlanning.h"
#include "VideoMetadata.h"
#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"

#include <QImage>
#include <cstdio>
#include <deque>
#include <future>
#include <unistd.h>

namespace kf::ExtractionPipeline {

namespace {

namespace fs = std::filesystem;

// Frames being encoded ahead of the one being committed. Two keep the spare core busy while
// memory stays bounded to a handful of full-size frames however long the run.
constexpr std::size_t kFramesInFlight = 2;

void logToStandardOutput(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// What the spare core hands back for one frame: the encoded file, or why there is none.
struct EncodedFrame {
    QByteArray bytes;
    QString error;
};

struct PendingFrame {
    MediaTime requestedTime;
    FrameProvenance provenance;
    std::optional<MediaError> generationError;
    std::future<EncodedFrame> encoded;
};

EncodedFrame encodeFrame(QImage image, MediaTime time, const ExtractionRequest& request,
                         const FrameProvenance& provenance) {
    try {
        if (request.overlay.enabled)
            image = renderOverlay(image, secondsLabel(time), request.overlay.position,
                                  image.height() * request.overlay.fontPercent);
        return {encodeImage(image, request.format, request.quality, request.lossless, provenance),
                {}};
    } catch (const Error& error) {
        return {{}, error.text()};
    } catch (const std::exception& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

class Run {
public:
    Run(const ExtractionRequest& request, const ProgressCallback& progress,
        const FailureLog& failureLog, std::stop_token stop, float frameRate, std::int64_t total)
        : request_(request), progress_(progress), failureLog_(failureLog), stop_(std::move(stop)),
          frameRate_(frameRate), baseName_(fromFilesystemPath(request.sourceURL.stem())) {
        outcome_.total = total;
    }

    void add(FrameResult result) {
        // The file records the frame it holds, which with a tolerance may lie off the time
        // asked for.
        const MediaTime frameTime =
            result.actualTime.isNumeric() ? result.actualTime : result.requestedTime;
        PendingFrame frame{result.requestedTime,
                           frameProvenance(request_.sourceURL, frameTime, frameRate_),
                           std::move(result.error),
                           {}};
        if (!frame.generationError)
            frame.encoded = std::async(std::launch::async, encodeFrame, std::move(result.image),
                                       result.requestedTime, std::cref(request_), frame.provenance);
        pending_.push_back(std::move(frame));
        while (pending_.size() > kFramesInFlight)
            commitOldest();
    }

    Outcome finish() {
        while (!pending_.empty())
            commitOldest();
        if (processed_ < outcome_.total) {
            // The sequence only ends early when it was stopped.
            if (stop_.stop_requested())
                throw CancelledError();
        }
        return std::move(outcome_);
    }

private:
    void commitOldest() {
        PendingFrame frame = std::move(pending_.front());
        pending_.pop_front();
        if (stop_.stop_requested())
            throw CancelledError();
        ++processed_;

        if (frame.generationError) {
            log(QStringLiteral("frame failed at ") +
                shortestSecondsText(frame.requestedTime.seconds()) + QStringLiteral("s: ") +
                frame.generationError->text());
            recordFailure(frame.generationError->text());
            report();
            return;
        }

        const QString extension = fileExtension(request_.format);
        const QString stem = safeFileStem(fileStem(frame.requestedTime), extension);
        EncodedFrame encoded = frame.encoded.get();
        QString failure = encoded.error;
        if (failure.isEmpty()) {
            try {
                outcome_.written.push_back(
                    commitNewFile(request_.outputFolder, stem, extension, encoded.bytes));
                outcome_.writtenFrames.push_back(frame.provenance);
                report();
                return;
            } catch (const std::exception& error) {
                failure = describe(error);
            }
        }
        log(QStringLiteral("write failed for ") + stem + QLatin1Char('.') + extension +
            QStringLiteral(": ") + failure);
        recordFailure(failure);
        report();
    }

    QString fileStem(MediaTime time) const {
        return outputFileStem(request_.numbering, baseName_,
                              static_cast<std::int64_t>(outcome_.written.size()), time, frameRate_);
    }

    static QString describe(const std::exception& error) {
        if (const auto* ours = dynamic_cast<const Error*>(&error))
            return ours->text();
        if (const auto* fileError = dynamic_cast<const fs::filesystem_error*>(&error))
            return QString::fromStdString(fileError->code().message());
        return QString::fromUtf8(error.what());
    }

    void log(const QString& line) const {
        if (failureLog_)
            failureLog_(line);
        else
            logToStandardOutput(line);
    }

    void recordFailure(const QString& text) {
        ++outcome_.failed;
        if (!outcome_.firstError)
            outcome_.firstError = text;
    }

    void report() {
        Progress update;
        update.completed = static_cast<std::int64_t>(outcome_.written.size()) + outcome_.failed;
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
    float frameRate_;
    QString baseName_;
    Outcome outcome_;
    std::int64_t processed_ = 0;
    // Declared last so that it is destroyed first: a future of std::async waits for its
    // encode, which still reads the request.
    std::deque<PendingFrame> pending_;
};

} // namespace

void checkOutputFolder(const fs::path& folder) {
    std::error_code error;
    const bool usable =
        fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
    if (!usable)
        throw ExtractionError::outputFolderUnavailable(fromFilesystemPath(
            folder.filename().empty() ? folder.parent_path().filename() : folder.filename()));
}

Outcome run(const ExtractionRequest& request, const ProgressCallback& progress,
            std::stop_token stop, const FailureLog& failureLog) {
    checkOutputFolder(request.outputFolder);
    // One opening of the file serves the probe and the frames: what it says cannot change in
    // between, and a second opening costs a second read of the container's header and index.
    const std::shared_ptr<const MediaAsset> asset = MediaAsset::open(request.sourceURL, stop);
    const VideoMetadata metadata = VideoMetadata::of(*asset);
    std::vector<MediaTime> times =
        planTimes(request.mode, metadata.duration, metadata.nominalFrameRate);
    if (times.empty())
        return {};

    FrameGenerator generator(asset);
    generator.setToleranceBefore(request.tolerance);
    generator.setToleranceAfter(request.tolerance);

    Run run(request, progress, failureLog, stop, metadata.nominalFrameRate,
            static_cast<std::int64_t>(times.size()));
    FrameSequence frames = generator.images(std::move(times), stop);
    while (std::optional<FrameResult> result = frames.next()) {
        if (stop.stop_requested())
            throw CancelledError();
        run.add(std::move(*result));
    }
    return run.finish();
}

} // namespace kf::ExtractionPipeline
