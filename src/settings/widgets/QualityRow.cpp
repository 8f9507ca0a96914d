/*
 * One slider edits either the export quality or the export effort, depending on the format and the
 * lossless flag, mapping positions 0 to 18 onto 0.10 to 1.00. Every change of format, lossless,
 * quality or effort redraws the title, the value text and the slider; moving the slider stores
 * into whichever meaning showsEffort picks at that moment.
 */
#include "settings/widgets/QualityRow.h"

#include "settings/SettingsPaneTexts.h"
#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

constexpr int lowestPercent = 10;
constexpr int stepPercent = 5;
// (100 - 10) / 5 = 18, so the slider has 19 positions, 0 to 18.
constexpr int lastPosition = (100 - lowestPercent) / stepPercent;

} // namespace

QualityRow::QualityRow(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), settings_(settings),
      title_(new PaneLabel(QString(), PaneLabel::Style::callout, PaneLabel::Tone::secondary)),
      slider_(new QSlider(Qt::Horizontal)),
      value_(new PaneLabel(QString(), PaneLabel::Style::callout, PaneLabel::Tone::secondary)) {
    slider_->setRange(0, lastPosition);
    slider_->setSingleStep(1);
    // A page step of 2 positions is 10 %.
    slider_->setPageStep(2);
    value_->setFixedWidth(40);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    row->addWidget(value_, 0, Qt::AlignVCenter);

    connect(slider_, &QSlider::valueChanged, this, &QualityRow::store);
    connect(&settings, &ExportSettingsModel::exportFormatChanged, this, &QualityRow::showValue);
    connect(&settings, &ExportSettingsModel::exportLosslessChanged, this, &QualityRow::showValue);
    connect(&settings, &ExportSettingsModel::exportQualityChanged, this, &QualityRow::showValue);
    connect(&settings, &ExportSettingsModel::exportEffortChanged, this, &QualityRow::showValue);
    showValue();
}

bool QualityRow::showsEffort() const {
    return tunedByEffort(settings_.exportFormat(), settings_.exportLossless());
}

int QualityRow::positionOf(double value) {
    // A non-finite stored value shows at the top position.
    if (!std::isfinite(value))
        return lastPosition;
    // For 0.85: (85 - 10) / 5 = 15; 0.87 gives 15.4, rounded to 15; below 0.10 clamps to 0 and
    // above 1.00 to 18.
    const double position = std::round((value * 100 - lowestPercent) / stepPercent);
    return int(std::clamp(position, 0.0, double(lastPosition)));
}

double QualityRow::valueAt(int position) {
    // Whole percentages divided once, so that 85 % is stored as the double nearest 0.85.
    return (lowestPercent + stepPercent * std::clamp(position, 0, lastPosition)) / 100.0;
}

void QualityRow::showValue() {
    const bool effort = showsEffort();
    const double value = effort ? settings_.exportEffort() : settings_.exportQuality();
    title_->setText(effort ? tr("Effort") : tr("Quality"));
    // The text is made from the stored value, not from the rounded slider position.
    value_->setText(wholePercent(value));
    // Showing a stored value never stores it back.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(positionOf(value));
}

void QualityRow::store(int position) {
    // The meaning is checked again on each move, so the slider writes to whichever setting it is
    // showing now.
    if (showsEffort())
        settings_.setExportEffort(valueAt(position));
    else
        settings_.setExportQuality(valueAt(position));
}

} // namespace kf
