/*
 * Runs the export command: parses its arguments, appends any videos from a list after those named
 * on the command line, then either plans a dry run or exports the batch. A usage error prints two
 * lines and returns the usage status before anything else is touched.
 */
#include "ExportCommand.h"

#include "BatchReport.h"
#include "Console.h"
#include "DryRun.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "ExportBatch.h"
#include "InterruptWatcher.h"
#include "OutputFolder.h"
#include "UsageError.h"
#include "VideoList.h"
#include "media/DecoderBudget.h"

#include <QCoreApplication>

namespace kf::cli {

int runExport(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    ExportArguments parsed;
    std::vector<std::filesystem::path> videos;
    try {
        parsed = parseExportArguments(arguments);
        videos = parsed.videos;
        if (parsed.videoList) {
            const std::vector<std::filesystem::path> listed = readVideoList(*parsed.videoList);
            // An empty list is an error only when no video was named either.
            if (listed.empty() && videos.empty())
                throw UsageError(
                    QCoreApplication::translate("kf::cli", "The list of videos “%1” is empty.")
                        .arg(*parsed.videoList));
            videos.insert(videos.end(), listed.begin(), listed.end());
        }
    } catch (const UsageError& error) {
        console.error(error.text());
        console.error(QCoreApplication::translate(
            "kf::cli", "Run “kestrel-frames export --help” for the options."));
        return exitUsage;
    }

    // A dry run returns before the decoder limit is set or a report is opened.
    if (parsed.dryRun)
        return runDryRun(parsed, videos, console, interrupt.token());
    // Set before the batch exists, since run divides this limit among its workers.
    setDecoderLimit(parsed.threads);
    const OutputFolder output(parsed.output);
    std::optional<BatchReport> report;
    if (parsed.report)
        report.emplace(*parsed.report, videos);
    ExportBatch batch(parsed.request, output, parsed.json, console, report ? &*report : nullptr);
    return batch.run(videos, parsed.jobs, interrupt.token());
}

} // namespace kf::cli
