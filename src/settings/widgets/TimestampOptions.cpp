/*
 * Edits the timestamp's corner, font size and label style; each control copies the stored overlay
 * settings, changes its one field and stores the whole struct. On each overlayChanged all three
 * controls are set from the stored overlay and enabled only while the overlay is enabled. The
 * font-size slider's positions 100 to 800 divided by 10,000 give the stored font size, 0.01 to
 * 0.08 of the image height.
 */
#include "settings/widgets/TimestampOptions.h"

#include "settings/SettingsPaneTexts.h"
#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"
#include "ui/ProSegmented.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// Slider positions are hundredths of a percent of the image height, fine enough to be continuous;
// the font size runs from 1 % to 8 %.
constexpr int positionsPerUnit = 10'000;
// 100 / 10,000 = 0.01 and 800 / 10,000 = 0.08.
constexpr int smallestFontSize = 100;
constexpr int largestFontSize = 800;

// Adds an empty column with 4-pixel spacing to the parent layout and returns it for filling.
QVBoxLayout* group(QVBoxLayout* parent) {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    parent->addLayout(column);
    return column;
}

PaneLabel* caption(const QString& text) {
    return new PaneLabel(text, PaneLabel::Style::caption, PaneLabel::Tone::secondary);
}

} // namespace

TimestampOptions::TimestampOptions(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), settings_(settings),
      position_(new ProSegmented({{QStringLiteral("\u2196"), int(OverlayPosition::topLeft)},
                                  {QStringLiteral("\u2197"), int(OverlayPosition::topRight)},
                                  {QStringLiteral("\u2199"), int(OverlayPosition::bottomLeft)},
                                  {QStringLiteral("\u2198"), int(OverlayPosition::bottomRight)}})),
      fontSize_(new QSlider(Qt::Horizontal)),
      fontSizeValue_(
          new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      style_(new ProSegmented({{tr("Outline"), int(OverlayStyle::outline)},
                               {tr("Backdrop"), int(OverlayStyle::backdrop)}})) {
    fontSize_->setRange(smallestFontSize, largestFontSize);
    // A single step of 5 positions is 0.05 % of the height; a page step of 50 is 0.5 %.
    fontSize_->setSingleStep(5);
    fontSize_->setPageStep(50);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    QVBoxLayout* position = group(column);
    position->addWidget(caption(tr("Timestamp position")), 0, Qt::AlignLeft);
    position->addWidget(position_, 0, Qt::AlignLeft);

    QVBoxLayout* fontSize = group(column);
    auto* fontSizeTitle = new QHBoxLayout;
    fontSizeTitle->addWidget(caption(tr("Font size")));
    fontSizeTitle->addStretch();
    fontSizeTitle->addWidget(fontSizeValue_);
    fontSize->addLayout(fontSizeTitle);
    fontSize->addWidget(fontSize_);

    QVBoxLayout* style = group(column);
    style->addWidget(caption(tr("Label style")), 0, Qt::AlignLeft);
    style->addWidget(style_, 0, Qt::AlignLeft);

    connect(position_, &ProSegmented::selectionChanged, this, &TimestampOptions::storePosition);
    connect(fontSize_, &QSlider::valueChanged, this, &TimestampOptions::storeFontSize);
    connect(style_, &ProSegmented::selectionChanged, this, &TimestampOptions::storeStyle);
    connect(&settings, &ExportSettingsModel::overlayChanged, this, &TimestampOptions::showOverlay);
    showOverlay();
}

void TimestampOptions::showOverlay() {
    const OverlaySettings& overlay = settings_.overlay();
    position_->setSelection(int(overlay.position));
    // While the timestamp is off the controls stay visible but disabled, and their stored values
    // are kept.
    position_->setEnabled(overlay.enabled);
    fontSizeValue_->setText(fontSizeText(overlay.fontPercent));
    fontSize_->setEnabled(overlay.enabled);
    style_->setSelection(int(overlay.style));
    style_->setEnabled(overlay.enabled);
    // A stored 0.035 gives position 350; values outside 1 % to 8 % clamp, and a non-finite one
    // shows as the largest size.
    const double position = std::round(overlay.fontPercent * positionsPerUnit);
    // Showing a stored value never stores it back.
    const QSignalBlocker quiet(fontSize_);
    fontSize_->setValue(std::isfinite(position) ? int(std::clamp(position, double(smallestFontSize),
                                                                 double(largestFontSize)))
                                                : largestFontSize);
}

void TimestampOptions::storePosition(const QVariant& value) {
    OverlaySettings overlay = settings_.overlay();
    // The selection carries the OverlayPosition as an int, so it converts straight back.
    overlay.position = OverlayPosition(value.toInt());
    settings_.setOverlay(overlay);
}

void TimestampOptions::storeFontSize(int position) {
    OverlaySettings overlay = settings_.overlay();
    // Position 350 stores 0.035; the slider's range keeps the value between 0.01 and 0.08.
    overlay.fontPercent = double(position) / positionsPerUnit;
    settings_.setOverlay(overlay);
}

void TimestampOptions::storeStyle(const QVariant& value) {
    OverlaySettings overlay = settings_.overlay();
    overlay.style = OverlayStyle(value.toInt());
    settings_.setOverlay(overlay);
}

} // namespace kf
