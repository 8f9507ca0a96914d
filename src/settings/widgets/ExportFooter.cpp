#include "settings/widgets/ExportFooter.h"

#include "settings/SettingsPaneTexts.h"
#include "state/ExtractionViewModel.h"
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

QPushButton* proButton(const QString& title) {
    auto* button = new QPushButton(title);
    ProButtonStyle::apply(*button, false);
    return button;
}

} // namespace

ExportFooter::ExportFooter(ExtractionViewModel& vm, QWidget* parent)
    : RaisedBox(0, parent), vm_(vm),
      summary_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      progressBar_(new QProgressBar),
      progressLine_(new ElidedLabel(1, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      status_(new ElidedLabel(2, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      export_(proButton(QStringLiteral("Export"))), cancel_(proButton(QStringLiteral("Cancel"))),
      reveal_(proButton(QStringLiteral("Show in File Manager"))),
      reason_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      unrevealedRow_(new QWidget),
      unrevealed_(new ElidedLabel(2, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      copyPath_(new SmallButton(QStringLiteral("Copy Path"))) {
    reason_->setObjectName(QStringLiteral("exportUnavailableReason"));
    // The whole reason, however narrow the pane: a cut-off reason is no reason.
    reason_->setWordWrap(true);
    copyPath_->setToolTip(QStringLiteral("Copy the folder's path to the clipboard"));
    connect(copyPath_, &QPushButton::clicked, this, [this] {
        if (vm_.unrevealedFolder())
            QGuiApplication::clipboard()->setText(*vm_.unrevealedFolder());
    });
    auto* unrevealedLayout = new QHBoxLayout(unrevealedRow_);
    unrevealedLayout->setContentsMargins(0, 0, 0, 0);
    unrevealedLayout->setSpacing(8);
    unrevealedLayout->addWidget(unrevealed_, 1);
    unrevealedLayout->addWidget(copyPath_, 0, Qt::AlignVCenter);

    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);

    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(export_, &QPushButton::clicked, &vm, &ExtractionViewModel::startExport);
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancel_, &QPushButton::clicked, &vm, &ExtractionViewModel::cancelExport);
    showRevealIcon();
    connect(reveal_, &QPushButton::clicked, &vm, &ExtractionViewModel::showInFinder);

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

    connect(&vm, &ExtractionViewModel::metadataChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::tabChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::intervalUnitChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::intervalSecondsChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::intervalFramesChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::manualTimesChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::intervalEntryRefusalChanged, this,
            &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::inOutPointsChanged, this, &ExportFooter::showSummary);
    connect(&vm, &ExtractionViewModel::isRunningChanged, this, [this] {
        showSummary();
        showRun();
        showButtons();
    });
    connect(&vm, &ExtractionViewModel::progressChanged, this, &ExportFooter::showRun);
    connect(&vm, &ExtractionViewModel::statusMessageChanged, this, &ExportFooter::showRun);
    connect(&vm, &ExtractionViewModel::canExportChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::lastExportedURLsChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::sourceURLChanged, this, [this] {
        showRun();
        showButtons();
    });
    connect(&vm, &ExtractionViewModel::exportSourceURLChanged, this, &ExportFooter::showRun);
    // The reason depends on every setting that decides whether Export is possible.
    connect(&vm, &ExtractionViewModel::tabChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::intervalUnitChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::intervalSecondsChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::intervalFramesChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::manualTimesChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::outputFolderChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::metadataChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::intervalEntryRefusalChanged, this,
            &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::inOutPointsChanged, this, &ExportFooter::showButtons);
    connect(&vm, &ExtractionViewModel::unrevealedFolderChanged, this,
            &ExportFooter::showUnrevealed);
    connect(&vm.shotFinder(), &ShotFinder::changed, this, [this] {
        showSummary();
        showButtons();
    });
    showSummary();
    showRun();
    showButtons();
    showUnrevealed();
}

void ExportFooter::changeEvent(QEvent* event) {
    RaisedBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showRevealIcon();
}

void ExportFooter::showSummary() {
    if (vm_.tab() == ExtractionTab::scenes) {
        showShotsSummary();
        return;
    }
    // Settings that describe no export have no count; the reason line says what is missing.
    const std::optional<ExtractionMode> mode = vm_.currentMode();
    const bool shown = vm_.metadata() && mode && !vm_.isRunning();
    if (shown)
        summary_->setText(exportSummary(exportSummaryCount(*mode, *vm_.metadata())));
    summary_->setVisible(shown);
}

void ExportFooter::showShotsSummary() {
    const ShotFinder& finder = vm_.shotFinder();
    const bool measuring = finder.isMeasuring();
    const bool shown = vm_.metadata() && !vm_.isRunning() && (measuring || finder.measured());
    if (shown)
        summary_->setText(measuring ? findingShotsLine(finder.progress())
                                    : shotsSummary(finder.shots().size()));
    summary_->setVisible(shown);
}

void ExportFooter::showRun() {
    const bool running = vm_.isRunning();
    const std::optional<ExtractionPipeline::Progress>& progress = vm_.progress();
    progressBar_->setVisible(running);
    if (running && progress) {
        progressBar_->setRange(0, progressSteps);
        progressBar_->setValue(int(vm_.progressFraction() * progressSteps));
    } else if (running) {
        // No frame yet: a bar that only says something is happening.
        progressBar_->setRange(0, 0);
    }
    // An export of a video that is no longer the loaded one names its video.
    const bool otherVideo =
        running && !vm_.sourceURL().isEmpty() && vm_.exportSourceURL() != vm_.sourceURL();
    progressLine_->setVisible(running && (progress || otherVideo));
    if (otherVideo)
        progressLine_->setText(otherVideoProgressLine(vm_.exportSourceURL(), progress));
    else if (running && progress)
        progressLine_->setText(kf::progressLine(*progress));

    status_->setText(vm_.statusMessage());
    status_->setVisible(!running && !vm_.statusMessage().isEmpty());
}

void ExportFooter::showButtons() {
    const bool running = vm_.isRunning();
    ProButtonStyle::setOn(*export_, vm_.canExport());
    export_->setEnabled(vm_.canExport());
    cancel_->setVisible(running);
    const QStringList& exported = vm_.lastExportedURLs();
    reveal_->setVisible(!running && !exported.isEmpty());
    if (!exported.isEmpty())
        reveal_->setToolTip(QStringLiteral("Reveal the exported frames in the file manager: ") +
                            QDir::toNativeSeparators(QFileInfo(exported.first()).absolutePath()));
    const std::optional<QString> reason = vm_.exportUnavailableReason();
    reason_->setText(reason.value_or(QString()));
    reason_->setVisible(reason.has_value());
}

void ExportFooter::showUnrevealed() {
    const std::optional<QString>& folder = vm_.unrevealedFolder();
    unrevealedRow_->setVisible(folder.has_value());
    if (folder)
        unrevealed_->setText(QStringLiteral("No file manager could show ") +
                             QDir::toNativeSeparators(*folder));
}

void ExportFooter::showRevealIcon() {
    reveal_->setIcon(
        symbolIcon(QStringLiteral("folder"), AppPalette::matching(palette()).textPrimary));
}

} // namespace kf
