/*
 * Defines the sheet command's options and help text and turns its arguments into a SheetArguments,
 * throwing UsageError for anything missing, out of range or contradictory. parseSheetArguments
 * checks in this order: videos, output, columns, rows or every, width, quality, the kind of
 * output, and then the format. The format comes from -f, from the output file's extension, or else
 * is png. The output is checked against the file system, and whether it is an existing folder
 * decides whether several videos are allowed and whether its extension counts.
 */
#include "SheetArguments.h"

#include "CommandParser.h"
#include "OptionValues.h"
#include "OptionsHelp.h"
#include "UsageError.h"
#include "extraction/ContactSheetRun.h"
#include "extraction/ExportDefaults.h"
#include "media/FilePaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace kf::cli {

namespace {

// The value is range-checked as a 64-bit number before it is narrowed, so with the ranges used
// here (at most 16000) the cast to int cannot overflow.
int parseCount(const QCommandLineParser& parser, const QString& option, int minimum, int maximum) {
    return static_cast<int>(parseInteger(parser.value(option), option, minimum, maximum));
}

// Columns, width and quality carry default values for the parser; rows, every and format have
// none, so isSet tells whether the user chose them.
QList<QCommandLineOption> sheetOptions() {
    return {
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate(
             "kf::cli", "The sheet's file (required); with several videos, an existing folder."),
         QStringLiteral("FILE")},
        {QStringLiteral("columns"),
         QCoreApplication::translate("kf::cli", "Thumbnails across, default 6."),
         QStringLiteral("N"), QStringLiteral("6")},
        {QStringLiteral("rows"),
         QCoreApplication::translate("kf::cli",
                                     "Rows of thumbnails spread evenly over the video, default 8."),
         QStringLiteral("N")},
        {QStringLiteral("every"),
         QCoreApplication::translate(
             "kf::cli", "One thumbnail every SECONDS from the start, instead of --rows."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("width"),
         QCoreApplication::translate("kf::cli", "Width of the whole sheet, default 1920."),
         QStringLiteral("PIXELS"), QStringLiteral("1920")},
        {{QStringLiteral("f"), QStringLiteral("format")},
         //: %1 lists the formats: "png, jpg or webp".
         QCoreApplication::translate("kf::cli", "%1; default from the file's extension, else png.")
             .arg(formatNames(contactSheetFormats)),
         QStringLiteral("FORMAT")},
        {{QStringLiteral("q"), QStringLiteral("quality")},
         QCoreApplication::translate("kf::cli", "0 to 1, default %1 (jpg and webp).")
             .arg(QString::number(exportDefaults::quality)),
         QStringLiteral("Q"),
         QString::number(exportDefaults::quality)},
        {QStringLiteral("json"),
         QCoreApplication::translate(
             "kf::cli", "One JSON object per line: progress events and a final result per video.")},
    };
}

} // namespace

QString sheetUsage() {
    QString text = QCoreApplication::translate(
        "kf::cli",
        "Usage: kestrel-frames sheet [options] VIDEO... -o FILE\n\n"
        "Writes one contact sheet per video: a grid of thumbnails, each with its time under it,\n"
        "below a line with the file name, duration, size, frame rate and codec. An existing\n"
        "file is never replaced: the sheet then gets a free name (clip_1.png).\n\nOptions:\n");
    text += optionsHelp(sheetOptions());
    return text;
}

SheetArguments parseSheetArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parseCommand(parser, QStringLiteral("sheet"), sheetOptions(), arguments);

    SheetArguments result;
    result.videos = namedVideos(parser);
    if (result.videos.empty())
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Name at least one video to make a sheet of."));
    // "-o" with an empty value is refused just like a missing -o.
    if (!parser.isSet(QStringLiteral("output")) || parser.value(QStringLiteral("output")).isEmpty())
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Choose the sheet's file with -o FILE."));

    result.sampling.columns = parseCount(parser, QStringLiteral("columns"), 1, 100);
    if (parser.isSet(QStringLiteral("rows")) && parser.isSet(QStringLiteral("every")))
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Choose one of --rows and --every."));
    // When neither --rows nor --every is given, sampling keeps the values ContactSheetSampling
    // starts with.
    if (parser.isSet(QStringLiteral("rows")))
        result.sampling.rows = parseCount(parser, QStringLiteral("rows"), 1, 1000);
    if (parser.isSet(QStringLiteral("every"))) {
        result.sampling.everySeconds =
            parseSeconds(parser.value(QStringLiteral("every")), QStringLiteral("every"));
    }
    // Width of the whole sheet in pixels, from 160 to 16000.
    result.width = parseCount(parser, QStringLiteral("width"), 160, 16000);

    result.quality =
        parseFraction(parser.value(QStringLiteral("quality")), QStringLiteral("quality"));

    result.output = toFilesystemPath(parser.value(QStringLiteral("output")));
    std::error_code error;
    // A failed check leaves is_directory false, so the output is then taken as a file; that is
    // allowed only with one video.
    result.outputIsFolder = std::filesystem::is_directory(result.output, error);
    // With several videos each sheet is named after its video inside a folder, so a single file
    // name cannot serve.
    if (result.videos.size() > 1 && !result.outputIsFolder)
        throw UsageError(QCoreApplication::translate(
                             "kf::cli", "With several videos, -o names an existing folder for "
                                        "their sheets, and “%1” is none.")
                             .arg(parser.value(QStringLiteral("output"))));

    // The format the file's extension names, if it names one. (Plain values: GCC 12 warns
    // falsely about an optional enumeration here.)
    bool extensionNamesFormat = false;
    ExportFormat extensionFormat = ExportFormat::png;
    // Only a file's extension can name a format: "out.jpg" gives jpg, while a folder or an
    // extension that names no sheet format leaves png unless -f is given.
    if (!result.outputIsFolder) {
        const auto named =
            contactSheetFormatNamed(fromFilesystemPath(result.output.extension()).mid(1));
        if (named) {
            extensionNamesFormat = true;
            extensionFormat = *named;
        }
    }
    result.format = extensionFormat;
    if (parser.isSet(QStringLiteral("format"))) {
        const ExportFormat format =
            parseFormat(parser.value(QStringLiteral("format")), contactSheetFormats);
        // -f may agree with the extension or stand alone ("out.sheet -f webp"), but "out.png -f
        // jpg" is refused.
        if (extensionNamesFormat && extensionFormat != format)
            throw UsageError(
                QCoreApplication::translate("kf::cli", "The file “%1” does not end in .%2.")
                    .arg(fromFilesystemPath(result.output.filename()), fileExtension(format)));
        result.format = format;
    }
    result.json = parser.isSet(QStringLiteral("json"));
    return result;
}

} // namespace kf::cli
