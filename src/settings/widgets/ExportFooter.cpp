/*
 * Shows the export state in a raised box: a count of the frames to export, or the shot analysis,
 * then the run's progress, the last status, why Export is unavailable, a folder no file manager
 * could show, and the Export, Cancel and Show buttons. The footer keeps no state of its own. Each
 * show method reads ExportControl, ExportSettingsModel, LoadedVideo and ShotFinder again and
 * rewrites its widgets, so the methods can run in any order and any number of times. The
 * constructor wires each model signal to the methods whose output depends on it, then calls every
 * one of them once to show the starting state.
 */
#include "settings/widgets/ExportFooter.h"

#include "settings/SettingsPaneTexts.h"
#include "state/CapturedTimes.h"
#include "state/ExportControl.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "state/ShotFinder.h"
#include "ui/AppPalette.h"
#include "ui/ElidedLabel.h"
#include "ui/PaneLabel.h"
#include "ui/ProButtonStyle.h"
#include "ui/SmallButton.h"
#include "ui/SymbolIcon.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

namespace {

// The bar's resolution: fine enough that every frame of a long run moves it.
constexpr int progressSteps = 10'000;

// The button is made without a parent; the layout it is added to later gives it the footer as its
// parent.
QPushButton* proButton(const QString& title) {
    auto* button = new QPushButton(title);
    ProButtonStyle::apply(*button, false);
    return button;
}

} // namespace

