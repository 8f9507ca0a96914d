/*
 * Shows the chosen output folder in an elided label beside a Change… button, and stores a new
 * folder in the export settings when the chooser returns one. The label is redrawn once at
 * construction and on each outputFolderChanged.
 */
#include "settings/widgets/OutputFolderSection.h"

#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "ui/ElidedLabel.h"
#include "ui/ProButtonStyle.h"
#include "ui/VideoOpenPanel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

OutputFolderSection::OutputFolderSection(ExportSettingsModel& settings, const LoadedVideo& video,
                                         FolderChooser chooseFolder, QWidget* parent)
    : QWidget(parent), settings_(settings), video_(video),
      path_(new ElidedLabel(1, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      change_(new QPushButton(tr("Change…"))) {
    ProButtonStyle::apply(*change_, false);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(path_, 1, Qt::AlignVCenter);
    row->addWidget(change_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(sectionHeader(tr("Output folder")), 0, Qt::AlignLeft);
    column->addLayout(row);

    // An empty chooser is replaced by one that opens chooseOutputFolder, starting from the current
    // output folder and the last video path.
    if (!chooseFolder)
        chooseFolder = [this](QWidget* parent) {
            return chooseOutputFolder(parent, settings_.outputFolder(), video_.lastVideoPath());
        };
    connect(change_, &QPushButton::clicked, this, [this, chooseFolder] {
        // A chooser that returns no value, as when cancelled, leaves the setting unchanged; the
        // top-level window is passed as the dialog's parent.
        if (const std::optional<QString> folder = chooseFolder(window()))
            settings_.setOutputFolder(*folder);
    });
    connect(&settings, &ExportSettingsModel::outputFolderChanged, this,
            &OutputFolderSection::showFolder);
    showFolder();
}

void OutputFolderSection::showFolder() {
    const QString& folder = settings_.outputFolder();
    // An empty folder counts as none chosen: placeholder text, no tooltip and the secondary tone;
    // otherwise the native path, repeated in the tooltip since the label may be elided.
    const bool chosen = !folder.isEmpty();
    path_->setText(chosen ? QDir::toNativeSeparators(folder) : tr("no folder chosen"));
    path_->setToolTip(chosen ? QDir::toNativeSeparators(folder) : QString());
    path_->setTone(chosen ? PaneLabel::Tone::primary : PaneLabel::Tone::secondary);
}

} // namespace kf
