/*
 * Implements the scenes command. It parses sensitivity, minimum shot length and output style into
 * ScenesArguments. For each video it then opens the file once, measures its frames with
 * measureShots, cuts the measurements into shots with findShots and prints them as text, JSON or
 * CSV. A usage error prints a hint and returns exitUsage, a failing video is reported and skipped
 * with exitCouldNotStart, and a cancellation clears the progress and returns exitInterrupted.
 */
#include "ScenesCommand.h"

#include "OptionValues.h"

#include "CommandParser.h"
#include "Console.h"
#include "ExitStatus.h"
#include "InterruptWatcher.h"
#include "OptionsHelp.h"
#include "ShotMeasuring.h"
#include "UsageError.h"
#include "extraction/ShotAnalysis.h"
#include "extraction/TimeLabels.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cmath>

namespace kf::cli {

namespace {

// The parsed command line; cuts carries the sensitivity and minimum shot length on to findShots,
// and at most one of json and csv is true.
struct ScenesArguments {
    std::vector<std::filesystem::path> videos;
    CutSettings cuts;
    bool json = false;
    bool csv = false;
};

// Both numeric options carry default values, so parser.value yields text to check even when the
// user gives neither.
QList<QCommandLineOption> scenesOptions() {
    return {
        {QStringLiteral("sensitivity"),
         QCoreApplication::translate("kf::cli", "0 to 1, default %1 (higher finds more cuts).")
             .arg(CutSettings::kDefaultSensitivity),
         QStringLiteral("S"), QString::number(CutSettings::kDefaultSensitivity)},
        {QStringLiteral("min-shot"),
         QCoreApplication::translate("kf::cli", "No shot is shorter, default %1.")
             .arg(CutSettings::kDefaultMinimumShotSeconds),
         QStringLiteral("SECONDS"), QString::number(CutSettings::kDefaultMinimumShotSeconds)},
        {QStringLiteral("json"),
         QCoreApplication::translate("kf::cli", "One JSON object per video, with its shots.")},
        {QStringLiteral("csv"),
         QCoreApplication::translate(
             "kf::cli", "Comma-separated markers, one line per shot, with a header line, for "
                        "video editors and spreadsheets.")},
    };
}

ScenesArguments parseScenesArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parseCommand(parser, QStringLiteral("scenes"), scenesOptions(), arguments);
    ScenesArguments result;
    result.videos = namedVideos(parser);
    if (result.videos.empty())
        throw UsageError(QCoreApplication::translate("kf::cli", "Name at least one video."));
    result.cuts.sensitivity = parseNumber(parser.value(QStringLiteral("sensitivity")),
                                          QStringLiteral("sensitivity"), 0, 1);
    // The minimum shot length may run from 0 up to CutSettings::kLongestMinimumShotSeconds, both
    // included.
    result.cuts.minimumShotSeconds =
        parseNumber(parser.value(QStringLiteral("min-shot")), QStringLiteral("min-shot"), 0,
                    CutSettings::kLongestMinimumShotSeconds);
    result.json = parser.isSet(QStringLiteral("json"));
    result.csv = parser.isSet(QStringLiteral("csv"));
    if (result.json && result.csv)
        throw UsageError(QCoreApplication::translate("kf::cli", "Choose one of --json and --csv."));
    return result;
}

// A time whose seconds are not finite prints as 0 rather than as inf or nan, and so do durations
// built from it.
double secondsOf(MediaTime time) {
    const double seconds = time.seconds();
    return std::isfinite(seconds) ? seconds : 0.0;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    // Quotes are doubled inside a quoted field: a"b becomes "a""b", and a,b becomes "a,b".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void printShots(Console& console, const ScenesArguments& arguments, const QString& video,
                const std::vector<Shot>& shots, float rate) {
    if (arguments.json) {
        QJsonArray list;
        // Shots are numbered from 1. The start is given as seconds, a seconds label, a timecode
        // and a frame index at the nominal rate, and the duration is end minus start.
        for (std::size_t i = 0; i < shots.size(); ++i)
            list.append(QJsonObject{
                {QStringLiteral("shot"), qint64(i + 1)},
                {QStringLiteral("start"), secondsOf(shots[i].start)},
                {QStringLiteral("label"), secondsLabel(shots[i].start)},
                {QStringLiteral("timecode"), timecodeLabel(shots[i].start, rate)},
                {QStringLiteral("frame"), qint64(frameIndex(shots[i].start, rate).frame)},
                {QStringLiteral("duration"), secondsOf(shots[i].end) - secondsOf(shots[i].start)},
            });
        // The settings are written into each video's object, so each result carries the
        // sensitivity and minimum shot length it was found with.
        console.json({{QStringLiteral("video"), video},
                      {QStringLiteral("sensitivity"), arguments.cuts.sensitivity},
                      {QStringLiteral("minimumShot"), arguments.cuts.minimumShotSeconds},
                      {QStringLiteral("shots"), list}});
        return;
    }
    if (arguments.csv) {
        // Each row follows the header that runScenes prints once before the first video; seconds
        // have six decimals.
        for (std::size_t i = 0; i < shots.size(); ++i)
            // The name is added whole, so that a "%1" in it is not taken for a place to fill.
            console.out(csvField(video) +
                        QStringLiteral(",Shot %1,%2,%3,%4,%5")
                            .arg(i + 1)
                            .arg(timecodeLabel(shots[i].start, rate))
                            .arg(secondsOf(shots[i].start), 0, 'f', 6)
                            .arg(frameIndex(shots[i].start, rate).frame)
                            .arg(secondsOf(shots[i].end) - secondsOf(shots[i].start), 0, 'f', 6));
        return;
    }
    // The count picks the source text, and translate fills %n from it; 3 gives "clip.mp4: 3
    // shots".
    const int count = int(shots.size());
    // English has no catalog: its singular and plural are two texts.
    console.out((count == 1
                     ? QCoreApplication::translate("kf::cli", "%1: %n shot", nullptr, count)
                     : QCoreApplication::translate("kf::cli", "%1: %n shots", nullptr, count))
                    .arg(video));
    for (std::size_t i = 0; i < shots.size(); ++i)
        //: One shot: its number, start in seconds, timecode, first frame and length in seconds.
        console.out(QCoreApplication::translate("kf::cli", "  %1  %2  %3  frame %4  (%5 s)")
                        .arg(i + 1, 4)
                        .arg(secondsLabel(shots[i].start))
                        .arg(timecodeLabel(shots[i].start, rate))
                        .arg(frameIndex(shots[i].start, rate).frame)
                        .arg(secondsOf(shots[i].end) - secondsOf(shots[i].start), 0, 'f', 3));
}

} // namespace

