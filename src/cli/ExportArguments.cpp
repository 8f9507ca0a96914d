/*
 * Turns the arguments of the export command into ExportArguments and its ExtractionRequest,
 * throwing UsageError for every inconsistent or out-of-range value. exportOptions is the single
 * option list used both for parsing and for exportUsage's help text. Most options carry a default
 * value there, so parser.value returns it when the option is absent. parseExportArguments fills
 * the request in a fixed order: mode first, then frame choice, which checks the mode, then format,
 * then depth, which checks the format. It continues with quality, overlay, naming and report
 * settings.
 */
#include "ExportArguments.h"

#include "BatchReport.h"
#include "CommandParser.h"
#include "OptionValues.h"
#include "OptionalValues.h"
#include "OptionsHelp.h"
#include "UsageError.h"
#include "extraction/TimeText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <limits>

namespace kf::cli {

namespace {

// 16 bits per sample keep what 10- and 12-bit video holds; not every format stores them.
int parseDepth(const QString& text, ExportFormat format) {
    // The text must be exactly "8" or "16", so "08" or " 16" are rejected before toInt runs.
    if (text != QLatin1String("8") && text != QLatin1String("16"))
        throw UsageError(
            QCoreApplication::translate("kf::cli", "--depth takes 8 or 16, not “%1”.").arg(text));
    const int depth = text.toInt();
    if (depth == 16 && !keepsSixteenBits(format)) {
        // The message lists every format that keeps sixteen bits, taken from allExportFormats
        // rather than a fixed text.
        QStringList deep;
        for (ExportFormat other : allExportFormats)
            if (keepsSixteenBits(other))
                deep << displayName(other);
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "--depth 16 is for %1 only: %2 files are always 8-bit.")
                             .arg(deep.join(QStringLiteral(", ")), displayName(format)));
    }
    return depth;
}

OverlayPosition parsePosition(const QString& text) {
    // The match is exact and case-sensitive: "Top-Left" is rejected.
    static const std::pair<const char*, OverlayPosition> names[] = {
        {"top-left", OverlayPosition::topLeft},
        {"top-right", OverlayPosition::topRight},
        {"bottom-left", OverlayPosition::bottomLeft},
        {"bottom-right", OverlayPosition::bottomRight},
    };
    for (const auto& [name, position] : names)
        if (text == QLatin1String(name))
            return position;
    throw UsageError(QCoreApplication::translate(
                         "kf::cli",
                         "Unknown overlay position “%1”: use top-left, top-right, bottom-left or "
                         "bottom-right.")
                         .arg(text));
}

Scenes parseScenes(const QCommandLineParser& parser) {
    Scenes scenes;
    // A bare --scenes leaves the value empty and keeps the default sensitivity. A given value must
    // pass parseFraction.
    const QString sensitivity = parser.value(QStringLiteral("scenes"));
    if (!sensitivity.isEmpty())
        scenes.cuts.sensitivity = parseFraction(sensitivity, QStringLiteral("scenes"));
    // --min-shot ranges from 0 to CutSettings::kLongestMinimumShotSeconds.
    if (parser.isSet(QStringLiteral("min-shot")))
        scenes.cuts.minimumShotSeconds =
            parseNumber(parser.value(QStringLiteral("min-shot")), QStringLiteral("min-shot"), 0,
                        CutSettings::kLongestMinimumShotSeconds);
    return scenes;
}

std::optional<double> parsePoint(const QCommandLineParser& parser, const QString& option) {
    // An absent option gives nullopt, which InOutPoints reads as the start or end of the video. A
    // present but unparsable value throws.
    if (!parser.isSet(option))
        return std::nullopt;
    const QString text = parser.value(option);
    const std::optional<double> seconds = parseTimeText(text);
    if (!seconds)
        throw UsageError(QCoreApplication::translate("kf::cli",
                                                     "--%1 takes a time: seconds (12.5) or "
                                                     "[[HH:]MM:]SS[.mmm], not “%2”.")
                             .arg(option, text));
    return seconds;
}

// --from-time and --to-time: the part of each video that --every and --every-frames cover.
InOutPoints parseInOutPoints(const QCommandLineParser& parser) {
    InOutPoints points{parsePoint(parser, QStringLiteral("from-time")),
                       parsePoint(parser, QStringLiteral("to-time"))};
    // Only a strictly earlier end is rejected; equal in and out points pass.
    if (points.inPoint && points.outPoint && *points.outPoint < *points.inPoint)
        throw UsageError(
            QCoreApplication::translate("kf::cli", "--to-time must not come before --from-time."));
    return points;
}

