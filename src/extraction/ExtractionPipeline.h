#pragma once

#include "ExtractionRequest.h"
#include "FrameProvenance.h"
#include "media/Error.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf::ExtractionPipeline {

// Reported after every processed frame, written or failed.
struct Progress {
    std::int64_t completed = 0;
    std::int64_t total = 0;
    std::optional<std::filesystem::path> lastWritten;

    friend bool operator==(const Progress&, const Progress&) = default;
};

// The run's own error: the output folder cannot take files.
class ExtractionError : public Error {
public:
    enum class Kind { outputFolderUnavailable };

    static ExtractionError outputFolderUnavailable(const QString& name) {
        return ExtractionError(Kind::outputFolderUnavailable, name);
    }

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }

private:
    ExtractionError(Kind kind, const QString& name)
        : Error(QStringLiteral("Output folder \u201C") + name +
                QStringLiteral("\u201D is missing or not writable \u2014 choose another folder.")),
          kind_(kind), name_(name) {}

    Kind kind_;
    QString name_;
};

struct Outcome {
    std::vector<std::filesystem::path> written;
    std::int64_t total = 0;
    std::int64_t failed = 0;
    std::optional<QString> firstError;
    // What each written file records about its frame, in the order of `written`.
    std::vector<FrameProvenance> writtenFrames;
};

// Called on the run's thread after every frame; the run does not go on until it returns, so a
// caller that hands the report to another thread waits there for it to be taken.
using ProgressCallback = std::function<void(const Progress&)>;

// Receives the line written for each frame that failed ("frame failed at …", "write failed
// for …"); without one the lines go to standard output.
using FailureLog = std::function<void(const QString& line)>;

// Throws outputFolderUnavailable unless `folder` is a directory this process may write in: the
// first step of every run.
void checkOutputFolder(const std::filesystem::path& folder);

// Performs one export. Throws ExtractionError, the probe's errors, or CancelledError once
// `stop` is requested (files written so far stay on disk).
Outcome run(const ExtractionRequest& request, const ProgressCallback& progress,
            std::stop_token stop = {}, const FailureLog& failureLog = {});

} // namespace kf::ExtractionPipeline
