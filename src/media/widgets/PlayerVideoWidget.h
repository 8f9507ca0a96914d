#pragma once

#include "media/Player.h"

#include <QOpenGLWidget>
#include <QPointer>

#include <memory>

struct mpv_render_context;

namespace kf {

// Draws a player's picture with mpv's OpenGL renderer, fitted into the widget with its aspect
// ratio kept (mpv's keepaspect) on black. The render context is created once both a player and a
// GL context exist, and freed before either of them goes away.
class PlayerVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit PlayerVideoWidget(QWidget* parent = nullptr);
    ~PlayerVideoWidget() override;

    // Replaces the player only when it is a different one, so that setting the same player again
    // never disturbs playback.
    void setPlayer(Player* player);
    Player* player() const { return player_; }

    // Whether mpv draws into this widget.
    bool isRendering() const { return render_ != nullptr; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    struct RenderContextFree {
        void operator()(mpv_render_context* context) const;
    };

    void createRenderContext();
    void freeRenderContext();
    void onRenderUpdate();

    QPointer<Player> player_;
    QMetaObject::Connection playerClosing_;
    QMetaObject::Connection contextDestroyed_;
    std::unique_ptr<mpv_render_context, RenderContextFree> render_;
};

} // namespace kf
