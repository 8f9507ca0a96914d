/*
 * Lets the user choose the export image format and its options, each bound to ExportSettingsModel.
 * The format chips write the format, and the 16-bit and Lossless boxes write the model and also
 * follow its change signals back. showFormat runs on every format change and once at construction.
 * It tints the chosen chip and shows only the options that format takes.
 */
#include "settings/widgets/FormatSection.h"

#include "settings/widgets/QualityRow.h"
#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"
#include "ui/SmallButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kf {

FormatSection::FormatSection(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), lossless_(new QCheckBox(tr("Lossless"))),
      sixteenBit_(new QCheckBox(QStringLiteral("16-bit"))), quality_(new QualityRow(settings)) {
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    // chips_ is filled in allExportFormats order; showFormat relies on chip i standing for format
    // i.
    for (ExportFormat format : allExportFormats) {
        auto* chip = new SmallButton(displayName(format));
        connect(chip, &QPushButton::clicked, &settings,
                [&settings, format] { settings.setExportFormat(format); });
        chipRow->addWidget(chip, 0, Qt::AlignVCenter);
        chips_ << chip;
    }
    chipRow->addStretch();

    lossless_->setToolTip(
        tr("Lossless WebP — visually identical to the source (within ~2%), typically ~55% smaller "
           "than PNG. The Quality slider becomes encoding effort: higher = smaller file, slower "
           "encode."));
    QFont small = lossless_->font();
    small.setPixelSize(11);
    lossless_->setFont(small);
    connect(lossless_, &QCheckBox::toggled, &settings, &ExportSettingsModel::setExportLossless);
    connect(&settings, &ExportSettingsModel::exportLosslessChanged, lossless_,
            &QCheckBox::setChecked);
    // This is set after the connections, so if the stored value differs from the box's default,
    // toggled fires and writes that same value back.
    lossless_->setChecked(settings.exportLossless());

    sixteenBit_->setToolTip(
        tr("16-bit PNG keeps the full precision of 10- and 12-bit video, for grading and analysis. "
           "Files are about twice as large; 8-bit video still gives 8-bit files."));
    sixteenBit_->setFont(small);
    connect(sixteenBit_, &QCheckBox::toggled, &settings,
            [&settings](bool on) { settings.setExportBitDepth(on ? 16 : 8); });
    connect(&settings, &ExportSettingsModel::exportBitDepthChanged, sixteenBit_,
            [this](int bits) { sixteenBit_->setChecked(bits == 16); });
    sixteenBit_->setChecked(settings.exportBitDepth() == 16);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionHeader(tr("Format")), 0, Qt::AlignLeft);
    column->addLayout(chipRow);
    column->addWidget(sixteenBit_, 0, Qt::AlignLeft);
    column->addWidget(lossless_, 0, Qt::AlignLeft);
    column->addWidget(quality_);

    connect(&settings, &ExportSettingsModel::exportFormatChanged, this, &FormatSection::showFormat);
    showFormat();
}

void FormatSection::showFormat() {
    const ExportFormat chosen = settings_.exportFormat();
    // The accent tint marks exactly the chip whose format is the stored one; every other chip is
    // secondary.
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_[i]->setTint(allExportFormats[std::size_t(i)] == chosen
                               ? SmallButton::Tint::accent
                               : SmallButton::Tint::secondary);
    // Each option's visibility depends only on the chosen format, through keepsSixteenBits,
    // hasLosslessForm and isAlwaysLossless.
    sixteenBit_->setVisible(keepsSixteenBits(chosen));
    lossless_->setVisible(hasLosslessForm(chosen));
    quality_->setVisible(!isAlwaysLossless(chosen));
}

} // namespace kf
