#include "media/widgets/PlayerVideoWidget.h"

#include "media/Player.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <cmath>

namespace kf {

namespace {

void* glProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

void PlayerVideoWidget::RenderContextFree::operator()(mpv_render_context* context) const {
    mpv_render_context_free(context);
}

PlayerVideoWidget::PlayerVideoWidget(QWidget* parent) : QOpenGLWidget(parent) {
    setMinimumSize(64, 36);
}

PlayerVideoWidget::~PlayerVideoWidget() {
    freeRenderContext();
    // QOpenGLWidget's own destructor, which runs after this one, destroys the GL context: its
    // signal must not reach a slot of the part of this object that is already gone.
    disconnect(contextDestroyed_);
    disconnect(playerClosing_);
}

void PlayerVideoWidget::setPlayer(Player* player) {
    if (player == player_) {
        return;
    }
    freeRenderContext();
    disconnect(playerClosing_);
    player_ = player;
    if (player_) {
        // The player's mpv core must outlive the render context: free it while mpv still runs.
        playerClosing_ = connect(player_, &Player::closing, this, [this] {
            player_ = nullptr;
            freeRenderContext();
            update();
        });
        if (context()) {
            createRenderContext();
        }
    }
    update();
}

void PlayerVideoWidget::initializeGL() {
    // A widget moved into another window gets a new GL context; the renderer belongs to the old.
    disconnect(contextDestroyed_);
    contextDestroyed_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                                &PlayerVideoWidget::freeRenderContext, Qt::DirectConnection);
    if (player_) {
        createRenderContext();
    }
}

void PlayerVideoWidget::createRenderContext() {
    if (render_ || !player_) {
        return;
    }
    makeCurrent();
    mpv_opengl_init_params glInit{&glProcAddress, nullptr};
    const char* api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(api)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context* created = nullptr;
    const int error = mpv_render_context_create(&created, player_->handle(), params);
    doneCurrent();
    if (error < 0) {
        qWarning("The video picture cannot be drawn: %s", mpv_error_string(error));
        return;
    }
    render_.reset(created);
    // Runs on an mpv thread: only post a call to the GUI thread.
    mpv_render_context_set_update_callback(
        created,
        [](void* widget) {
            QMetaObject::invokeMethod(static_cast<PlayerVideoWidget*>(widget),
                                      &PlayerVideoWidget::onRenderUpdate, Qt::QueuedConnection);
        },
        this);
    player_->renderContextReady();
}

void PlayerVideoWidget::freeRenderContext() {
    if (!render_) {
        return;
    }
    // mpv releases its GL objects on free, so the context it was made with must be current.
    makeCurrent();
    render_.reset();
    doneCurrent();
    if (player_) {
        player_->renderContextLost();
    }
}

void PlayerVideoWidget::onRenderUpdate() {
    if (!render_) {
        return;
    }
    // Repaint on every update, not only when mpv still reports a new frame: mpv waits 200 ms
    // for a frame to be drawn and then takes it as shown. When this call comes later (the GUI
    // thread busy with a load or the strip), the frame is no longer new, and with a paused
    // player, as after every load, no other frame would follow: the picture would stay black
    // until the next seek. A repaint draws mpv's current frame either way.
    mpv_render_context_update(render_.get());
    update();
}

void PlayerVideoWidget::paintGL() {
    if (!render_) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(std::lround(width() * ratio)),
                       static_cast<int>(std::lround(height() * ratio)), 0};
    int flipY = 1; // Qt's framebuffer has its origin at the bottom
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(render_.get(), params);
}

} // namespace kf
