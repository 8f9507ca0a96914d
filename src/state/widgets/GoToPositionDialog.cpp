/*
 * Reads one typed place and checks it before the dialog closes. The constructor lays out a prompt,
 * the field, a hint line and Go/Cancel. ask runs the dialog modally and returns chosen() only when
 * it was accepted. accept parses the text at the dialog's frame rate and keeps the dialog open,
 * with the reason in the hint, while the text fails to parse or lies past a known end.
 */
#include "state/widgets/GoToPositionDialog.h"

#include "extraction/TimeLabels.h"
#include "state/PositionEntry.h"
#include "ui/PaneLabel.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

GoToPositionDialog::GoToPositionDialog(double frameRate, MediaTime duration, QWidget* parent)
    : QDialog(parent), frameRate_(frameRate), duration_(duration), field_(new QLineEdit),
      hint_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)) {
    setObjectName(QStringLiteral("goToPosition"));
    setWindowTitle(tr("Go to Time or Frame"));
    field_->setPlaceholderText(tr("1:23.5, 83.5, 00:01:23:15 or #2505"));
    field_->setAccessibleName(tr("Time or frame"));
    field_->setMinimumWidth(280);
    hint_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    //: The button that moves the player to the typed place.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Go"));
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToPositionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToPositionDialog::reject);
    // Any edit clears the last complaint, so an old reason never sits under changed text.
    connect(field_, &QLineEdit::textEdited, hint_, [this] { hint_->clear(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new PaneLabel(tr("Go to a time, a timecode or a frame number:"), PaneLabel::Style::body));
    column->addWidget(field_);
    column->addWidget(hint_);
    column->addWidget(buttons);
}

std::optional<MediaTime> GoToPositionDialog::ask(QWidget* parent, double frameRate,
                                                 MediaTime duration) {
    GoToPositionDialog dialog(frameRate, duration, parent);
    // The dialog lives on the stack, so chosen() is read before it is destroyed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

void GoToPositionDialog::accept() {
    const PositionEntry entry = readPositionEntry(field_->text(), frameRate_);
    if (!entry.error.isEmpty()) {
        hint_->setText(entry.error);
        return;
    }
    // Without a numeric duration there is no upper bound to check; a time equal to the end still
    // passes.
    if (duration_.isNumeric() && entry.time > duration_) {
        hint_->setText(tr("The video ends at %1.").arg(secondsLabel(duration_)));
        return;
    }
    // Set only here, just before closing, so chosen() always holds the last accepted place.
    chosen_ = entry.time;
    QDialog::accept();
}

} // namespace kf
