#include "settings/SettingsPaneTexts.h"

#include "extraction/TimePlanning.h"
#include "media/FilePaths.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// A whole number without grouping, rounded half away from zero; a double keeps rates and
// counts of any size from overflowing an integer.
QString rounded(double value) {
    return QString::number(std::round(value), 'f', 0);
}

} // namespace

std::optional<QString> intervalHint(IntervalUnit unit, double intervalSeconds,
                                    std::int64_t intervalFrames,
                                    const std::optional<VideoMetadata>& metadata) {
    if (!metadata || !(metadata->nominalFrameRate > 0))
        return std::nullopt;
    const double fps = metadata->nominalFrameRate;
    if (unit == IntervalUnit::frames) {
        if (intervalFrames < 1)
            return std::nullopt;
        return QStringLiteral("\u2248 every %1s at %2 fps")
            .arg(QString::asprintf("%.2f", double(intervalFrames) / fps), rounded(fps));
    }
    if (!(intervalSeconds > 0))
        return std::nullopt;
    return QStringLiteral("\u2248 every %1 frames at %2 fps")
        .arg(rounded(fps * intervalSeconds), rounded(fps));
}

std::optional<QString> intervalRefusal(IntervalUnit unit, double intervalSeconds,
                                       const std::optional<VideoMetadata>& metadata) {
    if (unit != IntervalUnit::seconds || !metadata ||
        !isShorterThanOneFrame(intervalSeconds, metadata->nominalFrameRate))
        return std::nullopt;
    const float fps = metadata->nominalFrameRate;
    return QStringLiteral("Shorter than one frame at %1 fps \u2014 use at least %2 seconds, or "
                          "count in frames")
        .arg(rounded(fps), QString::number(shortestIntervalSeconds(fps)));
}

std::int64_t exportSummaryCount(const ExtractionMode& mode, const VideoMetadata& metadata) {
    return estimatedFrameCount(mode, metadata.pictureEnd, metadata.nominalFrameRate);
}

QString exportSummary(std::int64_t frames) {
    return QString::number(frames) +
           (frames == 1 ? QStringLiteral(" frame") : QStringLiteral(" frames")) +
           QStringLiteral(" will be exported");
}

QString findingShotsLine(double done) {
    // Whole per cents that never claim 100 before the end.
    const int percent = int(std::clamp(done, 0.0, 1.0) * 100);
    return QStringLiteral("Finding shots\u2026 %1 %").arg(percent);
}

QString shotsSummary(std::size_t shots) {
    const QString count = QString::number(shots);
    return count +
           (shots == 1 ? QStringLiteral(" shot \u2192 ") : QStringLiteral(" shots \u2192 ")) +
           count + (shots == 1 ? QStringLiteral(" frame") : QStringLiteral(" frames"));
}

QString progressLine(const ExtractionPipeline::Progress& progress) {
    const QString name =
        progress.lastWritten ? fromFilesystemPath(progress.lastWritten->filename()) : QString();
    return QString::number(progress.completed) + QLatin1Char('/') +
           QString::number(progress.total) + QStringLiteral(" \u2014 ") + name;
}

QString otherVideoProgressLine(const QString& videoPath,
                               const std::optional<ExtractionPipeline::Progress>& progress) {
    QString line = QStringLiteral("Exporting ") + QFileInfo(videoPath).fileName();
    if (progress)
        line += QStringLiteral(" \u2014 ") + QString::number(progress->completed) +
                QLatin1Char('/') + QString::number(progress->total);
    return line;
}

QString wholePercent(double fraction) {
    return rounded(fraction * 100) + QLatin1Char('%');
}

QString fontSizeText(double fontPercent) {
    return QString::asprintf("%.1f", fontPercent * 100) + QStringLiteral("% of height");
}

} // namespace kf
