#include "SheetCommand.h"

#include "Console.h"
#include "ExitStatus.h"
#include "InterruptWatcher.h"
#include "SheetArguments.h"
#include "UsageError.h"
#include "extraction/ContactSheet.h"
#include "extraction/ExportSummary.h"
#include "extraction/ImageWriter.h"
#include "extraction/OutputFile.h"
#include "extraction/TimeLabels.h"
#include "extraction/VideoMetadata.h"
#include "media/DecoderBudget.h"
#include "media/FilePaths.h"
#include "media/MediaAsset.h"
#include "media/ThumbnailBatch.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace kf::cli {

namespace {

// Image formats' own limits on a side, and a bound that keeps a sheet's memory sensible.
constexpr int maximumThumbnails = 10000;
int maximumHeight(ExportFormat format) {
    return format == ExportFormat::webp ? 16383 : 65535;
}

class SheetError : public Error {
public:
    using Error::Error;
};

QString rateText(float rate) {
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

struct SheetResult {
    std::filesystem::path written;
    // Per thumbnail in sheet order: the time of the frame shown, invalid where it failed.
    std::vector<MediaTime> frameTimes;
    qint64 total = 0;
    qint64 failed = 0;
};

class SheetRun {
public:
    SheetRun(const SheetArguments& arguments, const std::filesystem::path& video, Console& console,
             const InterruptWatcher& interrupt)
        : arguments_(arguments), video_(video), videoText_(fromFilesystemPath(video)),
          label_(fromFilesystemPath(video.filename())), console_(console), interrupt_(interrupt) {}

    SheetResult run() {
        const std::stop_token stop = interrupt_.token();
        const auto asset = MediaAsset::open(video_, stop);
        const VideoMetadata metadata = VideoMetadata::of(*asset);
        const VideoTrackInfo& track = asset->videoTracks().front();

        const ContactSheetPlan plan = planContactSheet(metadata.duration, arguments_.sampling);
        if (plan.times.size() > std::size_t(maximumThumbnails))
            throw SheetError(QStringLiteral("The sheet would hold %1 thumbnails; choose a longer "
                                            "--every (at most %2 thumbnails).")
                                 .arg(plan.times.size())
                                 .arg(maximumThumbnails));
        const ContactSheetLayout layout =
            ContactSheetLayout::of(arguments_.width, plan.columns, plan.rows,
                                   QSize(int(metadata.width), int(metadata.height)));
        if (layout.height > maximumHeight(arguments_.format))
            throw SheetError(QStringLiteral("The sheet would be %1 pixels tall, more than %2 "
                                            "takes (%3); choose fewer rows or more columns.")
                                 .arg(layout.height)
                                 .arg(displayName(arguments_.format))
                                 .arg(maximumHeight(arguments_.format)));

        std::map<MediaTime, std::size_t, Earlier> indexOf;
        for (std::size_t i = 0; i < plan.times.size(); ++i)
            indexOf.emplace(plan.times[i], i);
        std::vector<ContactSheetCell> cells(plan.times.size());
        std::vector<std::optional<QString>> lastError(plan.times.size());
        std::vector<MediaTime> frameTimes(plan.times.size());
        qint64 delivered = 0;
        const qint64 total = qint64(plan.times.size());
        reportProgress(0, total);

        const ThumbnailBatchEnd end =
            renderThumbnailBatch(plan.times,
                                 thumbnailPassesOf(asset, plan.toleranceBefore, plan.toleranceAfter,
                                                   layout.tileSize.width(), decoderLimit()),
                                 stop,
                                 {[&](const FrameResult& result) {
                                      const std::size_t index = indexOf.at(result.requestedTime);
                                      cells[index].picture = result.image;
                                      cells[index].label = secondsLabel(result.actualTime);
                                      frameTimes[index] = result.actualTime;
                                      lastError[index].reset();
                                      reportProgress(++delivered, total);
                                  },
                                  [&](const MediaTime& time, const MediaError& error) {
                                      if (error.code() != MediaError::Code::interrupted)
                                          lastError[indexOf.at(time)] = error.text();
                                  }});
        if (end == ThumbnailBatchEnd::interrupted || stop.stop_requested())
            throw CancelledError();

        SheetResult result;
        result.total = total;
        result.frameTimes = std::move(frameTimes);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].picture.isNull()) {
                cells[i].label = secondsLabel(plan.times[i]);
                ++result.failed;
                reportFailure(plan.times[i], lastError[i].value_or(QStringLiteral("no frame")));
            }
        }
        const QImage sheet = drawContactSheet(layout, headerOf(video_, metadata, track), cells);
        const QByteArray bytes = encodeImage(sheet, arguments_.format, arguments_.quality, false);
        const auto [folder, stem, extension] = destination();
        result.written = commitNewFile(folder, safeFileStem(stem, extension), extension, bytes);
        return result;
    }

