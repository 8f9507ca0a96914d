/*
 * Edits the numbering settings' file-name pattern through a line edit and a block of token chips,
 * and mirrors the model back into both. Typing and chip clicks both go through storePattern, which
 * writes a whole NumberingSettings to the model. The model's numberingChanged then drives
 * showNumbering, which refreshes the text and enables or disables the editor and the chips
 * together. The constructor calls showNumbering once so the widgets start from the stored
 * settings.
 */
#include "settings/widgets/FilenamePatternGroup.h"

#include "settings/SettingsPaneTexts.h"
#include "state/ExportSettingsModel.h"
#include "ui/PaneLabel.h"
#include "ui/SmallButton.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace kf {

namespace {

// Chips are laid out in rows of this many; ten tokens, say, would give rows of 4, 4 and 2.
constexpr std::size_t chipsPerRow = 4;

QString patternToolTip() {
    //: The file-name tokens in braces are typed as they are; only their descriptions translate.
    return QCoreApplication::translate("kf::FilenamePatternGroup",
                                       "Available tokens:\n"
                                       "{name} — source video filename\n"
                                       "{counter} — zero-padded counter (0001, 0002…)\n"
                                       "{index} — un-padded 1-based index\n"
                                       "{timecode} — source frame timecode (00-01-23-15)\n"
                                       "{frame} — absolute source frame number\n"
                                       "{seconds} — source timestamp (00-01-23-456)\n"
                                       "{date} — YYYY-MM-DD at export time\n"
                                       "{time} — HH-MM-SS at export time");
}

} // namespace

FilenamePatternGroup::FilenamePatternGroup(ExportSettingsModel& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), pattern_(new QLineEdit), chipBlock_(new QWidget) {
    pattern_->setPlaceholderText(tr("Pattern"));
    pattern_->setAccessibleName(tr("Pattern"));
    pattern_->setToolTip(patternToolTip());
    // textEdited fires only for the user's own edits, not for setText in showNumbering, so echoing
    // the model back does not store the pattern again.
    connect(pattern_, &QLineEdit::textEdited, this, &FilenamePatternGroup::storePattern);

    auto* rows = new QVBoxLayout(chipBlock_);
    rows->setContentsMargins(0, 2, 0, 0);
    rows->setSpacing(6);
    QFont monospaced = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospaced.setPixelSize(10);
    for (std::size_t start = 0; start < filenameTokens.size(); start += chipsPerRow) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // std::min ends the last row at the end of the list when the token count is not a multiple
        // of chipsPerRow.
        for (std::size_t i = start; i < std::min(start + chipsPerRow, filenameTokens.size()); ++i) {
            const QString token = QString::fromLatin1(filenameTokens[i]);
            auto* chip = new SmallButton(token);
            chip->setFont(monospaced);
            connect(chip, &QPushButton::clicked, this, [this, token] {
                // The pattern is read from the model at click time and the token is added to its
                // end, wherever the cursor is in the field.
                storePattern(settings_.numbering().templater.pattern + token);
            });
            row->addWidget(chip, 0, Qt::AlignVCenter);
            chips_ << chip;
        }
        // The stretch keeps each row's chips packed to the left.
        row->addStretch();
        rows->addLayout(row);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new PaneLabel(tr("Filename pattern"), PaneLabel::Style::caption,
                                    PaneLabel::Tone::secondary),
                      0, Qt::AlignLeft);
    column->addWidget(pattern_);
    column->addWidget(chipBlock_);

    connect(&settings, &ExportSettingsModel::numberingChanged, this,
            &FilenamePatternGroup::showNumbering);
    showNumbering();
}

void FilenamePatternGroup::showNumbering() {
    const NumberingSettings& numbering = settings_.numbering();
    // Only a different text is set, so the cursor stays where it is while typing.
    if (pattern_->text() != numbering.templater.pattern)
        pattern_->setText(numbering.templater.pattern);
    pattern_->setEnabled(numbering.enabled);
    // Disabling the block disables every chip in it, since the chips are its children.
    chipBlock_->setEnabled(numbering.enabled);
}

void FilenamePatternGroup::storePattern(const QString& pattern) {
    // A copy of the whole numbering settings is changed and stored back, so the other numbering
    // fields keep their values.
    NumberingSettings numbering = settings_.numbering();
    numbering.templater.pattern = pattern;
    settings_.setNumbering(numbering);
}

} // namespace kf
