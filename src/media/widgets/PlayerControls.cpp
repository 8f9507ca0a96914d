/*
 * A row of transport controls bound to at most one Player at a time: frame steps, play and pause,
 * a position slider, elapsed and total time, mute and volume. setPlayer detaches from the previous
 * player, then hooks the new one's signals and a periodic time observer; detach undoes that and
 * voids any seek callback still pending. Volume and mute choices live here, so they carry over to
 * the next player and follow what the player reports. Slider seeks are coalesced: one is sent at a
 * time, and only the latest position waits for it.
 */
#include "media/widgets/PlayerControls.h"

#include "media/Player.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace kf {

namespace {

QString clockText(double seconds) {
    // Negative, NaN and infinite times show as 0:00 and fractions are cut off: 3725.9 s gives
    // 1:02:05, and 125 s gives 2:05.
    const qint64 whole = std::isfinite(seconds) ? qint64(std::max(seconds, 0.0)) : 0;
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 % 60;
    const qint64 secs = whole % 60;
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(secs, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2").arg(minutes).arg(secs, 2, 10, QLatin1Char('0'));
}

int milliseconds(MediaTime time) {
    const double seconds = time.seconds();
    // Rounded to the nearest millisecond, with the same zero for negative or non-finite times:
    // 1.2345 s gives 1235.
    return std::isfinite(seconds) ? int(std::lround(std::max(seconds, 0.0) * 1000)) : 0;
}

QToolButton* transportButton(QWidget* parent, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    // The buttons never take keyboard focus when clicked, so it stays where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PlayerControls::PlayerControls(QWidget* parent)
    : QWidget(parent), stepBack_(transportButton(this, tr("Previous Frame"))),
      playPause_(transportButton(this, tr("Play"))),
      stepForward_(transportButton(this, tr("Next Frame"))),
      position_(new QSlider(Qt::Horizontal, this)), time_(new QLabel(this)),
      mute_(transportButton(this, tr("Mute (U)"))), volume_(new QSlider(Qt::Horizontal, this)) {
    position_->setFocusPolicy(Qt::NoFocus);
    position_->setAccessibleName(tr("Position"));
    mute_->setCheckable(true);
    volume_->setFocusPolicy(Qt::NoFocus);
    volume_->setAccessibleName(tr("Volume"));
    volume_->setToolTip(tr("Volume"));
    volume_->setRange(0, 100);
    // Set before valueChanged is connected below, so this sends nothing to a player.
    volume_->setValue(chosenVolume_);
    volume_->setFixedWidth(72);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 8, 2);
    row->setSpacing(4);
    row->addWidget(stepBack_);
    row->addWidget(playPause_);
    row->addWidget(stepForward_);
    row->addWidget(position_, 1);
    row->addSpacing(4);
    row->addWidget(time_);
    row->addSpacing(4);
    row->addWidget(mute_);
    row->addWidget(volume_);

    connect(playPause_, &QToolButton::clicked, this, &PlayerControls::togglePlayPause);
    connect(stepBack_, &QToolButton::clicked, this, [this] {
        if (player_) {
            player_->stepFrame(false);
        }
    });
    connect(stepForward_, &QToolButton::clicked, this, [this] {
        if (player_) {
            player_->stepFrame(true);
        }
    });
    // Dragging, clicking beside the handle and wheel steps all end up here.
    connect(position_, &QSlider::actionTriggered, this, [this](int action) {
        // Every real action means the slider's position changed, so each one requests a seek.
        if (action != QAbstractSlider::SliderNoAction) {
            seekToSlider();
        }
    });
    connect(mute_, &QToolButton::clicked, this, [this](bool muted) {
        // Kept even without a player, so that setPlayer applies it to the next one.
        chosenMute_ = muted;
        if (player_)
            player_->setMuted(muted);
        showSound();
    });
    connect(volume_, &QSlider::valueChanged, this, [this](int percent) {
        chosenVolume_ = percent;
        if (player_)
            player_->setVolume(percent);
    });
    // Disables every control and shows 0:00 / 0:00; with no player, detach only resets the seek
    // state.
    setPlayer(nullptr);
}

PlayerControls::~PlayerControls() {
    detach();
}

void PlayerControls::setPlayer(Player* player) {
    // Attaching the same player again does nothing, while null always runs through to reset the
    // display.
    if (player == player_ && player) {
        return;
    }
    detach();
    player_ = player;
    const bool present = player_ != nullptr;
    for (QWidget* control :
         QList<QWidget*>{stepBack_, playPause_, stepForward_, position_, mute_, volume_}) {
        control->setEnabled(present);
    }
    if (!present) {
        showPlaying(false);
        position_->setRange(0, 0);
        time_->setText(QStringLiteral("0:00 / 0:00"));
        return;
    }
    // The controls' own choices override the player's settings; any soundChanged these cause
    // arrives before the connection below is made.
    player_->setVolume(chosenVolume_);
    player_->setMuted(chosenMute_);
    // The observer captures this, so detach, which the destructor also calls, must remove it.
    observerId_ = player_->addPeriodicTimeObserver([this](MediaTime time) { showTime(time); });
    connections_ << connect(player_, &Player::playingChanged, this, &PlayerControls::showPlaying)
                 << connect(player_, &Player::loaded, this, &PlayerControls::showDuration)
                 << connect(player_, &Player::soundChanged, this, [this] {
                        // The player's values become the chosen ones, and showSound sets the
                        // slider without echoing the volume back.
                        chosenVolume_ = player_->volume();
                        chosenMute_ = player_->isMuted();
                        showSound();
                    });
    showPlaying(player_->isPlaying());
    showDuration();
}

void PlayerControls::detach() {
    for (const auto& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
    // An id of 0 means no observer is registered.
    if (player_ && observerId_ != 0) {
        player_->removeTimeObserver(observerId_);
    }
    observerId_ = 0;
    waitingSeek_.reset();
    seekInFlight_ = false;
    // A completion callback of a seek sent to the old player now sees another generation and does
    // nothing, so it cannot send a waiting target to the new player.
    ++seekGeneration_;
}

void PlayerControls::showPlaying(bool playing) {
    const QString text = playing ? tr("Pause") : tr("Play");
    showsPause_ = playing;
    playPause_->setToolTip(text);
    playPause_->setAccessibleName(text);
    showIcons();
}

// Drawn in the text colour, so that they read in the light and the dark scheme alike.
void PlayerControls::showIcons() {
    const QColor tint = palette().color(QPalette::ButtonText);
    stepBack_->setIcon(symbolIcon(QStringLiteral("backward.frame.fill"), tint));
    playPause_->setIcon(
        symbolIcon(showsPause_ ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), tint));
    stepForward_->setIcon(symbolIcon(QStringLiteral("forward.frame.fill"), tint));
    mute_->setIcon(symbolIcon(chosenMute_ ? QStringLiteral("speaker.slash.fill")
                                          : QStringLiteral("speaker.wave.2.fill"),
                              tint));
}

void PlayerControls::showSound() {
    const QString text = chosenMute_ ? tr("Unmute (U)") : tr("Mute (U)");
    mute_->setChecked(chosenMute_);
    mute_->setToolTip(text);
    mute_->setAccessibleName(text);
    // Without the blocker valueChanged would call setVolume again with the value just received.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(chosenVolume_);
    showIcons();
}

void PlayerControls::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icons are tinted from the palette, so a scheme change must redraw them.
    if (event->type() == QEvent::PaletteChange)
        showIcons();
}

void PlayerControls::showDuration() {
    if (!player_) {
        return;
    }
    position_->setRange(0, milliseconds(player_->duration()));
    // A tenth of the length, at least 1 ms: 90 s gives a maximum of 90000 and a page step of 9000.
    position_->setPageStep(std::max(1, position_->maximum() / 10));
    showTime(player_->currentTime());
}

void PlayerControls::showTime(MediaTime time) {
    // While the handle is held, the playback position does not pull it away from the drag; the
    // label still updates.
    if (!position_->isSliderDown()) {
        position_->setValue(milliseconds(time));
    }
    // With no player the total reads 0:00.
    const double total = player_ ? player_->duration().seconds() : 0.0;
    time_->setText(QStringLiteral("%1 / %2").arg(clockText(time.seconds()), clockText(total)));
}

void PlayerControls::togglePlayPause() {
    if (!player_) {
        return;
    }
    if (player_->isPlaying()) {
        player_->pause();
    } else {
        player_->play();
    }
}

void PlayerControls::seekToSlider() {
    // Any earlier target still waiting is replaced, so only the latest position is kept;
    // sliderPosition already holds the position the action moved to.
    waitingSeek_ = MediaTime(position_->sliderPosition(), 1000);
    // While a seek runs, its completion callback sends this target.
    if (!seekInFlight_) {
        issueSeek();
    }
}

void PlayerControls::issueSeek() {
    if (!player_ || !waitingSeek_) {
        return;
    }
    const MediaTime target = *waitingSeek_;
    waitingSeek_.reset();
    seekInFlight_ = true;
    QPointer<PlayerControls> self(this);
    const quint64 generation = seekGeneration_;
    player_->seek(target, [self, generation](bool) {
        // The controls may have been destroyed, or detached since the seek was sent; success or
        // failure alike lets the next target go.
        if (!self || self->seekGeneration_ != generation) {
            return;
        }
        self->seekInFlight_ = false;
        // Sends the target that came in meanwhile, if any: dragging through A, B and C while A
        // runs sends C after A, never B; with nothing waiting it returns with no seek in flight.
        self->issueSeek();
    });
}

} // namespace kf
