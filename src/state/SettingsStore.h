#pragma once

#include "state/ExportSettings.h"
#include "state/RecentVideos.h"

#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSettings;

namespace kf {

// The export settings in the user's settings file, one key each. Reading never fails: a key
// that is missing, of the wrong type or out of range reads as its first-launch value.
//
// Every write holds at once for load(); the file follows once the writes pause for
// saveQuietMs (a slider being dragged writes on every step, and each save waits for the disk),
// and when the store goes. A save (saveSettingsChanges) replaces the old file with a complete
// new one, so a crash or a full disk while saving leaves the old file, and only keys this store
// changed go over what the file holds then, so another instance's changes to other keys survive. A
// path that is not a readable plain file (a folder, a pipe) is never opened: the settings then
// live for this session only. Whatever goes wrong is told by problem().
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

    static constexpr int saveQuietMs = 300;

    // Why the settings cannot be read or kept, in words for the user; absent while all is well.
    const std::optional<QString>& problem() const { return problem_; }
    // Called on the thread of the store when a new problem appears (a save that failed).
    void setProblemHandler(std::function<void(const QString&)> handler);

    // An empty path removes the key.
    void writeOutputFolder(const QString& path);
    void writeTab(ExtractionTab tab);
    void writeIntervalUnit(IntervalUnit unit);
    void writeIntervalSeconds(double seconds);
    void writeIntervalFrames(std::int64_t frames);
    // Written whole; an absent point removes its key.
    void writeInOutPoints(const InOutPoints& points);
    // The overlay and numbering groups are always written whole.
    void writeOverlay(const OverlaySettings& overlay);
    void writeNumbering(const NumberingSettings& numbering);
    void writeExportFormat(ExportFormat format);
    void writeExportQuality(double quality);
    void writeExportLossless(bool lossless);
    void writeExportEffort(double effort);
    void writeExportBitDepth(int bits);
    // Both values, always.
    void writeSceneCuts(const CutSettings& cuts);
    void writeSharpestNearby(bool enabled);
    void writeNearestKeyframes(bool enabled);
    void writeSkipSimilar(bool enabled);

    // The videos opened lately, with where each was left.
    RecentVideos loadRecentVideos() const;
    void writeRecentVideos(const RecentVideos& recent);

private:
    QVariant value(const QString& key) const;
    // Changes `key` unless it holds what this store last read or wrote there: a group written
    // whole must not put back keys that another instance has changed since.
    void write(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Saves what was changed once the writes pause; what fails to save is tried again with the
    // next save.
    void saveSoon();
    // Saves what was written and not saved yet, now.
    void flush();
    void report(const QString& problem);

    QString filePath_;
    // Absent when the path cannot be used; `sessionValues_` then holds the settings.
    std::unique_ptr<QSettings> settings_;
    std::map<QString, QVariant> sessionValues_;
    std::map<QString, QVariant> known_;
    std::map<QString, std::optional<QVariant>> unsaved_;
    std::optional<QString> problem_;
    std::function<void(const QString&)> problemHandler_;
    QTimer saveTimer_;
};

} // namespace kf
