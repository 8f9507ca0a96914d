/*
 * Binds five checkboxes to the export settings in both directions: a toggle writes the model, and
 * the model's change signal sets the box back. The timestamp and numbering switches edit only the
 * enabled flag of a copy of their settings struct and store the whole struct. The tab decides
 * which of the sharpest, keyframe and skip-similar boxes can be used, and their tooltips say why.
 * Under a disclosure button, collapsed at first, sit the timestamp options and the file-name
 * pattern group, both built on the same settings.
 */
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
    : QWidget(parent), timestamp_(new QCheckBox(tr("Burn timestamp into image"))),
      numbering_(new QCheckBox(tr("Number filenames sequentially"))),
      sharpest_(new QCheckBox(tr("Sharpest nearby"))),
      keyframes_(new QCheckBox(tr("Fast: nearest keyframes"))),
      skipSimilar_(new QCheckBox(tr("Skip near-duplicates"))),
      disclosure_(new DisclosureButton(tr("Options…"))), details_(new QWidget),
      timestampOptions_(new TimestampOptions(settings)),
      pattern_(new FilenamePatternGroup(settings)) {
    // Each box gets its stored state before its toggled signal is connected, so the initial
    // setChecked stores nothing.
    timestamp_->setChecked(settings.overlay().enabled);
    connect(timestamp_, &QCheckBox::toggled, &settings, [&settings](bool enabled) {
        // The whole overlay is copied and only its enabled flag changed, so position, style and
        // font size stay as stored.
        OverlaySettings overlay = settings.overlay();
        overlay.enabled = enabled;
        settings.setOverlay(overlay);
    });
    // Setting a box to the state it already has emits no toggled, so a change made by the user
    // ends here rather than looping.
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

    sharpest_->setChecked(settings.sharpestNearby());
    // Plain boolean settings connect straight to the model's setters and change signals.
    connect(sharpest_, &QCheckBox::toggled, &settings, &ExportSettingsModel::setSharpestNearby);
    connect(&settings, &ExportSettingsModel::sharpestNearbyChanged, sharpest_,
            &QCheckBox::setChecked);
    keyframes_->setChecked(settings.nearestKeyframes());
    connect(keyframes_, &QCheckBox::toggled, &settings, &ExportSettingsModel::setNearestKeyframes);
    connect(&settings, &ExportSettingsModel::nearestKeyframesChanged, keyframes_,
            &QCheckBox::setChecked);
    skipSimilar_->setChecked(settings.skipSimilar());
    connect(skipSimilar_, &QCheckBox::toggled, &settings, &ExportSettingsModel::setSkipSimilar);
    connect(&settings, &ExportSettingsModel::skipSimilarChanged, skipSimilar_,
            &QCheckBox::setChecked);
    // Availability follows every tab change, starting from the current tab.
    connect(&settings, &ExportSettingsModel::tabChanged, this, &OptionsSection::showAvailability);
    showAvailability(settings.tab());

    // Each click flips the details between shown and hidden.
    connect(disclosure_, &DisclosureButton::clicked, this, [this] { showExpanded(!isExpanded()); });

    auto* detailsColumn = new QVBoxLayout(details_);
    detailsColumn->setContentsMargins(0, 4, 0, 0);
    detailsColumn->setSpacing(10);
    detailsColumn->addWidget(timestampOptions_);
    detailsColumn->addWidget(pattern_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(tr("Options")), 0, Qt::AlignLeft);
    column->addWidget(timestamp_, 0, Qt::AlignLeft);
    column->addWidget(numbering_, 0, Qt::AlignLeft);
    column->addWidget(sharpest_, 0, Qt::AlignLeft);
    column->addWidget(keyframes_, 0, Qt::AlignLeft);
    column->addWidget(skipSimilar_, 0, Qt::AlignLeft);
    column->addWidget(disclosure_, 0, Qt::AlignLeft);
    column->addWidget(details_);

    // Collapsed after the layout is complete, so details_ is already in place when it is hidden.
    showExpanded(false);
}

// Sharpest nearby and nearest keyframes are enabled only for Interval; skip near-duplicates for
// every tab but Manual. Each tooltip switches with the enabled state, saying what the option does
// or why it is off.
void OptionsSection::showAvailability(ExtractionTab tab) {
    sharpest_->setEnabled(tab == ExtractionTab::interval);
    sharpest_->setToolTip(
        tab == ExtractionTab::interval
            ? tr("Each still is the sharpest frame within half a second of its "
                 "time, so that motion blur is avoided.")
            : tr("For Interval only: a captured frame is kept as it is, and Scenes "
                 "already take the sharpest frame early in each shot."));
    keyframes_->setEnabled(tab == ExtractionTab::interval);
    keyframes_->setToolTip(tab == ExtractionTab::interval
                               ? tr("Each still is the keyframe nearest to its time, within half "
                                    "the interval, named with the keyframe's own time: much "
                                    "faster on long videos. Where no keyframe lies that near, "
                                    "the exact frame is taken.")
                               : tr("For Interval only: captured frames and shots are taken "
                                    "exactly."));
    skipSimilar_->setEnabled(tab != ExtractionTab::manual);
    skipSimilar_->setToolTip(
        tab != ExtractionTab::manual
            ? tr("A still that looks nearly the same as the last one written is "
                 "left out.")
            : tr("For Interval and Scenes only: every captured frame is written."));
}

// The button's look and the details' visibility are set together, so the button agrees with
// isExpanded, which reads details_.
void OptionsSection::showExpanded(bool expanded) {
    disclosure_->setExpanded(expanded);
    details_->setVisible(expanded);
}

} // namespace kf