private:
    struct Earlier {
        bool operator()(const MediaTime& a, const MediaTime& b) const { return a < b; }
    };
    struct Destination {
        std::filesystem::path folder;
        QString stem;
        QString extension;
    };

    Destination destination() const {
        if (arguments_.outputIsFolder)
            return {arguments_.output, fromFilesystemPath(video_.stem()) + QStringLiteral("-sheet"),
                    fileExtension(arguments_.format)};
        std::filesystem::path folder = arguments_.output.parent_path();
        if (folder.empty())
            folder = ".";
        const QString name = fromFilesystemPath(arguments_.output.filename());
        const QString suffix = fromFilesystemPath(arguments_.output.extension()).mid(1);
        const QString lower = suffix.toLower();
        const bool named = lower == QLatin1String("png") || lower == QLatin1String("jpg") ||
                           lower == QLatin1String("jpeg") || lower == QLatin1String("webp");
        if (named)
            return {folder, fromFilesystemPath(arguments_.output.stem()), suffix};
        return {folder, name, fileExtension(arguments_.format)};
    }

    void reportProgress(qint64 completed, qint64 total) {
        if (arguments_.json)
            console_.json({{QStringLiteral("event"), QStringLiteral("progress")},
                           {QStringLiteral("video"), videoText_},
                           {QStringLiteral("completed"), completed},
                           {QStringLiteral("total"), total}});
        else
            console_.progress(completed, total, label_);
    }

    void reportFailure(const MediaTime& time, const QString& reason) {
        const QString line = QStringLiteral("frame failed at ") +
                             shortestSecondsText(time.seconds()) + QStringLiteral("s: ") + reason;
        if (arguments_.json)
            console_.json({{QStringLiteral("event"), QStringLiteral("frameFailed")},
                           {QStringLiteral("video"), videoText_},
                           {QStringLiteral("message"), line}});
        else
            console_.out(line);
    }

    const SheetArguments& arguments_;
    std::filesystem::path video_;
    QString videoText_;
    QString label_;
    Console& console_;
    const InterruptWatcher& interrupt_;
};

QJsonObject resultEvent(const QString& video, const QString& status) {
    return {{QStringLiteral("event"), QStringLiteral("result")},
            {QStringLiteral("video"), video},
            {QStringLiteral("status"), status}};
}

int sheetOf(const SheetArguments& arguments, const std::filesystem::path& video, Console& console,
            const InterruptWatcher& interrupt) {
    const QString videoText = fromFilesystemPath(video);
    const QString label = fromFilesystemPath(video.filename());
    try {
        const SheetResult result = SheetRun(arguments, video, console, interrupt).run();
        const QString written = fromFilesystemPath(result.written);
        const QString status =
            result.failed == 0 ? QStringLiteral("Sheet of %1 thumbnails written to %2")
                                     .arg(result.total)
                                     .arg(written)
                               : QStringLiteral("Sheet written to %1; %2 of %3 thumbnails failed")
                                     .arg(written)
                                     .arg(result.failed)
                                     .arg(result.total);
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
            console.clearProgress();
            console.out(status);
        }
        return result.failed > 0 ? exitFramesFailed : exitSuccess;
    } catch (const CancelledError&) {
        const QString status = QStringLiteral("Cancelled \u2014 no sheet written");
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
        console.error(label + QStringLiteral(": ") + error.text());
        return exitCouldNotStart;
    }
}

} // namespace

int runSheet(const QStringList& arguments, const InterruptWatcher& interrupt) {
    Console console;
    SheetArguments parsed;
    try {
        parsed = parseSheetArguments(arguments);
    } catch (const UsageError& error) {
        console.error(error.text());
        console.error(QStringLiteral("Run “kestrel-frames sheet --help” for the options."));
        return exitUsage;
    }
    int status = exitSuccess;
    for (const std::filesystem::path& video : parsed.videos) {
        const int videoStatus = sheetOf(parsed, video, console, interrupt);
        if (videoStatus == exitInterrupted)
            return exitInterrupted;
        status = std::max(status, videoStatus);
    }
    return status;
}

} // namespace kf::cli