QString scenesUsage() {
    return QCoreApplication::translate(
               "kf::cli", "Usage: kestrel-frames scenes [options] VIDEO...\n\n"
                          "Finds each video's shots (reading every frame) and prints when each "
                          "starts.\n\nOptions:\n") +
           optionsHelp(scenesOptions());
}

int runScenes(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    ScenesArguments parsed;
    try {
        parsed = parseScenesArguments(arguments);
    } catch (const UsageError& error) {
        console.error(error.text());
        console.error(QCoreApplication::translate(
            "kf::cli", "Run “kestrel-frames scenes --help” for the options."));
        return exitUsage;
    }
    // The header is printed once for the whole run, before any video, so the rows of every video
    // share it.
    if (parsed.csv)
        console.out(QStringLiteral("Video,Name,Start Timecode,Start Seconds,Start Frame,"
                                   "Duration Seconds"));
    int status = exitSuccess;
    for (const std::filesystem::path& path : parsed.videos) {
        const QString video = fromFilesystemPath(path);
        try {
            // One opening serves the probe and the measuring.
            const auto asset = MediaAsset::open(path, interrupt.token());
            // The metadata supplies the nominal frame rate used for the timecodes and frame
            // indices.
            const VideoMetadata metadata = VideoMetadata::of(*asset);
            // Progress goes to standard error, so JSON and CSV on standard output stay clean.
            const auto measured =
                measureShots(path, asset, console, false, StillTaking::none, interrupt.token());
            printShots(console, parsed, video, findShots(*measured, parsed.cuts),
                       metadata.nominalFrameRate);
        } catch (const CancelledError&) {
            // Clears the progress shown on standard error before returning; videos after this one
            // are not processed.
            console.clearProgress();
            return exitInterrupted;
        } catch (const Error& error) {
            // parsed.json tells videoFailed which form to report in, so with --csv it gets false;
            // the loop then moves on to the next video.
            console.videoFailed(video, error.text(), parsed.json);
            status = exitCouldNotStart;
        }
    }
    return status;
}

} // namespace kf::cli
