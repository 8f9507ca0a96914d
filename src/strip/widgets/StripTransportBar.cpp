/*
 * Builds the bar's row of play/pause button, timecode and frame labels, shuttle rate and thumbnail
 * spacing, and keeps them in step with the model and a player. setPlayer connects to the player's
 * playingChanged and shows its current time at once; later positions arrive through showTime from
 * the owner, and each one also refreshes the rate. The spacing text follows the model's
 * zoomLevelChanged. Colours come from the palette and are reapplied on each palette change, which
 * also redraws the play/pause icon in the new tint.
 */
#include "strip/widgets/StripTransportBar.h"

#include "extraction/TimeLabels.h"
#include "media/Player.h"
#include "strip/StripModel.h"
#include "strip/StripTransportTexts.h"
#include "ui/AppPalette.h"
#include "ui/PaneLabel.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kf {

namespace {

constexpr int kSpacing = 12;
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 6;
constexpr int kPositionSpacing = 6;
constexpr int kSpacingRowSpacing = 5;
// Font pixel sizes of the position labels and of the spacing label; the symbol constants are icon
// edge lengths.
constexpr int kPositionPixels = 14;
constexpr int kSpacingPixels = 11;
constexpr int kPlaySymbol = 15;
constexpr int kPlayFrameWidth = 16;
constexpr int kRulerSymbol = 10;

} // namespace

