#include "settings/widgets/OptionsSection.h"

#include "settings/widgets/FilenamePatternGroup.h"
#include "settings/widgets/TimestampOptions.h"
#include "state/ExportSettingsModel.h"
#include "ui/DisclosureButton.h"
#include "ui/PaneLabel.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace kf {

OptionsSection::OptionsSection(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), timestamp_(new QCheckBox(QStringLiteral("Burn timestamp into image"))),
      numbering_(new QCheckBox(QStringLiteral("Number filenames sequentially"))),
      disclosure_(new DisclosureButton(QStringLiteral("Options…"))), details_(new QWidget),
      timestampOptions_(new TimestampOptions(settings)),
      pattern_(new FilenamePatternGroup(settings)) {
    timestamp_->setChecked(settings.overlay().enabled);
    connect(timestamp_, &QCheckBox::toggled, &settings, [&settings](bool enabled) {
        OverlaySettings overlay = settings.overlay();
        overlay.enabled = enabled;
        settings.setOverlay(overlay);
    });
    connect(&settings, &ExportSettingsModel::overlayChanged, timestamp_,
            [this](const OverlaySettings& overlay) { timestamp_->setChecked(overlay.enabled); });

    numbering_->setChecked(settings.numbering().enabled);
    connect(numbering_, &QCheckBox::toggled, &settings, [&settings](bool enabled) {
        NumberingSettings numbering = settings.numbering();
        numbering.enabled = enabled;
        settings.setNumbering(numbering);
    });
    connect(
        &settings, &ExportSettingsModel::numberingChanged, numbering_,
        [this](const NumberingSettings& numbering) { numbering_->setChecked(numbering.enabled); });

    connect(disclosure_, &DisclosureButton::clicked, this, [this] { showExpanded(!isExpanded()); });

    auto* detailsColumn = new QVBoxLayout(details_);
    detailsColumn->setContentsMargins(0, 4, 0, 0);
    detailsColumn->setSpacing(10);
    detailsColumn->addWidget(timestampOptions_);
    detailsColumn->addWidget(pattern_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(QStringLiteral("Options")), 0, Qt::AlignLeft);
    column->addWidget(timestamp_, 0, Qt::AlignLeft);
    column->addWidget(numbering_, 0, Qt::AlignLeft);
    column->addWidget(disclosure_, 0, Qt::AlignLeft);
    column->addWidget(details_);

    showExpanded(false);
}

void OptionsSection::showExpanded(bool expanded) {
    disclosure_->setExpanded(expanded);
    details_->setVisible(expanded);
}

} // namespace kf
