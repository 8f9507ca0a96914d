/*
 * Turns a contact-sheet request into a written image file, and provides the file-naming helpers
 * and messages the command line uses. makeContactSheet opens the video, plans times and layout
 * through planSheet, renders every thumbnail in one batch and maps each result back to its grid
 * cell. It then reports the cells with no picture, draws and encodes the sheet, and commits the
 * file. planSheet refuses sheets over the thumbnail limit or taller than the format allows, and
 * contactSheetShape runs the same check so a preview can see the size without decoding.
 * Cancellation is checked after the batch and again after encoding; either check throws
 * CancelledError, and no file is written.
 */
#include "extraction/ContactSheetRun.h"

#include "extraction/FailureLines.h"
#include "extraction/ImageWriter.h"
#include "extraction/OutputFile.h"
#include "extraction/TimeLabels.h"
#include "extraction/VideoMetadata.h"
#include "media/DecoderBudget.h"
#include "media/FilePaths.h"
#include "media/MediaAsset.h"
#include "media/ThumbnailBatch.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kf {

namespace {

// A bound that keeps a sheet's memory and decoding time sensible, and the image formats' own
// limits on a side.
constexpr qint64 maximumThumbnails = 10000;
// WebP gets the lower height limit.
int maximumHeight(ExportFormat format) {
    return format == ExportFormat::webp ? 16383 : 65535;
}

QString rateText(float rate) {
    // Three decimals with trailing zeros and the dot stripped: 29.970 becomes "29.97" and 25.000
    // becomes "25". A rate of zero or below gives "unknown rate".
    return rate > 0 ? QString::number(double(rate), 'f', 3).remove(QRegularExpression("\\.?0+$")) +
                          QStringLiteral(" fps")
                    : QStringLiteral("unknown rate");
}

// "clip.mp4 · 05:00.000 · 1920×1080 · 29.97 fps · h264"
QString headerOf(const std::filesystem::path& video, const VideoMetadata& metadata,
                 const VideoTrackInfo& track) {
    const QString separator = QStringLiteral("  ·  ");
    return fromFilesystemPath(video.filename()) + separator +
           secondsLabel(MediaTime::fromSeconds(metadata.duration, 1000)) + separator +
           QStringLiteral("%1×%2").arg(metadata.width).arg(metadata.height) + separator +
           rateText(metadata.nominalFrameRate) + separator + track.coding.codec;
}

// How many thumbnails the sampling asks for, without planning a very long list only to refuse
// it.
qint64 thumbnailCount(double duration, const ContactSheetSampling& sampling) {
    // Estimates the count from the duration before building the list, so 3600 s every 0.1 s is
    // refused as 36000. A zero interval gives an infinite estimate, and a NaN one fails the
    // comparison; both come out as one over the limit. The cap at 1e18 keeps the conversion to
    // qint64 in range.
    if (sampling.everySeconds && std::isfinite(duration) && duration > 0) {
        const double estimate = std::ceil(duration / *sampling.everySeconds);
        if (!(estimate <= double(maximumThumbnails)))
            return std::isfinite(estimate) ? qint64(std::min(estimate, 1e18))
                                           : maximumThumbnails + 1;
    }
    // Within the limit, or without an interval, the plan is built and its times are counted.
    return qint64(planContactSheet(duration, sampling).times.size());
}

struct PlannedSheet {
    ContactSheetPlan plan;
    ContactSheetLayout layout;
};

// The sheet's times and layout; ContactSheetError when it cannot be made as asked.
PlannedSheet planSheet(double duration, QSize pictureSize, const ContactSheetSampling& sampling,
                       int width, ExportFormat format) {
    const qint64 count = thumbnailCount(duration, sampling);
    // Refused before the full plan and layout are made.
    if (count > maximumThumbnails)
        throw ContactSheetError(
            QCoreApplication::translate("kf::extraction",
                                        "The sheet would hold %1 thumbnails; choose a "
                                        "longer interval (at most %2 thumbnails).")
                .arg(count)
                .arg(maximumThumbnails));
    PlannedSheet sheet{.plan = planContactSheet(duration, sampling), .layout = {}};
    sheet.layout = ContactSheetLayout::of(width, sheet.plan.columns, sheet.plan.rows, pictureSize);
    // The height depends on the layout's rows and tile size, so it can only be checked after
    // layout.
    if (sheet.layout.height > maximumHeight(format))
        throw ContactSheetError(
            QCoreApplication::translate("kf::extraction",
                                        "The sheet would be %1 pixels tall, more than %2 "
                                        "takes (%3); choose fewer rows or more columns.")
                .arg(sheet.layout.height)
                .arg(displayName(format))
                .arg(maximumHeight(format)));
    return sheet;
}

// Orders the map below by MediaTime's own operator<.
struct Earlier {
    bool operator()(const MediaTime& a, const MediaTime& b) const { return a < b; }
};

} // namespace