ExtractionMode parseMode(const QCommandLineParser& parser) {
    // Counts the mode options given. With none given, control falls through to the last return,
    // which reads --every's default value, so the interval in seconds is the default mode.
    const int given = int(parser.isSet(QStringLiteral("every"))) +
                      int(parser.isSet(QStringLiteral("every-frames"))) +
                      int(parser.isSet(QStringLiteral("at"))) +
                      int(parser.isSet(QStringLiteral("scenes")));
    if (given > 1)
        throw UsageError(QCoreApplication::translate(
            "kf::cli", "Choose one of --every, --every-frames, --at and --scenes."));
    // The points are parsed before any mode branch, so a malformed --from-time fails even where a
    // later check would reject it anyway.
    const InOutPoints points = parseInOutPoints(parser);
    if (parser.isSet(QStringLiteral("scenes"))) {
        if (!points.isWholeVideo())
            throw UsageError(QCoreApplication::translate(
                "kf::cli",
                "--from-time and --to-time go with --every or --every-frames: --scenes takes one "
                "still from every shot."));
        return parseScenes(parser);
    }
    // Reached only outside --scenes, so --min-shot alone is an error.
    if (parser.isSet(QStringLiteral("min-shot")))
        throw UsageError(QCoreApplication::translate("kf::cli", "--min-shot goes with --scenes."));

    // The frame interval ranges from 1 to the largest 32-bit signed integer.
    if (parser.isSet(QStringLiteral("every-frames")))
        return IntervalFrames{parseInteger(parser.value(QStringLiteral("every-frames")),
                                           QStringLiteral("every-frames"), 1,
                                           std::numeric_limits<qint32>::max()),
                              points};
    if (parser.isSet(QStringLiteral("at"))) {
        if (!points.isWholeVideo())
            throw UsageError(QCoreApplication::translate(
                "kf::cli",
                "--from-time and --to-time go with --every or --every-frames: --at names its "
                "times itself."));
        Timestamps timestamps;
        // --at may be repeated and each value may hold several comma-separated times. Empty pieces
        // are skipped: "1,,2" gives two times, and "," alone gives none and fails below. Times
        // keep the order given, and duplicates are not removed here.
        for (const QString& option : parser.values(QStringLiteral("at")))
            for (const QString& text : option.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const std::optional<double> seconds = parseTimeText(text);
                if (!seconds)
                    throw UsageError(QCoreApplication::translate(
                                         "kf::cli", "“%1” is not a time: use seconds (12.5) or "
                                                    "[[HH:]MM:]SS[.mmm].")
                                         .arg(text));
                timestamps.times.push_back(MediaTime::fromSeconds(*seconds));
            }
        if (timestamps.times.empty())
            throw UsageError(
                QCoreApplication::translate("kf::cli", "--at needs at least one time."));
        return timestamps;
    }
    return IntervalSeconds{
        parseSeconds(parser.value(QStringLiteral("every")), QStringLiteral("every")), points};
}

// "Sharpest nearby" and "skip near-duplicates", each with its default when given bare.
void parseFrameChoice(const QCommandLineParser& parser, ExtractionRequest& request) {
    if (parser.isSet(QStringLiteral("sharpest"))) {
        if (std::holds_alternative<Timestamps>(request.mode))
            throw UsageError(QCoreApplication::translate(
                "kf::cli",
                "--sharpest goes with --every, --every-frames or --scenes: --at takes the frames "
                "at exactly the times given."));
        const QString window = parser.value(QStringLiteral("sharpest"));
        // A bare --sharpest takes exportDefaults::sharpestNearbySeconds; a given window must pass
        // parseSeconds.
        request.sharpestNearby = window.isEmpty()
                                     ? exportDefaults::sharpestNearbySeconds
                                     : parseSeconds(window, QStringLiteral("sharpest"));
    }
    if (parser.isSet(QStringLiteral("keyframes"))) {
        if (!std::holds_alternative<IntervalSeconds>(request.mode) &&
            !std::holds_alternative<IntervalFrames>(request.mode))
            throw UsageError(QCoreApplication::translate(
                "kf::cli",
                "--keyframes goes with --every or --every-frames: it takes the keyframe within "
                "half the interval of each planned time."));
        // Relies on --sharpest having been parsed just above, so the two checks must stay in this
        // order.
        if (request.sharpestNearby)
            throw UsageError(QCoreApplication::translate(
                "kf::cli",
                "--keyframes and --sharpest choose frames in different ways: use one of them."));
        request.nearestKeyframes = true;
    }
    if (parser.isSet(QStringLiteral("skip-similar"))) {
        const QString distance = parser.value(QStringLiteral("skip-similar"));
        // A bare --skip-similar takes the default distance; a given one must lie between 0 and 64.
        request.skipSimilar =
            distance.isEmpty() ? exportDefaults::skipSimilarDistance
                               : int(parseInteger(distance, QStringLiteral("skip-similar"), 0, 64));
    }
}

