#pragma once

#include "state/ExportSettings.h"
#include "state/SettingsStore.h"

#include <QObject>
#include <QString>
#include <optional>

namespace kf {

// Every export setting of the window, kept in the settings file. Lives on the GUI thread; every
// signal is emitted there, after the new value is stored, and only when the value changed.
class ExportSettingsModel : public QObject {
    Q_OBJECT
public:
    // An empty path is the user's settings file (SettingsStore::defaultFilePath).
    explicit ExportSettingsModel(const QString& settingsFile = {}, QObject* parent = nullptr);

    // The file the settings are kept in; the recent videos are kept there too.
    SettingsStore& store() { return store_; }
    // Why the settings cannot be read or kept, in words for the user; absent while all is well.
    const std::optional<QString>& problem() const { return store_.problem(); }

    // Every assignment is written to the settings file, also when the value is the same; nothing
    // is validated here (the limits apply when the file is read).
    const QString& outputFolder() const { return settings_.outputFolder; }
    void setOutputFolder(const QString& folder); // empty clears it
    ExtractionTab tab() const { return settings_.tab; }
    void setTab(ExtractionTab tab);
    IntervalUnit intervalUnit() const { return settings_.intervalUnit; }
    void setIntervalUnit(IntervalUnit unit);
    double intervalSeconds() const { return settings_.intervalSeconds; }
    void setIntervalSeconds(double seconds);
    std::int64_t intervalFrames() const { return settings_.intervalFrames; }
    void setIntervalFrames(std::int64_t frames);
    const OverlaySettings& overlay() const { return settings_.overlay; }
    void setOverlay(const OverlaySettings& overlay);
    const NumberingSettings& numbering() const { return settings_.numbering; }
    void setNumbering(const NumberingSettings& numbering);
    ExportFormat exportFormat() const { return settings_.exportFormat; }
    void setExportFormat(ExportFormat format);
    double exportQuality() const { return settings_.exportQuality; }
    void setExportQuality(double quality);
    bool exportLossless() const { return settings_.exportLossless; }
    void setExportLossless(bool lossless);
    double exportEffort() const { return settings_.exportEffort; }
    void setExportEffort(double effort);
    // 8 or 16 bits per sample of PNG files; other values are taken as 8.
    int exportBitDepth() const { return settings_.exportBitDepth; }
    void setExportBitDepth(int bits);

    // How the shots of one still per shot are found.
    const CutSettings& sceneCuts() const { return settings_.sceneCuts; }
    void setSceneCuts(const CutSettings& cuts);
    // "Sharpest nearby" and "Fast: nearest keyframes" (interval modes; turning one on turns the
    // other off, as each chooses the frames its own way) and "Skip near-duplicates" (interval and
    // scenes; a manual capture is always written).
    bool sharpestNearby() const { return settings_.sharpestNearby; }
    void setSharpestNearby(bool enabled);
    bool nearestKeyframes() const { return settings_.nearestKeyframes; }
    void setNearestKeyframes(bool enabled);
    bool skipSimilar() const { return settings_.skipSimilar; }
    void setSkipSimilar(bool enabled);

    // The part of the video an interval export covers, in seconds on the video's timeline; an
    // absent point is that end of the video. Kept in the settings file, like the interval, when
    // another video is loaded. The in and out keys of the player and the strip set them here.
    const InOutPoints& inOutPoints() const { return settings_.inOutPoints; }
    void setInOutPoints(const InOutPoints& points);
    void setInPoint(std::optional<double> seconds);
    void setOutPoint(std::optional<double> seconds);

    // A field of the interval holds text that is not what it takes (letters, a fraction of a
    // frame): what to type instead, in one line. Until the field holds a value again the
    // settings describe no export. Not kept in the settings file.
    const std::optional<QString>& intervalEntryRefusal() const { return intervalEntryRefusal_; }
    void setIntervalEntryRefusal(std::optional<QString> refusal);

Q_SIGNALS:
    void outputFolderChanged(const QString& outputFolder);
    void tabChanged(kf::ExtractionTab tab);
    void intervalUnitChanged(kf::IntervalUnit unit);
    void intervalSecondsChanged(double seconds);
    void intervalFramesChanged(std::int64_t frames);
    void overlayChanged(const kf::OverlaySettings& overlay);
    void numberingChanged(const kf::NumberingSettings& numbering);
    void exportFormatChanged(kf::ExportFormat format);
    void exportQualityChanged(double quality);
    void exportLosslessChanged(bool lossless);
    void exportEffortChanged(double effort);
    void exportBitDepthChanged(int bits);
    void sceneCutsChanged(const kf::CutSettings& cuts);
    void sharpestNearbyChanged(bool enabled);
    void nearestKeyframesChanged(bool enabled);
    void skipSimilarChanged(bool enabled);
    void intervalEntryRefusalChanged(const std::optional<QString>& refusal);
    void inOutPointsChanged(const kf::InOutPoints& points);
    // A save of the settings file failed after the start; problem() says the same.
    void problemAppeared(const QString& problem);

private:
    SettingsStore store_;
    ExportSettings settings_;
    std::optional<QString> intervalEntryRefusal_;
};

} // namespace kf