std::optional<ExportFormat> contactSheetFormatNamed(const QString& extension) {
    const std::optional<ExportFormat> format = exportFormatNamed(extension);
    // Only extensions of formats listed in contactSheetFormats are accepted.
    if (format && std::ranges::find(contactSheetFormats, *format) != std::end(contactSheetFormats))
        return format;
    return std::nullopt;
}

// "out/a.jpg" keeps stem "a" and the file's own extension, provided it is a sheet format.
// Otherwise the whole file name becomes the stem and the requested format's extension is added, so
// "out/a.v1" gets stem "a.v1". A bare file name is placed in ".".
ContactSheetFile contactSheetFileNamed(const std::filesystem::path& file, ExportFormat format) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const QString suffix = fromFilesystemPath(file.extension()).mid(1);
    if (contactSheetFormatNamed(suffix))
        return {.folder = folder, .stem = fromFilesystemPath(file.stem()), .extension = suffix};
    return {.folder = folder,
            .stem = fromFilesystemPath(file.filename()),
            .extension = fileExtension(format)};
}

// "clip.mp4" becomes stem "clip-sheet", with the format's extension.
ContactSheetFile contactSheetFileIn(const std::filesystem::path& folder,
                                    const std::filesystem::path& video, ExportFormat format) {
    return {.folder = folder,
            .stem = fromFilesystemPath(video.stem()) + QStringLiteral("-sheet"),
            .extension = fileExtension(format)};
}

QString contactSheetWrittenMessage(const ContactSheetOutcome& outcome) {
    const QString written = fromFilesystemPath(outcome.written);
    // The failure count is only mentioned when it is not zero.
    return outcome.failed == 0
               ? QCoreApplication::translate("kf::extraction",
                                             "Sheet of %1 thumbnails written to %2")
                     .arg(outcome.total)
                     .arg(written)
               : QCoreApplication::translate("kf::extraction",
                                             "Sheet written to %1; %2 of %3 thumbnails failed")
                     .arg(written)
                     .arg(outcome.failed)
                     .arg(outcome.total);
}

QString contactSheetCancelledMessage() {
    return QCoreApplication::translate("kf::extraction", "Cancelled — no sheet written");
}

// Gives the thumbnail count, grid and pixel size without opening the video, and throws the same
// ContactSheetError that makeContactSheet would.
ContactSheetShape contactSheetShape(double duration, QSize pictureSize,
                                    const ContactSheetSampling& sampling, int width,
                                    ExportFormat format) {
    const PlannedSheet sheet = planSheet(duration, pictureSize, sampling, width, format);
    return {.thumbnails = qint64(sheet.plan.times.size()),
            .columns = sheet.plan.columns,
            .rows = sheet.plan.rows,
            .size = QSize(sheet.layout.width, sheet.layout.height)};
}

