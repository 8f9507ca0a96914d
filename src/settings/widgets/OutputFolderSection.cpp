#include "settings/widgets/OutputFolderSection.h"

#include "state/ExtractionViewModel.h"
#include "ui/ElidedLabel.h"
#include "ui/ProButtonStyle.h"
#include "ui/VideoOpenPanel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

OutputFolderSection::OutputFolderSection(ExtractionViewModel& vm, FolderChooser chooseFolder,
                                         QWidget* parent)
    : QWidget(parent), vm_(vm),
      path_(new ElidedLabel(1, PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      change_(new QPushButton(QStringLiteral("Change…"))) {
    ProButtonStyle::apply(*change_, false);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(path_, 1, Qt::AlignVCenter);
    row->addWidget(change_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(sectionHeader(QStringLiteral("Output folder")), 0, Qt::AlignLeft);
    column->addLayout(row);

    if (!chooseFolder)
        chooseFolder = [this](QWidget* parent) {
            return chooseOutputFolder(parent, vm_.settings().outputFolder(), vm_.lastVideoPath());
        };
    connect(change_, &QPushButton::clicked, this, [this, chooseFolder] {
        if (const std::optional<QString> folder = chooseFolder(window()))
            vm_.settings().setOutputFolder(*folder);
    });
    connect(&vm.settings(), &ExportSettingsModel::outputFolderChanged, this,
            &OutputFolderSection::showFolder);
    showFolder();
}

void OutputFolderSection::showFolder() {
    const QString& folder = vm_.settings().outputFolder();
    const bool chosen = !folder.isEmpty();
    path_->setText(chosen ? QDir::toNativeSeparators(folder) : QStringLiteral("no folder chosen"));
    path_->setToolTip(chosen ? QDir::toNativeSeparators(folder) : QString());
    path_->setTone(chosen ? PaneLabel::Tone::primary : PaneLabel::Tone::secondary);
}

} // namespace kf
