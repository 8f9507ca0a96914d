/*
 * Lays out a centred column of a film symbol, a title, a subtitle and a "Pick video…" button whose
 * click is passed on as pickVideoRequested. Equal stretches above and below keep the group
 * vertically centred at any pane height. The symbol is a pixmap tinted from the palette, so it is
 * rebuilt whenever the palette changes.
 */
#include "state/widgets/VideoInvitation.h"

#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/ProButtonStyle.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

namespace {

// Margin on all four sides of the column.
constexpr int kPadding = 32;
// Gap between the symbol, the text block and the button.
constexpr int kSpacing = 16;
// Smaller gap between the title and the subtitle.
constexpr int kTextSpacing = 4;
// Side of the square symbol, in device-independent pixels.
constexpr int kSymbolPixels = 64;

// Makes a centred label with the given style, tone and object name; it has no parent until the
// layout that receives it sets one.
PaneLabel* textLabel(const QString& text, const QString& objectName, PaneLabel::Style style,
                     PaneLabel::Tone tone) {
    auto* label = new PaneLabel(text, style, tone);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

VideoInvitation::VideoInvitation(QWidget* parent)
    : QWidget(parent), symbol_(new QLabel),
      title_(textLabel(tr("Drop a video here"), QStringLiteral("invitationTitle"),
                       PaneLabel::Style::title, PaneLabel::Tone::primary)),
      subtitle_(textLabel(tr("or pick one below"), QStringLiteral("invitationSubtitle"),
                          PaneLabel::Style::callout, PaneLabel::Tone::secondary)),
      pick_(new QPushButton(tr("Pick video\u2026"))) {
    setObjectName(QStringLiteral("videoInvitation"));
    symbol_->setObjectName(QStringLiteral("invitationSymbol"));
    symbol_->setAlignment(Qt::AlignCenter);
    // The picture says nothing the title does not.
    symbol_->setAccessibleName(QString());
    pick_->setObjectName(QStringLiteral("pickVideoButton"));
    ProButtonStyle::apply(*pick_, false);
    connect(pick_, &QPushButton::clicked, this, &VideoInvitation::pickVideoRequested);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(kTextSpacing);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    column->addStretch(1);
    column->addWidget(symbol_, 0, Qt::AlignHCenter);
    column->addLayout(texts);
    column->addWidget(pick_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Draws the symbol once at construction; changeEvent repeats this later.
    applyPalette();
}

void VideoInvitation::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void VideoInvitation::applyPalette() {
    const AppPalette colours = AppPalette::matching(palette());
    // The pixmap is rendered at the widget's device pixel ratio so that it stays sharp on
    // high-density screens.
    symbol_->setPixmap(symbolIcon(QStringLiteral("film.stack"), colours.textSecondary)
                           .pixmap(QSize(kSymbolPixels, kSymbolPixels), devicePixelRatioF()));
}

} // namespace kf
