/*
 * Plans an export without writing anything. For each video it opens the media, measures shots for
 * --scenes, plans the stills and, when resuming, drops those an earlier export left. It then finds
 * the time of each remaining still's frame and the file name that still would get. stillTimes
 * decodes only when frames are chosen by sharpness, by keyframes or within unresolved spans.
 * planFiles numbers files the way the export does and claims each name through one TakenNames
 * shared by all videos. The plan goes out as text lines or as one JSON event per file, with totals
 * at the end.
 */
#include "DryRun.h"

#include "Console.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "OutputFolder.h"
#include "ShotMeasuring.h"
#include "extraction/EarlierExport.h"
#include "extraction/ExportManifest.h"
#include "extraction/ExportSummary.h"
#include "extraction/ExtractionPipeline.h"
#include "extraction/OutputFile.h"
#include "extraction/ResumedPlan.h"
#include "extraction/StillPlan.h"
#include "extraction/TimeLabels.h"
#include "extraction/TimePlanning.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"
#include "media/FrameGenerator.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace kf::cli {

namespace {

namespace fs = std::filesystem;

// One file the export would write: the time of its frame and its full path in the output folder.
struct PlannedFile {
    MediaTime time;
    fs::path path;
};

// The names each folder holds now, and those planned into it so far.
class TakenNames {
public:
    // Returns true only the first time a file name is claimed in its folder. Names already on
    // disk, and names claimed earlier for any video, make it return false.
    bool take(const fs::path& candidate) {
        std::set<std::string>& names = namesIn(candidate.parent_path());
        return names.insert(candidate.filename().native()).second;
    }

private:
    std::set<std::string>& namesIn(const fs::path& folder) {
        // Normalising the key lets "out/./a" and "out/a" share one set of names.
        const fs::path key = folder.lexically_normal();
        auto found = names_.find(key);
        if (found != names_.end())
            return found->second;
        std::set<std::string>& names = names_[key];
        std::error_code error;
        // The folder is listed once, on first use. A folder that cannot be listed, for example one
        // that does not exist yet, starts with an empty set, and listing stops at the first error.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error))
            names.insert(entry->path().filename().native());
        return names;
    }

