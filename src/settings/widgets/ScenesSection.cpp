/*
 * Edits the scene-cut settings: a slider for sensitivity from 0 % to 100 % in 5 % steps and a
 * field for the shortest shot in seconds. Each control copies the current cut settings, changes
 * its own field and stores the whole struct, so the other field is kept. Each sceneCutsChanged
 * redraws both controls with their signals blocked.
 */
#include "settings/widgets/ScenesSection.h"

#include "settings/SettingsPaneTexts.h"
#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

constexpr int stepPercent = 5;
// 100 / 5 = 20, so the slider has 21 positions, 0 to 20.
constexpr int lastPosition = 100 / stepPercent;

PaneLabel* rowTitle(const QString& text) {
    return new PaneLabel(text, PaneLabel::Style::callout, PaneLabel::Tone::secondary);
}

} // namespace

ScenesSection::ScenesSection(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), sensitivity_(new QSlider(Qt::Horizontal)),
      sensitivityValue_(
          new PaneLabel(QString(), PaneLabel::Style::callout, PaneLabel::Tone::secondary)),
      shortestShot_(new QDoubleSpinBox) {
    sensitivity_->setRange(0, lastPosition);
    sensitivity_->setSingleStep(1);
    // A page step of 2 positions is 10 %.
    sensitivity_->setPageStep(2);
    sensitivity_->setToolTip(
        tr("Higher finds more cuts, among them softer ones; lower finds only the "
           "plainest. Motion, pans and flashes within a shot never count."));
    sensitivityValue_->setFixedWidth(40);
    sensitivityValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Zero is allowed; the upper bound comes from the cut settings.
    shortestShot_->setRange(0, CutSettings::kLongestMinimumShotSeconds);
    // Half-second steps, shown with one decimal.
    shortestShot_->setSingleStep(0.5);
    shortestShot_->setDecimals(1);
    shortestShot_->setSuffix(QStringLiteral(" s"));
    shortestShot_->setToolTip(
        tr("No shot is shorter: a flicker of changes makes one cut at most."));

    auto* sensitivityRow = new QHBoxLayout;
    sensitivityRow->setSpacing(8);
    sensitivityRow->addWidget(rowTitle(tr("Sensitivity")), 0, Qt::AlignVCenter);
    sensitivityRow->addWidget(sensitivity_, 1, Qt::AlignVCenter);
    sensitivityRow->addWidget(sensitivityValue_, 0, Qt::AlignVCenter);

    auto* shortestRow = new QHBoxLayout;
    shortestRow->setSpacing(8);
    shortestRow->addWidget(rowTitle(tr("Shortest shot")), 0, Qt::AlignVCenter);
    shortestRow->addWidget(shortestShot_, 0, Qt::AlignVCenter);
    shortestRow->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(tr("Scenes")), 0, Qt::AlignLeft);
    column->addLayout(sensitivityRow);
    column->addLayout(shortestRow);
    column->addWidget(new PaneLabel(tr("One still per shot, from early in the shot."),
                                    PaneLabel::Style::caption, PaneLabel::Tone::secondary));

    connect(sensitivity_, &QSlider::valueChanged, this, [this](int position) {
        CutSettings cuts = settings_.sceneCuts();
        // The position becomes a sensitivity, e.g. position 10 stores 0.5.
        cuts.sensitivity = sensitivityAt(position);
        settings_.setSceneCuts(cuts);
    });
    connect(shortestShot_, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
        CutSettings cuts = settings_.sceneCuts();
        cuts.minimumShotSeconds = seconds;
        settings_.setSceneCuts(cuts);
    });
    connect(&settings, &ExportSettingsModel::sceneCutsChanged, this, &ScenesSection::showCuts);
    showCuts();
}

int ScenesSection::positionOf(double sensitivity) {
    // A non-finite sensitivity shows at the middle position, 10, i.e. 50 %.
    if (!std::isfinite(sensitivity))
        return lastPosition / 2;
    // 0.37 gives 7.4, rounded to 7 (35 %); negative values clamp to 0 and values above 1 to 20.
    return int(std::clamp(std::round(sensitivity * 100 / stepPercent), 0.0, double(lastPosition)));
}

double ScenesSection::sensitivityAt(int position) {
    // Whole percentages divided once, so that 50 % is stored as the double nearest 0.5.
    return (stepPercent * std::clamp(position, 0, lastPosition)) / 100.0;
}

void ScenesSection::showCuts() {
    const CutSettings& cuts = settings_.sceneCuts();
    // The text is made from the stored sensitivity, not from the rounded slider position.
    sensitivityValue_->setText(wholePercent(cuts.sensitivity));
    // Showing a stored value never stores it back.
    const QSignalBlocker quietSlider(sensitivity_);
    sensitivity_->setValue(positionOf(cuts.sensitivity));
    // The field rounds to its one decimal, so without this blocker a stored value with more
    // decimals would be written back rounded.
    const QSignalBlocker quietField(shortestShot_);
    shortestShot_->setValue(cuts.minimumShotSeconds);
}

} // namespace kf
