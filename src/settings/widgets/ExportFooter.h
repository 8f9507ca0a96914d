#pragma once

#include "ui/RaisedBox.h"

class QProgressBar;
class QPushButton;

namespace kf {

class ElidedLabel;
class CapturedTimes;
class ExportControl;
class ExportSettingsModel;
class LoadedVideo;
class PaneLabel;
class ShotFinder;

// The pane's fixed bottom: what an export would produce, the running export's progress or the
// last status line, and Export, Cancel and "Show in File Manager".
class ExportFooter : public RaisedBox {
    Q_OBJECT
public:
    explicit ExportFooter(ExportControl& control, const ExportSettingsModel& settings,
                          const LoadedVideo& video, const CapturedTimes& captures,
                          const ShotFinder& shots, QWidget* parent = nullptr);

    PaneLabel& summary() const { return *summary_; }
    QProgressBar& progressBar() const { return *progressBar_; }
    ElidedLabel& progressLine() const { return *progressLine_; }
    ElidedLabel& status() const { return *status_; }
    QPushButton& exportButton() const { return *export_; }
    QPushButton& cancelButton() const { return *cancel_; }
    QPushButton& showInFileManagerButton() const { return *reveal_; }
    // Why Export is unavailable, while it is.
    PaneLabel& unavailableReason() const { return *reason_; }
    // Shown when nothing on the desktop could show the exported files.
    ElidedLabel& unrevealedNotice() const { return *unrevealed_; }
    QPushButton& copyFolderPathButton() const { return *copyPath_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showSummary();
    // In place of the count while the shots are being found: how far it got.
    void showShotsSummary();
    void showRun();
    void showButtons();
    void showRevealIcon();
    void showUnrevealed();

    ExportControl& control_;
    const ExportSettingsModel& settings_;
    const LoadedVideo& video_;
    const ShotFinder& shots_;
    PaneLabel* summary_;
    QProgressBar* progressBar_;
    ElidedLabel* progressLine_;
    ElidedLabel* status_;
    QPushButton* export_;
    QPushButton* cancel_;
    QPushButton* reveal_;
    PaneLabel* reason_;
    QWidget* unrevealedRow_;
    ElidedLabel* unrevealed_;
    QPushButton* copyPath_;
};

} // namespace kf