// Every child is made without a parent here and is reparented by the layouts below. Captures is
// not stored, because only its signal is needed.
ExportFooter::ExportFooter(ExportControl& control, const ExportSettingsModel& settings,
                           const LoadedVideo& video, const CapturedTimes& captures,
                           const ShotFinder& shots, QWidget* parent)
    : RaisedBox(0, parent), control_(control), settings_(settings), video_(video), shots_(shots),
      summary_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      progressBar_(new QProgressBar),
      progressLine_(new ElidedLabel(1, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      status_(new ElidedLabel(2, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      export_(proButton(tr("Export"))), cancel_(proButton(tr("Cancel"))),
      reveal_(proButton(tr("Show in File Manager"))),
      reason_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      unrevealedRow_(new QWidget),
      unrevealed_(new ElidedLabel(2, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      copyPath_(new SmallButton(tr("Copy Path"))) {
    reason_->setObjectName(QStringLiteral("exportUnavailableReason"));
    // The whole reason, however narrow the pane: a cut-off reason is no reason.
    reason_->setWordWrap(true);
    copyPath_->setToolTip(tr("Copy the folder's path to the clipboard"));
    // The folder is read again at click time, so a click after it was cleared copies nothing.
    connect(copyPath_, &QPushButton::clicked, this, [this] {
        if (control_.unrevealedFolder())
            QGuiApplication::clipboard()->setText(*control_.unrevealedFolder());
    });
    auto* unrevealedLayout = new QHBoxLayout(unrevealedRow_);
    unrevealedLayout->setContentsMargins(0, 0, 0, 0);
    unrevealedLayout->setSpacing(8);
    unrevealedLayout->addWidget(unrevealed_, 1);
    unrevealedLayout->addWidget(copyPath_, 0, Qt::AlignVCenter);

    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);

    // Both shortcuts belong to their buttons, so a disabled Export ignores Ctrl+Return, and Escape
    // cancels only while Cancel is shown, which is during a run.
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(export_, &QPushButton::clicked, &control, &ExportControl::startExport);
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancel_, &QPushButton::clicked, &control, &ExportControl::cancelExport);
    // The icon is tinted from the palette, so it is set here and set again on every palette
    // change.
    showRevealIcon();
    connect(reveal_, &QPushButton::clicked, &control, &ExportControl::showInFinder);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(export_);
    buttons->addWidget(cancel_);
    buttons->addWidget(reveal_);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget(summary_);
    column->addWidget(progressBar_);
    column->addWidget(progressLine_);
    column->addWidget(status_);
    column->addWidget(reason_);
    column->addWidget(unrevealedRow_);
    column->addLayout(buttons);

    // The summary depends on the video's metadata, the tab, the interval values, the manual times,
    // the refusal and the in/out points; a change to any of them recounts it.
    connect(&video, &LoadedVideo::metadataChanged, this, &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::tabChanged, this, &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::intervalUnitChanged, this, &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::intervalSecondsChanged, this,
            &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::intervalFramesChanged, this,
            &ExportFooter::showSummary);
    connect(&captures, &CapturedTimes::manualTimesChanged, this, &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::intervalEntryRefusalChanged, this,
            &ExportFooter::showSummary);
    connect(&settings, &ExportSettingsModel::inOutPointsChanged, this, &ExportFooter::showSummary);
    // A run's start or end changes all three areas: the summary hides during a run, the progress
    // shows, and Cancel replaces Reveal.
    connect(&control, &ExportControl::isRunningChanged, this, [this] {
        showSummary();
        showRun();
        showButtons();
    });
    connect(&control, &ExportControl::progressChanged, this, &ExportFooter::showRun);
    connect(&control, &ExportControl::statusMessageChanged, this, &ExportFooter::showRun);
    connect(&control, &ExportControl::canExportChanged, this, &ExportFooter::showButtons);
    connect(&control, &ExportControl::lastExportedURLsChanged, this, &ExportFooter::showButtons);
    // showRun compares the export's source with the loaded video, so a new video can turn the
    // progress line into a line that names the other video.
    connect(&video, &LoadedVideo::sourceURLChanged, this, [this] {
        showRun();
        showButtons();
    });
    connect(&control, &ExportControl::exportSourceURLChanged, this, &ExportFooter::showRun);
    // The reason depends on every setting that decides whether Export is possible.
    connect(&settings, &ExportSettingsModel::tabChanged, this, &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::intervalUnitChanged, this, &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::intervalSecondsChanged, this,
            &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::intervalFramesChanged, this,
            &ExportFooter::showButtons);
    connect(&captures, &CapturedTimes::manualTimesChanged, this, &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::outputFolderChanged, this, &ExportFooter::showButtons);
    connect(&video, &LoadedVideo::metadataChanged, this, &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::intervalEntryRefusalChanged, this,
            &ExportFooter::showButtons);
    connect(&settings, &ExportSettingsModel::inOutPointsChanged, this, &ExportFooter::showButtons);
    connect(&control, &ExportControl::unrevealedFolderChanged, this, &ExportFooter::showUnrevealed);
    // A shot analysis changes the scenes summary, and it may change whether Export is possible.
    connect(&shots, &ShotFinder::changed, this, [this] {
        showSummary();
        showButtons();
    });
    showSummary();
    showRun();
    showButtons();
    showUnrevealed();
}

// The base class handles the event first, so palette() already holds the new colours when the icon
// is tinted.
void ExportFooter::changeEvent(QEvent* event) {
    RaisedBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showRevealIcon();
}

// The scenes tab has its own summary; every other tab counts frames from the current mode.
void ExportFooter::showSummary() {
    if (settings_.tab() == ExtractionTab::scenes) {
        showShotsSummary();
        return;
    }
    // Settings that describe no export have no count; the reason line says what is missing.
    const std::optional<ExtractionMode> mode = control_.currentMode();
    // The summary is hidden without metadata or a mode, and during a run. Its text is only set
    // while shown, so stale text never appears.
    const bool shown = video_.metadata() && mode && !control_.isRunning();
    if (shown)
        summary_->setText(exportSummary(exportSummaryCount(*mode, *video_.metadata())));
    summary_->setVisible(shown);
}

// During measuring the line shows the progress: 0.43 gives "Finding shots… 43 %". After measuring
// it shows the shot count. Before any measurement it is hidden.
void ExportFooter::showShotsSummary() {
    const bool measuring = shots_.isMeasuring();
    const bool shown =
        video_.metadata() && !control_.isRunning() && (measuring || shots_.measured());
    if (shown)
        summary_->setText(measuring ? findingShotsLine(shots_.progress())
                                    : shotsSummary(shots_.shots().size()));
    summary_->setVisible(shown);
}

void ExportFooter::showRun() {
    const bool running = control_.isRunning();
    const std::optional<ExtractionPipeline::Progress>& progress = control_.progress();
    progressBar_->setVisible(running);
    // With progress, the bar uses 10,000 steps: a fraction of 0.25 sets 2,500. Before the first
    // frame, the range 0 to 0 turns the bar into Qt's busy indicator.
    if (running && progress) {
        progressBar_->setRange(0, progressSteps);
        progressBar_->setValue(int(control_.progressFraction() * progressSteps));
    } else if (running) {
        // No frame yet: a bar that only says something is happening.
        progressBar_->setRange(0, 0);
    }
    // An export of a video that is no longer the loaded one names its video.
    const bool otherVideo = running && !video_.sourceURL().isEmpty() &&
                            control_.exportSourceURL() != video_.sourceURL();
    // The line shows during a run once there is progress, or when the export is of another video.
    // An empty loaded source never counts as another video, so "Exporting name" appears without
    // numbers only for a different loaded video.
    progressLine_->setVisible(running && (progress || otherVideo));
    if (otherVideo)
        progressLine_->setText(otherVideoProgressLine(control_.exportSourceURL(), progress));
    else if (running && progress)
        progressLine_->setText(kf::progressLine(*progress));

    // The status text is always updated but is shown only between runs, and only when it is not
    // empty.
    status_->setText(control_.statusMessage());
    status_->setVisible(!running && !control_.statusMessage().isEmpty());
}

// Export's look and its enabled state both follow canExport. Reveal appears only between runs and
// only after an export wrote files.
void ExportFooter::showButtons() {
    const bool running = control_.isRunning();
    ProButtonStyle::setOn(*export_, control_.canExport());
    export_->setEnabled(control_.canExport());
    cancel_->setVisible(running);
    const QStringList& exported = control_.lastExportedURLs();
    reveal_->setVisible(!running && !exported.isEmpty());
    // The tooltip names the first exported file's folder, in native separators. It is left
    // unchanged when nothing was exported, because the button is hidden then.
    if (!exported.isEmpty())
        reveal_->setToolTip(
            tr("Reveal the exported frames in the file manager: %1")
                .arg(QDir::toNativeSeparators(QFileInfo(exported.first()).absolutePath())));
    // An empty optional hides the line; a reason, even an empty one, shows it.
    const std::optional<QString> reason = control_.exportUnavailableReason();
    reason_->setText(reason.value_or(QString()));
    reason_->setVisible(reason.has_value());
}

void ExportFooter::showUnrevealed() {
    const std::optional<QString>& folder = control_.unrevealedFolder();
    unrevealedRow_->setVisible(folder.has_value());
    // The text is only replaced when a folder exists; without one, the whole row, including Copy
    // Path, is hidden.
    if (folder)
        unrevealed_->setText(
            tr("No file manager could show %1").arg(QDir::toNativeSeparators(*folder)));
}

// The icon takes its colour from AppPalette::matching for the current palette, so it follows light
// and dark themes.
void ExportFooter::showRevealIcon() {
    reveal_->setIcon(
        symbolIcon(QStringLiteral("folder"), AppPalette::matching(palette()).textPrimary));
}

} // namespace kf
