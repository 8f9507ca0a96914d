#pragma once

#include "media/Player.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QSlider;
class QToolButton;

namespace kf {

// The inline transport under the picture: step one frame back, play/pause, step one frame
// forward, a position slider, the elapsed and total time, and the sound (mute and volume, which
// carry over to the next player). None of it takes keyboard focus, so keys keep going to the
// frame strip.
class PlayerControls : public QWidget {
    Q_OBJECT
public:
    explicit PlayerControls(QWidget* parent = nullptr);
    ~PlayerControls() override;

    void setPlayer(Player* player);

    QToolButton* playPauseButton() const { return playPause_; }
    QToolButton* stepBackButton() const { return stepBack_; }
    QToolButton* stepForwardButton() const { return stepForward_; }
    QSlider* positionSlider() const { return position_; }
    QToolButton* muteButton() const { return mute_; }
    QSlider* volumeSlider() const { return volume_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showIcons();
    void detach();
    void showPlaying(bool playing);
    void showTime(MediaTime time);
    void showDuration();
    void togglePlayPause();
    void seekToSlider();
    void issueSeek();
    void showSound();

    QToolButton* stepBack_;
    QToolButton* playPause_;
    QToolButton* stepForward_;
    QSlider* position_;
    QLabel* time_;
    QToolButton* mute_;
    QSlider* volume_;

    QPointer<Player> player_;
    int observerId_ = 0;
    QList<QMetaObject::Connection> connections_;
    // Dragging asks for seeks faster than mpv shows them: one in flight, the newest waits.
    std::optional<MediaTime> waitingSeek_;
    bool seekInFlight_ = false;
    quint64 seekGeneration_ = 0;
    bool showsPause_ = false;
    // The sound chosen last, for the next player too.
    int chosenVolume_ = 100;
    bool chosenMute_ = false;
};

} // namespace kf
