#include "media/widgets/PlayerView.h"

#include "media/widgets/PlayerControls.h"
#include "media/widgets/PlayerVideoWidget.h"
#include "ui/KeyboardFocusFrame.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QVBoxLayout>

namespace kf {

namespace {

bool platformHasOpenGL() {
    static const bool available = [] {
        // The offscreen platform can make a GL context when an X display is in reach, but its
        // backing store cannot show a GL widget and crashes on the first flush.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        QOpenGLContext probe;
        return probe.create();
    }();
    return available;
}

QWidget* blackPicture(QWidget* parent) {
    auto* picture = new QWidget(parent);
    picture->setAutoFillBackground(true);
    QPalette black = picture->palette();
    black.setColor(QPalette::Window, Qt::black);
    picture->setPalette(black);
    return picture;
}

} // namespace

PlayerView::PlayerView(QWidget* parent)
    : QWidget(parent), video_(platformHasOpenGL() ? new PlayerVideoWidget(this) : nullptr),
      picture_(video_ ? video_ : blackPicture(this)), controls_(new PlayerControls(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(picture_, 1);
    column->addWidget(controls_);
    // The player takes the keys from Tab as from a click; mpv paints over anything drawn on the
    // picture's own widget, so the focus is shown by a frame on top.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Player"));
    new KeyboardFocusFrame(*this);
}

void PlayerView::setPlayer(Player* player) {
    player_ = player;
    if (video_)
        video_->setPlayer(player);
    controls_->setPlayer(player);
}

Player* PlayerView::player() const {
    return player_;
}

} // namespace kf