StripTransportBar::StripTransportBar(StripModel& model, QWidget* parent)
    : QWidget(parent), model_(model), playPause_(new QToolButton), timecode_(new QLabel),
      separator_(new QLabel(QStringLiteral("\u00b7"))), frame_(new QLabel), rate_(new QLabel),
      ruler_(new QLabel), spacing_(new QLabel), spacingRow_(new QWidget) {
    setObjectName(QStringLiteral("stripTransportBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    playPause_->setObjectName(QStringLiteral("playPauseButton"));
    playPause_->setAutoRaise(true);
    // The strip keeps the keyboard: the button is for the mouse only.
    playPause_->setFocusPolicy(Qt::NoFocus);
    playPause_->setIconSize(QSize(kPlaySymbol, kPlaySymbol));
    // A fixed width, so the row does not shift when the icon switches between play and pause.
    playPause_->setFixedWidth(kPlayFrameWidth + 4);
    playPause_->setToolTip(StripTransportTexts::playPauseToolTip());
    connect(playPause_, &QToolButton::clicked, this, &StripTransportBar::playPauseClicked);

    const QFont positionFont = pixelFont(font(), kPositionPixels, QFont::Light);
    for (QLabel* label : {timecode_, separator_, frame_})
        label->setFont(positionFont);
    timecode_->setObjectName(QStringLiteral("transportTimecode"));
    frame_->setObjectName(QStringLiteral("transportFrame"));
    // Wide enough for the last frame's number, so the bar does not shift while it grows.
    frame_->setMinimumWidth(QFontMetrics(positionFont)
                                .horizontalAdvance(StripTransportTexts::widestFrameText(
                                    model_.duration(), model_.nominalFPS())));
    frame_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    rate_->setObjectName(QStringLiteral("shuttleRate"));
    rate_->setFont(positionFont);
    // Hidden until showRate finds a non-empty rate text.
    rate_->setVisible(false);

    auto* position = new QHBoxLayout;
    position->setSpacing(kPositionSpacing);
    position->addWidget(timecode_);
    position->addWidget(separator_);
    position->addWidget(frame_);
    position->addWidget(rate_);

    spacing_->setObjectName(QStringLiteral("spacingLabel"));
    spacing_->setFont(pixelFont(font(), kSpacingPixels, QFont::Normal));
    // The tooltip is on the row widget, so it shows over the ruler symbol and the text alike.
    spacingRow_->setToolTip(StripTransportTexts::spacingToolTip());
    auto* spacingRow = new QHBoxLayout(spacingRow_);
    spacingRow->setContentsMargins(0, 0, 0, 0);
    spacingRow->setSpacing(kSpacingRowSpacing);
    spacingRow->addWidget(ruler_);
    spacingRow->addWidget(spacing_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    row->setSpacing(kSpacing);
    row->addWidget(playPause_);
    row->addLayout(position);
    // The stretch pushes the spacing row to the right edge, whatever width the position labels
    // take.
    row->addStretch(1);
    row->addWidget(spacingRow_);

    connect(&model_, &StripModel::zoomLevelChanged, this, &StripTransportBar::showSpacing);
    // Every label is filled once before any signal arrives; applyPalette also sets the play icon,
    // through showPlaying.
    showSpacing();
    showTime(MediaTime::zero());
    applyPalette();
}

StripTransportBar::~StripTransportBar() = default;

void StripTransportBar::setPlayer(Player* player) {
    if (player_)
        disconnect(player_, nullptr, this, nullptr);
    player_ = player;
    if (player_) {
        connect(player_, &Player::playingChanged, this, &StripTransportBar::showPlaying);
        showTime(player_->currentTime());
    } else {
        showTime(MediaTime::zero());
    }
    // With no player the button shows play.
    showPlaying(player_ && player_->isPlaying());
}

void StripTransportBar::showTime(MediaTime time) {
    time_ = time;
    const QString timecode = kf::timecodeLabel(time, model_.nominalFPS());
    // Text is set only when it differs, so time reports that give the same text do not touch the
    // label.
    if (timecode_->text() != timecode)
        timecode_->setText(timecode);
    const QString frame = StripTransportTexts::frameText(time, model_.nominalFPS());
    if (frame_->text() != frame)
        frame_->setText(frame);
    showRate();
}

void StripTransportBar::showRate() {
    // Called with every time report too, so a speed set elsewhere (the player's own keys)
    // shows with the next report.
    const QString rate = StripTransportTexts::shuttleRateText(player_ ? player_->rate() : 0);
    if (rate_->text() != rate)
        rate_->setText(rate);
    // An empty text hides the label and the row closes up; with no player the rate asked for is 0.
    rate_->setVisible(!rate.isEmpty());
}

void StripTransportBar::showPlaying(bool playing) {
    playing_ = playing;
    showRate();
    // The icon is a tinted symbol, so it is rebuilt from the palette's primary text colour
    // whenever the play state or the palette changes.
    const QColor tint = AppPalette::matching(palette()).textPrimary;
    playPause_->setIcon(
        symbolIcon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), tint));
    playPause_->setAccessibleName(playing ? tr("Pause") : tr("Play"));
}

void StripTransportBar::showSpacing() {
    spacing_->setText(StripTransportTexts::spacingLabel(model_.framesPerThumbnail(),
                                                        model_.secondsPerThumbnail()));
}

void StripTransportBar::changeEvent(QEvent* event) {
    // The base class handles the event first; only a palette change needs the colours redone.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void StripTransportBar::applyPalette() {
    const AppPalette colours = AppPalette::matching(palette());
    setTextColour(*timecode_, colours.textPrimary);
    setTextColour(*frame_, colours.textPrimary);
    setTextColour(*separator_, colours.textSecondary);
    setTextColour(*rate_, colours.appAccent);
    setTextColour(*spacing_, colours.textSecondary);
    // The ruler is a pixmap, not an icon, so it is rendered here at the widget's device pixel
    // ratio and redone with each palette.
    ruler_->setPixmap(symbolIcon(QStringLiteral("ruler"), colours.textSecondary)
                          .pixmap(QSize(kRulerSymbol, kRulerSymbol), devicePixelRatioF()));
    // Re-tints the play/pause icon with the stored state.
    showPlaying(playing_);
    update();
}

void StripTransportBar::paintEvent(QPaintEvent*) {
    // The bar paints its own raised-panel background across its whole rectangle.
    QPainter(this).fillRect(rect(), AppPalette::matching(palette()).panelRaised);
}

} // namespace kf
