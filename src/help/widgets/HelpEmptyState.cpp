/*
 * Builds a centred column of an icon, a bold title and a wrapped line of explanation, with equal
 * stretch above and below so that the group sits in the middle of whatever space it gets. Text
 * colours and the icon are set by applyPalette(). It runs once from the constructor and again on
 * each palette change, so a theme switch recolours the labels and looks the icon up again.
 */
#include "help/widgets/HelpEmptyState.h"

#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace kf {

namespace {

constexpr int kIconPixels = 48;
constexpr int kTitlePixels = 17;
constexpr int kTextPixels = 12;
constexpr int kPadding = 24;

// Both labels centre and wrap, so a long title breaks over lines instead of widening the pane.
QLabel* centredLabel(int pixels, QFont::Weight weight) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(pixelFont(label->font(), pixels, weight));
    return label;
}

} // namespace

HelpEmptyState::HelpEmptyState(const QStringList& iconNames, const QString& title,
                               const QString& text, QWidget* parent)
    : QWidget(parent), iconNames_(iconNames), icon_(new QLabel),
      title_(centredLabel(kTitlePixels, QFont::DemiBold)),
      text_(centredLabel(kTextPixels, QFont::Normal)) {
    title_->setObjectName(QStringLiteral("emptyStateTitle"));
    text_->setObjectName(QStringLiteral("emptyStateText"));
    title_->setText(title);
    text_->setText(text);
    icon_->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(icon_);
    column->addWidget(title_);
    column->addWidget(text_);
    column->addStretch(1);
    applyPalette();
}

QString HelpEmptyState::title() const {
    return title_->text();
}

QString HelpEmptyState::text() const {
    return text_->text();
}

void HelpEmptyState::setTitle(const QString& title) {
    title_->setText(title);
}

void HelpEmptyState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void HelpEmptyState::applyPalette() {
    const AppPalette colours = AppPalette::matching(palette());
    setTextColour(*title_, colours.textPrimary);
    setTextColour(*text_, colours.textSecondary);
    QIcon icon;
    // The first name the icon theme resolves wins. For example, with {"help-about",
    // "help-contents"} and only the second installed, the second is used. When none resolves, the
    // style's question-mark icon is used instead.
    for (const QString& name : iconNames_) {
        icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            break;
    }
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    // The pixmap is taken in the Disabled mode, which the style renders greyed, giving the
    // placeholder its muted look.
    icon_->setPixmap(icon.pixmap(kIconPixels, QIcon::Disabled));
}

} // namespace kf
