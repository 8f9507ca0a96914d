/*
 * Runs the contact-sheet command: it parses the arguments, then makes one sheet per listed video
 * and folds each video's result into a single exit status. runSheet hands each video to sheetOf,
 * which calls makeSheetOf, which builds the request and passes progress and frame-failure
 * callbacks to makeContactSheet. Output goes one of two ways for the whole run. With `--json`,
 * "progress", "frameFailed" and "result" events are keyed by the video's full path. Otherwise the
 * terminal shows a progress bar labelled with the file name, followed by plain status lines. The
 * worst status across the videos is returned, but an interruption ends the run at once.
 */
#include "SheetCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "InterruptWatcher.h"
#include "SheetArguments.h"
#include "UsageError.h"
#include "extraction/ContactSheetRun.h"
#include "extraction/ExportSummary.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace kf::cli {

namespace {

// With outputIsFolder the sheet is named after the video inside the output folder, so each video
// gets its own name. Otherwise the output path names the file for every video.
ContactSheetFile destinationOf(const SheetArguments& arguments,
                               const std::filesystem::path& video) {
    return arguments.outputIsFolder ? contactSheetFileIn(arguments.output, video, arguments.format)
                                    : contactSheetFileNamed(arguments.output, arguments.format);
}

ContactSheetOutcome makeSheetOf(const SheetArguments& arguments, const std::filesystem::path& video,
                                Console& console, const InterruptWatcher& interrupt) {
    const QString videoText = fromFilesystemPath(video);
    const QString label = fromFilesystemPath(video.filename());
    const ContactSheetRequest request{.video = video,
                                      .sampling = arguments.sampling,
                                      .width = arguments.width,
                                      .format = arguments.format,
                                      .quality = arguments.quality,
                                      .file = destinationOf(arguments, video)};
    // Both callbacks capture this function's locals and the console by reference, so they are only
    // valid while makeContactSheet below is running.
    const ContactSheetProgress progress{
        .progressed =
            [&](qint64 completed, qint64 total) {
                if (arguments.json)
                    console.json({{QStringLiteral("event"), QStringLiteral("progress")},
                                  {QStringLiteral("video"), videoText},
                                  {QStringLiteral("completed"), completed},
                                  {QStringLiteral("total"), total}});
                else
                    console.progress(completed, total, label);
            },
        .failureLog =
            [&](const QString& line) {
                if (arguments.json)
                    console.json({{QStringLiteral("event"), QStringLiteral("frameFailed")},
                                  {QStringLiteral("video"), videoText},
                                  {QStringLiteral("message"), line}});
                else
                    console.out(line);
            }};
    // Stopping the interrupt's token makes makeContactSheet throw CancelledError, which sheetOf
    // turns into exitInterrupted.
    return makeContactSheet(request, progress, interrupt.token());
}

QJsonObject resultEvent(const QString& video, const QString& status) {
    return {{QStringLiteral("event"), QStringLiteral("result")},
            {QStringLiteral("video"), video},
            {QStringLiteral("status"), status}};
}

// Maps one video's outcome to an exit status. Any failed thumbnail gives exitFramesFailed,
// cancellation gives exitInterrupted, any other Error gives exitCouldNotStart, and otherwise the
// result is exitSuccess.
int sheetOf(const SheetArguments& arguments, const std::filesystem::path& video, Console& console,
            const InterruptWatcher& interrupt) {
    const QString videoText = fromFilesystemPath(video);
    const QString label = fromFilesystemPath(video.filename());
    try {
        const ContactSheetOutcome result = makeSheetOf(arguments, video, console, interrupt);
        const QString written = fromFilesystemPath(result.written);
        const QString status = contactSheetWrittenMessage(result);
        if (arguments.json) {
            QJsonObject event = resultEvent(videoText, status);
            event.insert(QStringLiteral("written"), written);
            event.insert(QStringLiteral("total"), result.total);
            event.insert(QStringLiteral("failed"), result.failed);
            QJsonArray frames;
            for (const MediaTime& time : result.frameTimes)
                frames.append(time.isNumeric() ? QJsonValue(time.seconds()) : QJsonValue());
            event.insert(QStringLiteral("frameTimes"), frames);
            console.json(event);
        } else {
            // The progress bar is cleared first, so the status line does not end up on the same
            // terminal line as the bar.
            console.clearProgress();
            console.out(status);
        }
        return result.failed > 0 ? exitFramesFailed : exitSuccess;
    } catch (const CancelledError&) {
        const QString status = contactSheetCancelledMessage();
        if (arguments.json)
            console.json(resultEvent(videoText, status));
        else
            console.out(status);
        return exitInterrupted;
    } catch (const Error& error) {
        if (arguments.json) {
            QJsonObject event = resultEvent(videoText, failedStatusMessage(error.text()));
            event.insert(QStringLiteral("error"), error.text());
            console.json(event);
        }
        // The error always goes to the error stream, even in JSON mode, where it follows the
        // result event.
        console.error(label + QStringLiteral(": ") + error.text());
        return exitCouldNotStart;
    }
}

} // namespace

// A usage error prints its text and a hint, then returns exitUsage before any video is opened.
int runSheet(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    SheetArguments parsed;
    try {
        parsed = parseSheetArguments(arguments);
    } catch (const UsageError& error) {
        console.error(error.text());
        console.error(QCoreApplication::translate(
            "kf::cli", "Run “kestrel-frames sheet --help” for the options."));
        return exitUsage;
    }
    int status = exitSuccess;
    for (const std::filesystem::path& video : parsed.videos) {
        const int videoStatus = sheetOf(parsed, video, console, interrupt);
        // The first interrupted video ends the run, and the videos after it are not attempted.
        if (videoStatus == exitInterrupted)
            return exitInterrupted;
        // Keeps the numerically largest status seen so far, so the final result depends on how the
        // exit constants are ordered.
        status = std::max(status, videoStatus);
    }
    return status;
}

} // namespace kf::cli