// These options may be given without a value. The list is passed to joinOptionalValues before the
// parser sees the arguments.
const QStringList& optionalValueOptions() {
    static const QStringList names{QStringLiteral("scenes"), QStringLiteral("sharpest"),
                                   QStringLiteral("skip-similar")};
    return names;
}

// A default as --help shows it: "2", "0.85", "3.5".
QString number(double value) {
    // Six significant digits with trailing zeros dropped: 2.0 prints as "2", 0.85 as "0.85".
    return QString::number(value, 'g', 6);
}

// Options with a fourth element carry a default that parser.value returns when the option is
// absent. This lets parseExportArguments read format, quality, depth, effort, font-size,
// label-style, pattern, start-index, zero-padding, jobs and every without checking isSet.
// --threads has no default and is read only when set.
QList<QCommandLineOption> exportOptions() {
    return {
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate(
             "kf::cli", "Output folder (required; must exist and be writable). {name} in it "
                        "gives each video its own folder, created when missing."),
         QStringLiteral("DIR")},
        {QStringLiteral("every"),
         QCoreApplication::translate("kf::cli", "One frame every SECONDS (the default mode, %1).")
             .arg(number(exportDefaults::intervalSeconds)),
         QStringLiteral("SECONDS"), number(exportDefaults::intervalSeconds)},
        {QStringLiteral("every-frames"),
         QCoreApplication::translate("kf::cli", "One frame every N source frames."),
         QStringLiteral("N")},
        {QStringLiteral("at"),
         QCoreApplication::translate(
             "kf::cli", "Exactly these times; TIME is seconds (12.5) or [[HH:]MM:]SS[.mmm]."),
         QStringLiteral("TIME[,TIME...]")},
        {QStringLiteral("scenes"),
         QCoreApplication::translate(
             "kf::cli", "One still per shot: the sharpest frame of each shot's first second. "
                        "Finding the shots reads every frame. SENSITIVITY 0 to 1, default %1 "
                        "(higher finds more cuts).")
             .arg(number(CutSettings::kDefaultSensitivity)),
         QStringLiteral("[SENSITIVITY]")},
        {QStringLiteral("min-shot"),
         QCoreApplication::translate("kf::cli", "With --scenes: no shot is shorter, default %1.")
             .arg(number(CutSettings::kDefaultMinimumShotSeconds)),
         QStringLiteral("SECONDS")},
        {QStringLiteral("sharpest"),
         QCoreApplication::translate(
             "kf::cli", "Take the sharpest frame within WINDOW seconds of each planned time "
                        "(default %1, at most half the interval).")
             .arg(number(exportDefaults::sharpestNearbySeconds)),
         QStringLiteral("[WINDOW]")},
        {QStringLiteral("skip-similar"),
         QCoreApplication::translate(
             "kf::cli", "Skip a still nearly the same as the last one written: DISTANCE 0 to 64, "
                        "default %1 (higher skips more).")
             .arg(exportDefaults::skipSimilarDistance),
         QStringLiteral("[DISTANCE]")},
        {QStringLiteral("from-time"),
         QCoreApplication::translate(
             "kf::cli", "Start --every and --every-frames at TIME instead of the start."),
         QStringLiteral("TIME")},
        {QStringLiteral("to-time"),
         QCoreApplication::translate("kf::cli",
                                     "End --every and --every-frames at TIME instead of the end."),
         QStringLiteral("TIME")},
        {{QStringLiteral("f"), QStringLiteral("format")},
         QCoreApplication::translate("kf::cli",
                                     "png (default), jpg, heic or webp (any letter case)."),
         QStringLiteral("FORMAT"),
         fileExtension(exportDefaults::format)},
        {{QStringLiteral("q"), QStringLiteral("quality")},
         QCoreApplication::translate("kf::cli", "0 to 1, default %1.")
             .arg(number(exportDefaults::quality)),
         QStringLiteral("Q"),
         number(exportDefaults::quality)},
        {QStringLiteral("depth"),
         QCoreApplication::translate(
             "kf::cli", "Bits per sample of PNG files: 8 (default) or 16, which keeps the "
                        "precision of 10- and 12-bit video."),
         QStringLiteral("BITS"), QStringLiteral("8")},
        {QStringLiteral("lossless"), QCoreApplication::translate("kf::cli", "Lossless WebP.")},
        {QStringLiteral("effort"),
         QCoreApplication::translate("kf::cli", "0 to 1, default %1 (lossless WebP).")
             .arg(number(exportDefaults::effort)),
         QStringLiteral("E"), number(exportDefaults::effort)},
        {QStringLiteral("overlay"),
         QCoreApplication::translate(
             "kf::cli",
             "Burn the time into each image: top-left, top-right, bottom-left or bottom-right."),
         QStringLiteral("POSITION")},
        {QStringLiteral("font-size"),
         QCoreApplication::translate(
             "kf::cli", "Overlay text height as a percentage of the image height, default %1.")
             .arg(number(exportDefaults::overlayFontPercent * 100)),
         QStringLiteral("PERCENT"), number(exportDefaults::overlayFontPercent * 100)},
        {QStringLiteral("label-style"),
         QCoreApplication::translate(
             "kf::cli", "How the time stays readable: outline (default) or backdrop, a "
                        "translucent dark box behind the text."),
         QStringLiteral("STYLE"), rawValue(OverlayStyle::outline)},
        {QStringLiteral("pattern"),
         QCoreApplication::translate("kf::cli", "File name pattern, default \"%1\".")
             .arg(exportDefaults::pattern()),
         QStringLiteral("PATTERN"), exportDefaults::pattern()},
        {QStringLiteral("no-numbering"),
         QCoreApplication::translate("kf::cli", "Name files from the time alone.")},
        {QStringLiteral("start-index"),
         QCoreApplication::translate("kf::cli", "Default %1.").arg(exportDefaults::startIndex),
         QStringLiteral("N"), QString::number(exportDefaults::startIndex)},
        {QStringLiteral("zero-padding"),
         QCoreApplication::translate("kf::cli", "Default %1.").arg(exportDefaults::zeroPadding),
         QStringLiteral("N"), QString::number(exportDefaults::zeroPadding)},
        {QStringLiteral("json"),
         QCoreApplication::translate(
             "kf::cli", "One JSON object per line: progress events and a final result per video.")},
        {QStringLiteral("dry-run"),
         QCoreApplication::translate(
             "kf::cli", "Print the planned times and file names; write nothing. Decodes nothing "
                        "but the shots of --scenes, the spans of --sharpest and the keyframes of "
                        "--keyframes.")},
        {QStringLiteral("keyframes"),
         QCoreApplication::translate(
             "kf::cli", "Fast: take the keyframe nearest to each planned time of --every or "
                        "--every-frames, within half the interval (the exact frame where there is "
                        "none), named by its own time.")},
        {{QStringLiteral("j"), QStringLiteral("jobs")},
         QCoreApplication::translate("kf::cli", "Export N videos at once, default 1."),
         QStringLiteral("N"),
         QStringLiteral("1")},
        {QStringLiteral("threads"),
         QCoreApplication::translate(
             "kf::cli", "Decode with at most N decoders at once, default one per core; the "
                        "videos of --jobs share them."),
         QStringLiteral("N")},
        {QStringLiteral("from"),
         QCoreApplication::translate(
             "kf::cli", "Also export the videos listed in FILE, one path a line (- reads "
                        "standard input)."),
         QStringLiteral("FILE")},
        {QStringLiteral("resume"),
         QCoreApplication::translate(
             "kf::cli", "Finish an interrupted export: frames whose files an earlier run with "
                        "the same video and settings left in the folder are not written again.")},
        {QStringLiteral("report"),
         QCoreApplication::translate(
             "kf::cli", "Write an account of the run to FILE, after each video: FILE.html shows "
                        "each video's files on a small contact sheet, FILE.json holds the same "
                        "as data."),
         QStringLiteral("FILE")},
    };
}

} // namespace

