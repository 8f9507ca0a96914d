#pragma once

#include "extraction/ExtractionPipeline.h"
#include "extraction/ExtractionRequest.h"

#include <QString>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {
class ExportManifest;
}

namespace kf::cli {

class BatchReport;
class Console;
class OutputFolder;
struct VideoReport;

// Exports from a list of videos, `jobs` of them at once, each through its own run of the
// export pipeline. With one video the output is that run's: progress, failed frames, the
// status line. With several, each video's result line names the video (as do its failed-frame
// lines), and a summary follows: "Done — 3 videos, wrote 450 PNGs, 2 failed", where "failed"
// counts the videos that lost frames or could not start.
class ExportBatch {
public:
    // With a `report`, each video's result goes into it as the video ends.
    ExportBatch(const ExtractionRequest& request, const OutputFolder& output, bool json,
                Console& console, BatchReport* report = nullptr);

    // Returns the worst exit status of the videos: 130 once interrupted (videos not yet
    // started are skipped), else 3 when a video could not start or had no frame to export, 1
    // when frames failed, 0. A write failure that dooms every later file too (a full disk, a
    // vanished folder) stops the whole batch with 1 and one line saying where it got to.
    int run(const std::vector<std::filesystem::path>& videos, int jobs, std::stop_token stop);

private:
    struct VideoResult {
        int status = 0;
        std::int64_t written = 0;
    };
    struct VideoProgress {
        std::int64_t completed = 0;
        std::int64_t total = 0;
    };

    VideoResult exportVideo(std::size_t index, std::stop_token stop,
                            std::shared_ptr<ExportManifest>& manifest);
    void addToReport(std::size_t index, VideoReport video);
    void stopBatch(const QString& video, const ExtractionPipeline::Outcome& outcome);
    void reportProgress(std::size_t index, std::int64_t completed, std::int64_t total);
    int reportCouldNotStart(const QString& video, const QString& reason);
    QString summaryLine(std::size_t videos, std::int64_t written, std::int64_t failed) const;

    const ExtractionRequest& request_;
    const OutputFolder& output_;
    bool json_;
    Console& console_;
    BatchReport* report_;
    std::vector<std::filesystem::path> videos_;
    bool batch_ = false;
    // The decoders each video may run at once: the videos exported side by side share the
    // process's budget.
    int decodersPerVideo_ = 0;

    std::mutex progressMutex_;
    std::vector<VideoProgress> progress_;
    std::size_t finished_ = 0;

    // Stops every video's run once one of them meets a failure that would fail them all.
    std::stop_source batchStop_;
    std::mutex stopMutex_;
    std::optional<QString> stoppedAt_;
    bool reportFailed_ = false;
};

} // namespace kf::cli
