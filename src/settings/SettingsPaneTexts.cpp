#include "settings/SettingsPaneTexts.h"

#include "extraction/TimePlanning.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// A whole number without grouping, rounded half away from zero; a double keeps rates and
// counts of any size from overflowing an integer.
QString rounded(double value) {
    return QString::number(std::round(value), 'f', 0);
}

// Decimals as the reader's language writes them: "0.40" in English, "0,40" in German.
QString decimal(double value, int places) {
    return QLocale().toString(value, 'f', places);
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
        //: %1 is seconds with two decimals, %2 the frame rate.
        return QCoreApplication::translate("kf::SettingsPaneTexts", "\u2248 every %1s at %2 fps")
            .arg(decimal(double(intervalFrames) / fps, 2), rounded(fps));
    }
    if (!(intervalSeconds > 0))
        return std::nullopt;
    return QCoreApplication::translate("kf::SettingsPaneTexts", "\u2248 every %1 frames at %2 fps")
        .arg(rounded(fps * intervalSeconds), rounded(fps));
}

std::optional<QString> intervalRefusal(IntervalUnit unit, double intervalSeconds,
                                       const std::optional<VideoMetadata>& metadata) {
    if (unit != IntervalUnit::seconds || !metadata ||
        !isShorterThanOneFrame(intervalSeconds, metadata->nominalFrameRate))
        return std::nullopt;
    const float fps = metadata->nominalFrameRate;
    return QCoreApplication::translate("kf::SettingsPaneTexts",
                                       "Shorter than one frame at %1 fps \u2014 use at least %2 "
                                       "seconds, or count in frames")
        .arg(rounded(fps), QLocale().toString(shortestIntervalSeconds(fps)));
}

std::int64_t exportSummaryCount(const ExtractionMode& mode, const VideoMetadata& metadata) {
    return estimatedFrameCount(mode, metadata.pictureEnd, metadata.nominalFrameRate);
}

QString exportSummary(std::int64_t frames) {
    // Two texts, so that the English needs no catalog for its singular.
    const int count = int(frames);
    return frames == 1 ? QCoreApplication::translate("kf::SettingsPaneTexts",
                                                     "%n frame will be exported", nullptr, count)
                       : QCoreApplication::translate("kf::SettingsPaneTexts",
                                                     "%n frames will be exported", nullptr, count);
}

QString findingShotsLine(double done) {
    // Whole per cents that never claim 100 before the end.
    const int percent = int(std::clamp(done, 0.0, 1.0) * 100);
    return QCoreApplication::translate("kf::SettingsPaneTexts", "Finding shots\u2026 %1 %")
        .arg(percent);
}

QString shotsSummary(std::size_t shots) {
    const int count = int(shots);
    return shots == 1 ? QCoreApplication::translate("kf::SettingsPaneTexts",
                                                    "%n shot \u2192 %n frame", nullptr, count)
                      : QCoreApplication::translate("kf::SettingsPaneTexts",
                                                    "%n shots \u2192 %n frames", nullptr, count);
}

QString progressLine(const ExtractionPipeline::Progress& progress) {
    const QString name =
        progress.lastWritten ? fromFilesystemPath(progress.lastWritten->filename()) : QString();
    return QString::number(progress.completed) + QLatin1Char('/') +
           QString::number(progress.total) + QStringLiteral(" \u2014 ") + name;
}

QString otherVideoProgressLine(const QString& videoPath,
                               const std::optional<ExtractionPipeline::Progress>& progress) {
    const QString name = QFileInfo(videoPath).fileName();
    if (!progress)
        return QCoreApplication::translate("kf::SettingsPaneTexts", "Exporting %1").arg(name);
    //: %1 is the video's file name, %2 the stills written, %3 the stills planned.
    return QCoreApplication::translate("kf::SettingsPaneTexts", "Exporting %1 \u2014 %2/%3")
        .arg(name)
        .arg(progress->completed)
        .arg(progress->total);
}

QString wholePercent(double fraction) {
    return rounded(fraction * 100) + QLatin1Char('%');
}

QString fontSizeText(double fontPercent) {
    //: The timestamp's font size: %1 is a per cent of the still's height, such as 3.5.
    return QCoreApplication::translate("kf::SettingsPaneTexts", "%1% of height")
        .arg(decimal(fontPercent * 100, 1));
}

} // namespace kf
