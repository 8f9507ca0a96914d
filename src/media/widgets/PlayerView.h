#pragma once

#include <QWidget>

namespace kf {

class Player;
class PlayerControls;
class PlayerVideoWidget;

// The player pane's picture with its inline controls under it.
class PlayerView : public QWidget {
    Q_OBJECT
public:
    explicit PlayerView(QWidget* parent = nullptr);

    // Replaces the player only when it is a different one: re-applying the same player never
    // restarts or disturbs playback.
    void setPlayer(Player* player);
    Player* player() const;

    PlayerVideoWidget* video() const { return video_; }
    PlayerControls* controls() const { return controls_; }

private:
    PlayerVideoWidget* video_;
    PlayerControls* controls_;
};

} // namespace kf