QString exportUsage() {
    QString text = QCoreApplication::translate(
        "kf::cli", "Usage: kestrel-frames export [options] VIDEO...\n\nOptions:\n");
    // Built from the same list the parser uses, so the help always shows the options that parse.
    text += optionsHelp(exportOptions());
    return text;
}

ExportArguments parseExportArguments(const QStringList& arguments) {
    // parseCommand handles the "export" command name and the options, after the bare optional
    // values have been joined.
    QCommandLineParser parser;
    parseCommand(parser, QStringLiteral("export"), exportOptions(),
                 joinOptionalValues(arguments, optionalValueOptions()));

    ExportArguments result;
    result.videos = namedVideos(parser);
    if (parser.isSet(QStringLiteral("from")))
        result.videoList = parser.value(QStringLiteral("from"));
    // Videos may come from the command line, from a --from list, or both; at least one source is
    // required.
    if (result.videos.empty() && !result.videoList)
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Name at least one video to export from."));
    if (!parser.isSet(QStringLiteral("output")))
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Choose an output folder with -o DIR."));
    result.output = parser.value(QStringLiteral("output"));
    // An option given with an empty value is rejected just like a missing one.
    if (result.output.isEmpty())
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Choose an output folder with -o DIR."));
    result.dryRun = parser.isSet(QStringLiteral("dry-run"));
    // --jobs defaults to "1" and must lie between 1 and 256. --threads is left unset unless given,
    // with the same range.
    result.jobs = static_cast<int>(
        parseInteger(parser.value(QStringLiteral("jobs")), QStringLiteral("jobs"), 1, 256));
    if (parser.isSet(QStringLiteral("threads")))
        result.threads = static_cast<int>(parseInteger(parser.value(QStringLiteral("threads")),
                                                       QStringLiteral("threads"), 1, 256));

    ExtractionRequest& request = result.request;
    // Mode first: parseFrameChoice checks it to reject --sharpest with --at and --keyframes
    // outside the interval modes.
    request.mode = parseMode(parser);
    parseFrameChoice(parser, request);
    request.format = parseFormat(parser.value(QStringLiteral("format")), allExportFormats);
    request.lossless = parser.isSet(QStringLiteral("lossless"));
    // Depth is parsed after the format because 16 bits are allowed only for formats that keep
    // them.
    request.bitDepth = parseDepth(parser.value(QStringLiteral("depth")), request.format);
    request.quality =
        parseFraction(parser.value(QStringLiteral("quality")), QStringLiteral("quality"));
    request.effort =
        parseFraction(parser.value(QStringLiteral("effort")), QStringLiteral("effort"));
    // The command line always sets a zero tolerance; no option changes it.
    request.tolerance = MediaTime::zero();
    request.resume = parser.isSet(QStringLiteral("resume"));

    if (parser.isSet(QStringLiteral("overlay"))) {
        request.overlay.enabled = true;
        request.overlay.position = parsePosition(parser.value(QStringLiteral("overlay")));
    }
    bool ok = false;
    const double percent = parser.value(QStringLiteral("font-size")).toDouble(&ok);
    if (!ok || !(percent > 0 && percent <= 100))
        throw UsageError(
            QCoreApplication::translate(
                "kf::cli", "--font-size takes a percentage above 0 and up to 100, not “%1”.")
                .arg(parser.value(QStringLiteral("font-size"))));
    request.overlay.fontPercent = percent / 100;
    const QString styleName = parser.value(QStringLiteral("label-style"));
    // Unknown names give nullopt, which is turned into a usage error naming the two styles.
    const std::optional<OverlayStyle> style = overlayStyleFromRaw(styleName);
    if (!style)
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "Unknown label style “%1”: use outline or backdrop.")
                             .arg(styleName));
    request.overlay.style = *style;

    // Numbering stays on unless --no-numbering is given; the pattern and index settings are read
    // either way.
    request.numbering.enabled = !parser.isSet(QStringLiteral("no-numbering"));
    FilenameTemplater& templater = request.numbering.templater;
    templater.pattern = parser.value(QStringLiteral("pattern"));
    // A "/" in the pattern would place files outside the output folder, so it is refused.
    if (templater.pattern.contains(QLatin1Char('/')))
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "The pattern “%1” contains “/”: files are always written "
                                        "into the output folder itself.")
                             .arg(templater.pattern));
    // The start index ranges from 0 to the largest 32-bit signed integer, and the zero padding
    // from 0 to 32.
    templater.startIndex =
        parseInteger(parser.value(QStringLiteral("start-index")), QStringLiteral("start-index"), 0,
                     std::numeric_limits<qint32>::max());
    templater.zeroPadding = parseInteger(parser.value(QStringLiteral("zero-padding")),
                                         QStringLiteral("zero-padding"), 0, 32);
    result.json = parser.isSet(QStringLiteral("json"));
    if (parser.isSet(QStringLiteral("report"))) {
        result.report = parser.value(QStringLiteral("report"));
        // The report file must be of a kind BatchReport::kindOf recognises; the message names
        // .html and .json.
        if (!BatchReport::kindOf(*result.report))
            throw UsageError(QCoreApplication::translate(
                                 "kf::cli", "--report takes a file ending in .html or .json, not "
                                            "“%1”.")
                                 .arg(*result.report));
    }
    return result;
}

} // namespace kf::cli
