#pragma once

#include "settings/widgets/OutputFolderSection.h"

#include <QWidget>

class QScrollArea;

namespace kf {

class ExportFooter;
class CapturedTimes;
class ExportControl;
class ExportSettingsModel;
class LoadedVideo;
class FormatSection;
class IntervalSection;
class ManualTimesSection;
class ModeSection;
class OptionsSection;
class ScenesSection;
class ShotFinder;

// The right half of the main window: the export settings in a scrolling column (mode; interval,
// manual times or scenes; output folder, format, options) above the export footer. Every control
// reads and writes the window's state; the pane keeps nothing but whether "Options…" is open.
class RightPaneView : public QWidget {
    Q_OBJECT
public:
    // `chooseFolder` answers "Change…"; the "Choose Output Folder" panel when empty.
    explicit RightPaneView(ExportSettingsModel& settings, const LoadedVideo& video,
                           CapturedTimes& captures, const ShotFinder& shots, ExportControl& control,
                           FolderChooser chooseFolder = {}, QWidget* parent = nullptr);

    ModeSection& modeSection() const { return *mode_; }
    IntervalSection& intervalSection() const { return *interval_; }
    ManualTimesSection& manualTimesSection() const { return *manualTimes_; }
    ScenesSection& scenesSection() const { return *scenes_; }
    OutputFolderSection& outputFolderSection() const { return *outputFolder_; }
    FormatSection& formatSection() const { return *format_; }
    OptionsSection& optionsSection() const { return *options_; }
    ExportFooter& footer() const { return *footer_; }
    QScrollArea& scrollArea() const { return *scroll_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTab();

    ExportSettingsModel& settings_;
    ModeSection* mode_;
    IntervalSection* interval_;
    ManualTimesSection* manualTimes_;
    ScenesSection* scenes_;
    OutputFolderSection* outputFolder_;
    FormatSection* format_;
    OptionsSection* options_;
    ExportFooter* footer_;
    QScrollArea* scroll_;
};

} // namespace kf
