/*
 * Shows a dismissible notice for a video that failed to load. A bold, wrapping title names the
 * file, a caption below it gives the failure's message, and a click on the close button is passed
 * on as dismissRequested. showFailure fills both texts and shows the notice, or hides it when
 * there is no failure. The notice starts hidden, and its close icon is tinted from the palette and
 * redrawn on each palette change.
 */
#include "state/widgets/LoadErrorNotice.h"

#include "state/LoadFailure.h"
#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kf {

LoadErrorNotice::LoadErrorNotice(QWidget* parent)
    : RaisedBox(6, parent), title_(new PaneLabel(QString(), PaneLabel::Style::body)),
      reason_(new PaneLabel(QString(), PaneLabel::Style::caption, PaneLabel::Tone::secondary)),
      close_(new QToolButton) {
    setObjectName(QStringLiteral("loadErrorNotice"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    reason_->setWordWrap(true);
    // A path can be long; it must still be readable and copyable.
    for (PaneLabel* label : {title_, reason_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    close_->setAutoRaise(true);
    close_->setIconSize({14, 14});
    close_->setToolTip(tr("Dismiss"));
    close_->setAccessibleName(tr("Dismiss"));
    // The icon colour comes from the current palette; changeEvent repeats this call whenever the
    // palette changes.
    showCloseIcon();
    connect(close_, &QToolButton::clicked, this, &LoadErrorNotice::dismissRequested);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(reason_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    row->addLayout(texts, 1);
    row->addWidget(close_, 0, Qt::AlignTop);
    // Stays hidden until showFailure receives a failure.
    hide();
}

void LoadErrorNotice::showFailure(const std::optional<LoadFailure>& failure) {
    if (!failure) {
        hide();
        return;
    }
    // fileName drops the folders, so "/videos/holiday.mp4" gives "holiday.mp4"; a path that ends
    // in a separator gives an empty name.
    const QString name = QFileInfo(failure->path).fileName();
    //: %1 is the video's file name.
    title_->setText(tr("Could not open %1").arg(name.isEmpty() ? failure->path : name));
    reason_->setText(failure->message());
    // The title names only the file, so the full path is kept as the tooltip.
    setToolTip(failure->path);
    show();
}

void LoadErrorNotice::changeEvent(QEvent* event) {
    RaisedBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showCloseIcon();
}

void LoadErrorNotice::showCloseIcon() {
    close_->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"),
                               AppPalette::matching(palette()).textSecondary));
}

} // namespace kf
