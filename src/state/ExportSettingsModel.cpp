/*
 * Keeps the export settings in memory and in a SettingsStore: each setter writes the value to the
 * store, then updates settings_ through storeIfChanged and emits its signal only when that returns
 * true. The constructor loads settings_ from the store, so store_ must be built first, and later
 * store problems are forwarded as problemAppeared. The two interval frame-choice flags are kept
 * exclusive, because turning one on first turns the other off. The in and out points are changed
 * by copying the pair and passing it through setInOutPoints. The interval entry refusal lives only
 * in memory.
 */
#include "state/ExportSettingsModel.h"

#include "state/StoreIfChanged.h"

#include <utility>

namespace kf {

// An empty path means the store's default file.
ExportSettingsModel::ExportSettingsModel(const QString& settingsFile, QObject* parent)
    : QObject(parent),
      store_(settingsFile.isEmpty() ? SettingsStore::defaultFilePath() : settingsFile),
      settings_(store_.load()) {
    // Installed only after load, so only problems the store reports from then on reach
    // problemAppeared.
    store_.setProblemHandler([this](const QString& problem) { Q_EMIT problemAppeared(problem); });
}

void ExportSettingsModel::setOutputFolder(const QString& folder) {
    store_.writeOutputFolder(folder);
    // The signal carries the new folder, which by now equals settings_.outputFolder.
    if (storeIfChanged(settings_.outputFolder, folder))
        Q_EMIT outputFolderChanged(folder);
}

void ExportSettingsModel::setTab(ExtractionTab tab) {
    store_.writeTab(tab);
    if (storeIfChanged(settings_.tab, tab))
        Q_EMIT tabChanged(tab);
}

void ExportSettingsModel::setIntervalUnit(IntervalUnit unit) {
    store_.writeIntervalUnit(unit);
    if (storeIfChanged(settings_.intervalUnit, unit))
        Q_EMIT intervalUnitChanged(unit);
}

void ExportSettingsModel::setIntervalSeconds(double seconds) {
    store_.writeIntervalSeconds(seconds);
    if (storeIfChanged(settings_.intervalSeconds, seconds))
        Q_EMIT intervalSecondsChanged(seconds);
}

void ExportSettingsModel::setIntervalFrames(std::int64_t frames) {
    store_.writeIntervalFrames(frames);
    if (storeIfChanged(settings_.intervalFrames, frames))
        Q_EMIT intervalFramesChanged(frames);
}

void ExportSettingsModel::setOverlay(const OverlaySettings& overlay) {
    store_.writeOverlay(overlay);
    if (storeIfChanged(settings_.overlay, overlay))
        Q_EMIT overlayChanged(overlay);
}

void ExportSettingsModel::setNumbering(const NumberingSettings& numbering) {
    store_.writeNumbering(numbering);
    if (storeIfChanged(settings_.numbering, numbering))
        Q_EMIT numberingChanged(numbering);
}

void ExportSettingsModel::setExportFormat(ExportFormat format) {
    store_.writeExportFormat(format);
    if (storeIfChanged(settings_.exportFormat, format))
        Q_EMIT exportFormatChanged(format);
}

void ExportSettingsModel::setExportQuality(double quality) {
    store_.writeExportQuality(quality);
    if (storeIfChanged(settings_.exportQuality, quality))
        Q_EMIT exportQualityChanged(quality);
}

void ExportSettingsModel::setExportBitDepth(int bits) {
    // Any value but 16 becomes 8 before it is written or stored: 12 is written and kept as 8, and
    // the signal fires only if the old depth was 16.
    bits = bits == 16 ? 16 : 8;
    store_.writeExportBitDepth(bits);
    if (storeIfChanged(settings_.exportBitDepth, bits))
        Q_EMIT exportBitDepthChanged(bits);
}

void ExportSettingsModel::setExportLossless(bool lossless) {
    store_.writeExportLossless(lossless);
    if (storeIfChanged(settings_.exportLossless, lossless))
        Q_EMIT exportLosslessChanged(lossless);
}

void ExportSettingsModel::setExportEffort(double effort) {
    store_.writeExportEffort(effort);
    if (storeIfChanged(settings_.exportEffort, effort))
        Q_EMIT exportEffortChanged(effort);
}

void ExportSettingsModel::setSceneCuts(const CutSettings& cuts) {
    store_.writeSceneCuts(cuts);
    if (storeIfChanged(settings_.sceneCuts, cuts))
        Q_EMIT sceneCutsChanged(cuts);
}

void ExportSettingsModel::setSharpestNearby(bool enabled) {
    // Turning the other flag off cannot call back here, since that call passes false. With nearest
    // keyframes on, enabling this emits nearestKeyframesChanged(false) first, then
    // sharpestNearbyChanged(true).
    if (enabled)
        setNearestKeyframes(false);
    store_.writeSharpestNearby(enabled);
    if (storeIfChanged(settings_.sharpestNearby, enabled))
        Q_EMIT sharpestNearbyChanged(enabled);
}

void ExportSettingsModel::setNearestKeyframes(bool enabled) {
    // Mirrors setSharpestNearby: the false passed there ends the chain after one step.
    if (enabled)
        setSharpestNearby(false);
    store_.writeNearestKeyframes(enabled);
    if (storeIfChanged(settings_.nearestKeyframes, enabled))
        Q_EMIT nearestKeyframesChanged(enabled);
}

void ExportSettingsModel::setSkipSimilar(bool enabled) {
    store_.writeSkipSimilar(enabled);
    if (storeIfChanged(settings_.skipSimilar, enabled))
        Q_EMIT skipSimilarChanged(enabled);
}

void ExportSettingsModel::setInOutPoints(const InOutPoints& points) {
    store_.writeInOutPoints(points);
    if (storeIfChanged(settings_.inOutPoints, points))
        Q_EMIT inOutPointsChanged(points);
}

void ExportSettingsModel::setInPoint(std::optional<double> seconds) {
    // Copies the pair so the other end is kept: with in 5 and out 20, setting the out point to
    // nullopt gives in 5 and the video's end. It goes through setInOutPoints, so the write and the
    // signal happen once.
    InOutPoints points = settings_.inOutPoints;
    points.inPoint = seconds;
    setInOutPoints(points);
}

void ExportSettingsModel::setOutPoint(std::optional<double> seconds) {
    InOutPoints points = settings_.inOutPoints;
    points.outPoint = seconds;
    setInOutPoints(points);
}

void ExportSettingsModel::setIntervalEntryRefusal(std::optional<QString> refusal) {
    // Never written to the store; the signal passes the stored member, not the moved-from
    // argument.
    if (storeIfChanged(intervalEntryRefusal_, std::move(refusal)))
        Q_EMIT intervalEntryRefusalChanged(intervalEntryRefusal_);
}

} // namespace kf
