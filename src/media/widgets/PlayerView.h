#pragma once

#include <QPointer>
#include <QWidget>

namespace kf {

class Player;
class PlayerControls;
class PlayerVideoWidget;

// The player pane's picture with its inline controls under it. Where the platform offers no
// OpenGL (a headless session), the picture is a plain black area: a window that holds a
// QOpenGLWidget cannot even be drawn there.
class PlayerView : public QWidget {
    Q_OBJECT
public:
    explicit PlayerView(QWidget* parent = nullptr);

    // Replaces the player only when it is a different one: re-applying the same player never
    // restarts or disturbs playback.
    void setPlayer(Player* player);
    Player* player() const;

    // mpv's picture; null where the platform has no OpenGL.
    PlayerVideoWidget* video() const { return video_; }
    // The area the picture fills, whichever widget draws it.
    QWidget& picture() const { return *picture_; }
    PlayerControls* controls() const { return controls_; }

private:
    PlayerVideoWidget* video_;
    QWidget* picture_;
    PlayerControls* controls_;
    QPointer<Player> player_;
};

} // namespace kf