ContactSheetOutcome makeContactSheet(const ContactSheetRequest& request,
                                     const ContactSheetProgress& progress, std::stop_token stop) {
    const auto asset = MediaAsset::open(request.video, stop);
    const VideoMetadata metadata = VideoMetadata::of(*asset);
    const VideoTrackInfo& track = asset->videoTracks().front();
    const QSize pictureSize(int(metadata.width), int(metadata.height));

    // Thumbnails spread over the picture: a sound track that runs on has no frames to show.
    const PlannedSheet planned = planSheet(metadata.pictureEnd, pictureSize, request.sampling,
                                           request.width, request.format);
    const ContactSheetPlan& plan = planned.plan;
    const ContactSheetLayout& layout = planned.layout;

    // Each result reports the time it was requested for, and this map leads back to that time's
    // grid cell. `at` throws for a time that was not planned.
    std::map<MediaTime, std::size_t, Earlier> indexOf;
    for (std::size_t i = 0; i < plan.times.size(); ++i)
        indexOf.emplace(plan.times[i], i);
    std::vector<ContactSheetCell> cells(plan.times.size());
    // Holds the latest error per cell. A later success resets it, so only the cells still missing
    // report a reason.
    std::vector<std::optional<QString>> lastError(plan.times.size());
    ContactSheetOutcome outcome{.written = {},
                                .frameTimes = std::vector<MediaTime>(plan.times.size()),
                                .total = qint64(plan.times.size()),
                                .failed = 0};
    qint64 delivered = 0;
    // An initial 0-of-total call lets a progress display appear before the first frame arrives.
    if (progress.progressed)
        progress.progressed(0, outcome.total);

    const ThumbnailBatchEnd end =
        renderThumbnailBatch(plan.times,
                             thumbnailPassesOf(asset, plan.toleranceBefore, plan.toleranceAfter,
                                               layout.tileSize.width(), decoderLimit()),
                             stop,
                             {[&](const FrameResult& result) {
                                  const std::size_t index = indexOf.at(result.requestedTime);
                                  cells[index].picture = result.image;
                                  cells[index].label = secondsLabel(result.actualTime);
                                  outcome.frameTimes[index] = result.actualTime;
                                  lastError[index].reset();
                                  if (progress.progressed)
                                      progress.progressed(++delivered, outcome.total);
                              },
                              [&](const MediaTime& time, const MediaError& error) {
                                  // Interruptions are not kept as frame errors, because
                                  // cancellation is handled after the batch.
                                  if (error.code() != MediaError::Code::interrupted)
                                      lastError[indexOf.at(time)] = error.text();
                              }});
    // Either the batch ending early or the stop token being set counts as cancellation.
    if (end == ThumbnailBatchEnd::interrupted || stop.stop_requested())
        throw CancelledError();

    // Each cell without a picture is labelled with its planned time, counted as failed and
    // reported once. The line goes to failureLog when given, or to writeFailureLine otherwise. Its
    // reason is the last recorded error, or "no frame".
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].picture.isNull()) {
            cells[i].label = secondsLabel(plan.times[i]);
            ++outcome.failed;
            const QString line =
                QStringLiteral("frame failed at ") + shortestSecondsText(plan.times[i].seconds()) +
                QStringLiteral("s: ") + lastError[i].value_or(QStringLiteral("no frame"));
            if (progress.failureLog)
                progress.failureLog(line);
            else
                writeFailureLine(line);
        }
    }
    const QImage sheet = drawContactSheet(layout, headerOf(request.video, metadata, track), cells);
    const QByteArray bytes = encodeImage(sheet, request.format, request.quality, false);
    // Checked again so that a stop during drawing or encoding still leaves no file.
    if (stop.stop_requested())
        throw CancelledError();
    const ContactSheetFile& file = request.file;
    // The stem passes through safeFileStem first, and the path commitNewFile returns is what the
    // outcome reports as written.
    outcome.written =
        commitNewFile(file.folder, safeFileStem(file.stem, file.extension), file.extension, bytes);
    return outcome;
}

} // namespace kf
