#include "DryRun.h"

#include "Console.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "OutputFolder.h"
#include "extraction/ExportSummary.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/OutputFile.h"
#include "extraction/TimeLabels.h"
#include "extraction/TimePlanning.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"

#include <map>
#include <set>
#include <string>

namespace kf::cli {

namespace {

namespace fs = std::filesystem;

struct PlannedFile {
    MediaTime time;
    fs::path path;
};

// The names each folder holds now, and those planned into it so far.
class TakenNames {
public:
    bool take(const fs::path& candidate) {
        std::set<std::string>& names = namesIn(candidate.parent_path());
        return names.insert(candidate.filename().native()).second;
    }

private:
    std::set<std::string>& namesIn(const fs::path& folder) {
        const fs::path key = folder.lexically_normal();
        auto found = names_.find(key);
        if (found != names_.end())
            return found->second;
        std::set<std::string>& names = names_[key];
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error))
            names.insert(entry->path().filename().native());
        return names;
    }

    std::map<fs::path, std::set<std::string>> names_;
};

std::vector<PlannedFile> planFiles(const ExtractionRequest& request, const VideoMetadata& metadata,
                                   TakenNames& taken) {
    const QString baseName = fromFilesystemPath(request.sourceURL.stem());
    const QString extension = fileExtension(request.format);
    std::vector<PlannedFile> files;
    for (const MediaTime planned : ExtractionPipeline::plannedTimes(request.mode, metadata)) {
        // Files are named after the frame they hold, as the export itself does.
        const MediaTime time = ExtractionPipeline::expectedFrameTime(planned, metadata);
        const QString stem = safeFileStem(outputFileStem(request.numbering, baseName,
                                                         static_cast<std::int64_t>(files.size()),
                                                         time, metadata.nominalFrameRate),
                                          extension);
        for (long attempt = 0;; ++attempt) {
            fs::path candidate = candidateFileName(request.outputFolder, stem, extension, attempt);
            if (taken.take(candidate)) {
                files.push_back({time, std::move(candidate)});
                break;
            }
        }
    }
    return files;
}

} // namespace

int runDryRun(const ExportArguments& arguments, const std::vector<fs::path>& videos,
              Console& console, std::stop_token stop) {
    const OutputFolder output(arguments.output);
    const QString format = displayName(arguments.request.format);
    TakenNames taken;
    int status = exitSuccess;
    std::int64_t planned = 0;
    for (const fs::path& video : videos) {
        const QString label = fromFilesystemPath(video);
        ExtractionRequest request = arguments.request;
        request.sourceURL = video;
        request.outputFolder = output.folderFor(video);
        const bool create = output.wouldCreate(video);
        try {
            if (!create)
                ExtractionPipeline::checkOutputFolder(request.outputFolder);
            else if (std::error_code error; !fs::is_directory(output.existingPart(), error))
                ExtractionPipeline::checkOutputFolder(output.existingPart());
            const VideoMetadata metadata = VideoMetadata::load(video, stop);
            const std::vector<PlannedFile> files = planFiles(request, metadata, taken);
            planned += static_cast<std::int64_t>(files.size());
            if (!arguments.json)
                console.out(QStringLiteral("%1: %2 %3 into %4%5")
                                .arg(label)
                                .arg(files.size())
                                .arg(files.size() == 1 ? format : format + QLatin1Char('s'))
                                .arg(fromFilesystemPath(request.outputFolder))
                                .arg(create ? QStringLiteral(" (a new folder)") : QString()));
            for (const PlannedFile& file : files) {
                if (arguments.json)
                    console.json({{QStringLiteral("event"), QStringLiteral("planned")},
                                  {QStringLiteral("video"), label},
                                  {QStringLiteral("time"), file.time.seconds()},
                                  {QStringLiteral("label"), secondsLabel(file.time)},
                                  {QStringLiteral("file"), fromFilesystemPath(file.path)}});
                else
                    console.out(QStringLiteral("  %1  %2")
                                    .arg(secondsLabel(file.time),
                                         fromFilesystemPath(file.path.filename())));
            }
        } catch (const CancelledError&) {
            return exitInterrupted;
        } catch (const Error& error) {
            if (arguments.json)
                console.json({{QStringLiteral("event"), QStringLiteral("result")},
                              {QStringLiteral("video"), label},
                              {QStringLiteral("status"), failedStatusMessage(error.text())},
                              {QStringLiteral("error"), error.text()}});
            console.error(label + QStringLiteral(": ") + error.text());
            status = exitCouldNotStart;
        }
    }
    if (!arguments.json)
        console.out(QStringLiteral("Dry run \u2014 %1 %2 planned, nothing written")
                        .arg(planned)
                        .arg(planned == 1 ? format : format + QLatin1Char('s')));
    return status;
}

} // namespace kf::cli
