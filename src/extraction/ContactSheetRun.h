#pragma once

#include "extraction/ContactSheet.h"
#include "extraction/ExportFormat.h"
#include "media/Error.h"
#include "media/MediaTime.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace kf {

// The formats a sheet is written in.
inline constexpr ExportFormat contactSheetFormats[] = {ExportFormat::png, ExportFormat::jpeg,
                                                       ExportFormat::webp};

// The sheet format a file name's extension ("JPG", "jpeg", "webp") names, if it names one.
std::optional<ExportFormat> contactSheetFormatNamed(const QString& extension);

// The new file a sheet goes to: `folder`/`stem`.`extension`, or a free variant of that name
// (stem_1.png): nothing is ever replaced.
struct ContactSheetFile {
    std::filesystem::path folder;
    QString stem;
    QString extension;
};

// The file for a sheet the user named `file`: that name when its extension names a sheet
// format, else the whole name followed by `format`'s extension.
ContactSheetFile contactSheetFileNamed(const std::filesystem::path& file, ExportFormat format);
// The file for a sheet of `video` in `folder`: "clip-sheet.png".
ContactSheetFile contactSheetFileIn(const std::filesystem::path& folder,
                                    const std::filesystem::path& video, ExportFormat format);

// One contact sheet to make: which frames of which video, how large, and where it goes.
struct ContactSheetRequest {
    std::filesystem::path video;
    ContactSheetSampling sampling;
    int width = 1920;
    ExportFormat format = ExportFormat::png;
    double quality = 0.85;
    ContactSheetFile file;
};

struct ContactSheetOutcome {
    std::filesystem::path written;
    // Per thumbnail in sheet order: the time of the frame shown, invalid where it failed.
    std::vector<MediaTime> frameTimes;
    qint64 total = 0;
    qint64 failed = 0;
};

// The line that reports a sheet written: "Sheet of 48 thumbnails written to …", with the
// thumbnails that failed.
QString contactSheetWrittenMessage(const ContactSheetOutcome& outcome);
// The line for a run stopped before it wrote its sheet.
QString contactSheetCancelledMessage();

// What the run tells while it works, on its own thread.
struct ContactSheetProgress {
    std::function<void(qint64 completed, qint64 total)> progressed{};
    // The line for a thumbnail that could not be made ("frame failed at 4s: …"); the sheet
    // shows an empty tile for it. Without a receiver the line goes to standard output.
    std::function<void(const QString& line)> failureLog{};
};

// A sheet that cannot be made as asked (too many thumbnails, too tall for its format).
class ContactSheetError : public Error {
public:
    using Error::Error;
};

// What a sheet of a video whose picture lasts `duration` seconds whose pictures are `pictureSize`
// comes to, known before any frame is decoded.
struct ContactSheetShape {
    qint64 thumbnails = 0;
    int columns = 0;
    int rows = 0;
    QSize size;
};

// Throws ContactSheetError when the sheet would hold too many thumbnails or be too tall for its
// format.
ContactSheetShape contactSheetShape(double duration, QSize pictureSize,
                                    const ContactSheetSampling& sampling, int width,
                                    ExportFormat format);

// Makes the sheet: decodes the planned thumbnails, draws them with their times under a header
// line (name, duration, size, rate, codec) and writes the new file. Throws MediaError or
// VideoMetadataError when the video cannot be read, ContactSheetError, ImageExportError when the
// file cannot be written, CancelledError once `stop` is requested (nothing is written then).
// Needs a QGuiApplication for the text.
ContactSheetOutcome makeContactSheet(const ContactSheetRequest& request,
                                     const ContactSheetProgress& progress, std::stop_token stop);

} // namespace kf