    std::map<fs::path, std::set<std::string>> names_;
};

// The time of the frame each still holds, which names it as the export does: worked out from the
// rate for a planned time, or where frames are chosen by sharpness or taken from keyframes the
// chosen frame's own, which only decoding can tell.
std::vector<MediaTime> stillTimes(StillPlan plan, const std::shared_ptr<const MediaAsset>& asset,
                                  const VideoMetadata& metadata, std::stop_token stop) {
    // No times means no stills, so nothing is decoded.
    if (plan.times.empty())
        return {};
    // With no spans and no keyframe search, each planned time maps to the frame the rate predicts.
    // The result comes from arithmetic alone, with no decoding.
    if (plan.spans.empty() && !plan.keyframeReach) {
        for (MediaTime& time : plan.times)
            time = ExtractionPipeline::expectedFrameTime(time, metadata);
        return std::move(plan.times);
    }
    // The shot analysis chose every frame already.
    if (std::all_of(plan.spans.begin(), plan.spans.end(),
                    [](const FrameSpan& span) { return span.from == span.to; })) {
        std::vector<MediaTime> times;
        for (const FrameSpan& span : plan.spans)
            times.push_back(span.from);
        return times;
    }
    FrameGenerator generator(asset);
    // The choice is made on the decoder's own frames; the pictures themselves are not needed.
    generator.setMaximumWidth(16);
    std::vector<MediaTime> times;
    StillFrames frames = planFrames(generator, std::move(plan), stop);
    while (std::optional<FrameResult> frame = frames.next()) {
        // Cancellation surfaces as CancelledError, which runDryRun turns into exit status 130.
        if (stop.stop_requested())
            throw CancelledError();
        // Falls back to the requested time when the decoder gives no numeric time for the frame.
        times.push_back(frame->actualTime.isNumeric() ? frame->actualTime : frame->requestedTime);
    }
    return times;
}

// What an earlier export into the folder left of the video, when the request resumes.
EarlierExport earlierExport(const ExtractionRequest& request) {
    // Without --resume the earlier export is empty, so leaveOutDone keeps every planned still.
    if (!request.resume)
        return {};
    const std::unique_ptr<const ExportManifest> manifest =
        ExportManifest::read(request.outputFolder);
    return EarlierExport(*manifest, identifySource(request.sourceURL), manifestSettings(request),
                         manifestNaming(request));
}

// The files of the stills `plan` still has to write, whose frames lie at `times`, named as the
// export names them: the stills an earlier export left count in the numbering as written.
std::vector<PlannedFile> planFiles(const ExtractionRequest& request, const VideoMetadata& metadata,
                                   const ResumedPlan& plan, const std::vector<MediaTime>& times,
                                   TakenNames& taken) {
    const QString baseName = fromFilesystemPath(request.sourceURL.stem());
    const QString extension = fileExtension(request.format);
    std::vector<PlannedFile> files;
    // A frame that two planned times share is written once.
    std::set<MediaTime> seen;
    for (const ResumedStill& still : plan.done)
        seen.insert(still.earlier.frameTime);
    // doneBefore counts done stills whose position precedes the current to-do still; the file
    // index is the files planned so far plus that count. Example: done at positions 0 and 2, to-do
    // at 1 and 3. The first to-do still gets index 0 + 1 = 1 and the second gets 1 + 2 = 3,
    // matching the export's numbering.
    std::size_t doneBefore = 0;
    for (std::size_t i = 0; i < times.size() && i < plan.toDo.size(); ++i) {
        const MediaTime time = times[i];
        while (doneBefore < plan.done.size() &&
               plan.done[doneBefore].position < plan.toDo[i].position)
            ++doneBefore;
        // A skipped duplicate does not add to files, so the following file takes the index it
        // would have had.
        if (!seen.insert(time).second)
            continue;
        const QString stem =
            safeFileStem(outputFileStem(request.numbering, baseName,
                                        static_cast<std::int64_t>(files.size() + doneBefore), time,
                                        metadata.nominalFrameRate),
                         extension);
        // Tries attempt 0, 1, 2 and so on with candidateFileName until TakenNames accepts a name
        // in that folder.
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
    // One TakenNames serves all videos, as if they ran one after another. Two videos writing into
    // the same folder therefore get distinct names in the plan.
    TakenNames taken;
    int status = exitSuccess;
    std::int64_t planned = 0;
    std::int64_t alreadyWritten = 0;
    for (const fs::path& video : videos) {
        const QString label = fromFilesystemPath(video);
        ExtractionRequest request = arguments.request;
        request.sourceURL = video;
        request.outputFolder = output.folderFor(video);
        // When the folder already exists, it is checked itself. When it would be created, only the
        // existing part of its path is checked, and only if that part is not a directory; nothing
        // is created either way.
        const bool create = output.wouldCreate(video);
        try {
            if (!create)
                ExtractionPipeline::checkOutputFolder(request.outputFolder);
            else if (std::error_code error; !fs::is_directory(output.existingPart(), error))
                ExtractionPipeline::checkOutputFolder(output.existingPart());
            const std::shared_ptr<const MediaAsset> asset = MediaAsset::open(video, stop);
            const VideoMetadata metadata = VideoMetadata::of(*asset);
            // measureShots decodes the whole video to find the shots; this is the one full decode
            // a dry run does.
            if (auto* scenes = std::get_if<Scenes>(&request.mode))
                scenes->measured = measureShots(video, asset, console, arguments.json,
                                                StillTaking::whileMeasuring, stop);
            // planStills receives an empty argument here, and leaveOutDone splits the plan into
            // the stills already written and those remaining.
            ResumedPlan plan = leaveOutDone(planStills(request, asset, metadata, {}, stop),
                                            earlierExport(request));
            const std::vector<MediaTime> times =
                stillTimes(std::move(plan.remaining), asset, metadata, stop);
            const std::vector<PlannedFile> files = planFiles(request, metadata, plan, times, taken);
            planned += static_cast<std::int64_t>(files.size());
            const auto done = static_cast<int>(plan.done.size());
            alreadyWritten += done;
            if (!arguments.json)
                //: %1 is the video, %2 the image format, %3 the folder.
                console.out(
                    (create ? QCoreApplication::translate("kf::cli",
                                                          "%1: %n %2 into %3 (a new folder)",
                                                          nullptr, int(files.size()))
                            : QCoreApplication::translate("kf::cli", "%1: %n %2 into %3", nullptr,
                                                          int(files.size())))
                        .arg(label)
                        .arg(countedFormatName(qint64(files.size()), arguments.request.format))
                        .arg(fromFilesystemPath(request.outputFolder)));
            // In JSON mode an alreadyWritten event is sent for every resumed video, even when its
            // count is 0. In text mode the line appears only when something was already written.
            if (arguments.json) {
                if (request.resume)
                    console.json({{QStringLiteral("event"), QStringLiteral("alreadyWritten")},
                                  {QStringLiteral("video"), label},
                                  {QStringLiteral("count"), done}});
            } else if (done > 0) {
                console.out(QCoreApplication::translate(
                    "kf::cli", "  already written by an earlier export, left as they are: %n",
                    nullptr, done));
            }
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
    // The totals cover every video that was planned without error.
    if (!arguments.json)
        console.out(QCoreApplication::translate("kf::cli",
                                                "Dry run — %n %1 planned, nothing written", nullptr,
                                                int(planned))
                        .arg(countedFormatName(planned, arguments.request.format)));
    if (!arguments.json && arguments.request.resume)
        console.out(QCoreApplication::translate(
            "kf::cli", "Already written by earlier exports, left as they are: %n", nullptr,
            int(alreadyWritten)));
    return status;
}

} // namespace kf::cli
