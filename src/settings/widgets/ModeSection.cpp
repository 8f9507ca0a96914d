/*
 * Shows the extraction tab as a three-way segmented control and keeps it and the settings' tab in
 * step both ways. Each segment carries its ExtractionTab as an int, so a selection converts
 * straight back to the tab.
 */
#include "settings/widgets/ModeSection.h"

#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"
#include "ui/ProSegmented.h"

#include <QVBoxLayout>

namespace kf {

ModeSection::ModeSection(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), mode_(new ProSegmented({{tr("Interval"), int(ExtractionTab::interval)},
                                               {tr("Manual"), int(ExtractionTab::manual)},
                                               {tr("Scenes"), int(ExtractionTab::scenes)}})) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(sectionHeader(tr("Mode")), 0, Qt::AlignLeft);
    column->addWidget(mode_, 0, Qt::AlignLeft);

    // The selection is set before either connection exists, so this first value is not written
    // back to the settings.
    mode_->setSelection(int(settings.tab()));
    connect(mode_, &ProSegmented::selectionChanged, &settings,
            [&settings](const QVariant& value) { settings.setTab(ExtractionTab(value.toInt())); });
    // A tab changed elsewhere moves the control to match.
    connect(&settings, &ExportSettingsModel::tabChanged, mode_,
            [this](ExtractionTab tab) { mode_->setSelection(int(tab)); });
}

} // namespace kf
