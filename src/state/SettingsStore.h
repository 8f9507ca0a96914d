#pragma once

#include "state/ExportSettings.h"

#include <QString>
#include <memory>

class QSettings;

namespace kf {

// The export settings in the user's settings file, one key each. Reading never fails: a key
// that is missing, of the wrong type or out of range reads as its first-launch value. Every
// write goes to the file at once (Qt flushes it from the event loop and on destruction).
class SettingsStore {
public:
    // $XDG_CONFIG_HOME/kestrel-frames/settings.ini, or ~/.config/… when the variable is unset
    // or not an absolute path.
    static QString defaultFilePath();

    explicit SettingsStore(const QString& filePath = defaultFilePath());
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    ExportSettings load() const;

    // An empty path removes the key.
    void writeOutputFolder(const QString& path);
    void writeTab(ExtractionTab tab);
    void writeIntervalUnit(IntervalUnit unit);
    void writeIntervalSeconds(double seconds);
    void writeIntervalFrames(std::int64_t frames);
    // The overlay and numbering groups are always written whole.
    void writeOverlay(const OverlaySettings& overlay);
    void writeNumbering(const NumberingSettings& numbering);
    void writeExportFormat(ExportFormat format);
    void writeExportQuality(double quality);
    void writeExportLossless(bool lossless);
    void writeExportEffort(double effort);
    void writeExportBitDepth(int bits);

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace kf
