#pragma once

#include "ExtractionRequest.h"
#include "FrameProvenance.h"
#include "NewFile.h"
#include "ShotAnalysis.h"
#include "VideoMetadata.h"
#include "media/Error.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf::ExtractionPipeline {

// Reported after every processed frame: written, failed, skipped as a near-duplicate or left out
// as a repeat.
struct Progress {
    std::int64_t completed = 0;
    std::int64_t total = 0;
    std::optional<std::filesystem::path> lastWritten;

    friend bool operator==(const Progress&, const Progress&) = default;
};

// The run's own errors: the output folder cannot take files, or there is nothing to export.
class ExtractionError : public Error {
public:
    enum class Kind { outputFolderUnavailable, outputFolderUnsafe, noFramesToExport };

    static ExtractionError outputFolderUnavailable(const QString& name) {
        return ExtractionError(
            Kind::outputFolderUnavailable, name,
            QCoreApplication::translate(
                "kf::extraction",
                "Output folder “%1” is missing or not writable — choose another folder.")
                .arg(name));
    }
    // The folder's file system cannot promise to leave existing files alone.
    static ExtractionError outputFolderUnsafe(const QString& name) {
        return ExtractionError(
            Kind::outputFolderUnsafe, name,
            QCoreApplication::translate("kf::extraction",
                                        "Output folder “%1” is on a file system that could "
                                        "overwrite existing files — choose another folder.")
                .arg(name));
    }
    // The plan holds no time, or not one planned frame could be decoded; `reason` says which.
    static ExtractionError noFramesToExport(const QString& reason) {
        return ExtractionError(
            Kind::noFramesToExport, {},
            QCoreApplication::translate("kf::extraction", "No frames to export: %1").arg(reason));
    }

    Kind kind() const { return kind_; }
    // The output folder's name, for the folder kinds.
    const QString& name() const { return name_; }

private:
    ExtractionError(Kind kind, const QString& name, const QString& text)
        : Error(text), kind_(kind), name_(name) {}

    Kind kind_;
    QString name_;
};

// Every member has its default, so that an outcome can be named by the fields that matter.
struct Outcome {
    std::vector<std::filesystem::path> written{};
    // The planned times; those past the end of the picture do not count once the run finds it.
    std::int64_t total = 0;
    std::int64_t failed = 0;
    std::optional<QString> firstError{};
    // Why the run ended before its last frame: a write failed for a reason that holds for every
    // later file too (a full disk, a vanished or read-only folder). Absent when it ran to the end.
    std::optional<QString> stoppedBy{};
    // What each written file records about its frame, in the order of `written`.
    std::vector<FrameProvenance> writtenFrames{};
    // The stills left out as near-duplicates of the still kept before them (the request's
    // skipSimilar), each with its frame's time and number.
    std::vector<FrameProvenance> skipped{};
    // Planned times whose frame had already been written in this run: no file is written twice.
    std::int64_t repeated = 0;
    // Files of an earlier run into the folder that a resumed run left as they were, in plan
    // order.
    std::vector<std::filesystem::path> kept{};
    // Written files that hold a keyframe taken for its time (the request's nearestKeyframes).
    std::int64_t keyframes = 0;
};

// The run noticed its stop request. Carries what was done until then: the files written stay.
class Cancelled : public CancelledError {
public:
    explicit Cancelled(Outcome partial) : partial_(std::move(partial)) {}
    const Outcome& partial() const { return partial_; }

private:
    Outcome partial_;
};

// Called on the run's thread after every frame; the run does not go on until it returns, so a
// caller that hands the report to another thread waits there for it to be taken.
using ProgressCallback = std::function<void(const Progress&)>;

// Receives the line written for each frame that failed ("frame failed at …", "write failed
// for …"); without one the lines go to standard output.
using FailureLog = std::function<void(const QString& line)>;

// Throws outputFolderUnavailable unless `folder` is a directory this process may write in.
// Touches nothing, so that a dry run can ask too.
void checkOutputFolder(const std::filesystem::path& folder);

// The rest of the folder check, done at the start of every run: creates and removes one hidden
// file to find the best way to new files that the folder's file system offers. Throws
// outputFolderUnavailable when no file can be made there after all (a read-only mount), and
// outputFolderUnsafe when no way there promises to leave existing files alone.
WriteRoute chooseWriteRoute(const std::filesystem::path& folder);

// The times a run of `mode` takes from a video of `metadata`; throws noFramesToExport, with the
// reason, when there are none. A dry run plans with it too.
std::vector<MediaTime> plannedTimes(const ExtractionMode& mode, const VideoMetadata& metadata);

// The time of the frame a run takes for `requested`, worked out from the nominal rate without
// decoding: the nearest frame, the earlier on a tie, never past the picture's last. Exact for
// constant-rate video; a dry run names its files with it.
MediaTime expectedFrameTime(MediaTime requested, const VideoMetadata& metadata);

// Performs one export. Throws ExtractionError (noFramesToExport when the plan is empty or not
// one frame could be decoded), the probe's errors, or CancelledError once `stop` is requested
// (files written so far stay on disk; once frames are being taken it is Cancelled, which says
// how many). Names, labels and provenance describe the frame decoded, not the time asked for. Every
// file is on disk before its name appears, and the names are flushed before the run returns.
// Scenes whose changes are not measured yet measure the video first, reported to
// `analysisProgress`, and write their stills while they measure. `asset`, when given, is the
// video `request.sourceURL` names, already open; the run then takes the video's streams and
// timing from it instead of reading the file's header again.
Outcome run(const ExtractionRequest& request, const ProgressCallback& progress,
            std::stop_token stop = {}, const FailureLog& failureLog = {},
            std::shared_ptr<const MediaAsset> asset = {},
            const AnalysisProgress& analysisProgress = {});

} // namespace kf::ExtractionPipeline
