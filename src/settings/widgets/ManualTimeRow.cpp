/*
 * A raised row showing one captured timecode and a remove button, where the whole row also acts as
 * a button. A left press and release inside the row emit clicked, the button emits
 * removeRequested, and the button's icon is redrawn in the palette's secondary text colour
 * whenever the palette changes.
 */
#include "settings/widgets/ManualTimeRow.h"

#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace kf {

ManualTimeRow::ManualTimeRow(const QString& timecode, QWidget* parent)
    : RaisedBox(4, parent), timecode_(new PaneLabel(timecode)), remove_(new QToolButton) {
    QFont digits = timecode_->font();
    digits.setPixelSize(12);
    timecode_->setFont(digits);
    timecode_->setToolTip(tr("Captured position (hours:minutes:seconds:frames)"));

    setCursor(Qt::PointingHandCursor);
    remove_->setAutoRaise(true);
    remove_->setIconSize({14, 14});
    remove_->setCursor(Qt::PointingHandCursor);
    remove_->setAccessibleName(tr("Remove"));
    showRemoveIcon();
    connect(remove_, &QToolButton::clicked, this, &ManualTimeRow::removeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    layout->addWidget(timecode_);
    layout->addStretch();
    layout->addWidget(remove_);
}

void ManualTimeRow::mousePressEvent(QMouseEvent* event) {
    // A press with any other button clears the flag, so it cannot pair with a later left release.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ManualTimeRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release on the row, as with a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void ManualTimeRow::changeEvent(QEvent* event) {
    RaisedBox::changeEvent(event);
    // The base class handles the change first; only a palette change needs the icon redrawn.
    if (event->type() == QEvent::PaletteChange)
        showRemoveIcon();
}

void ManualTimeRow::showRemoveIcon() {
    remove_->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"),
                                AppPalette::matching(palette()).textSecondary));
}

} // namespace kf
