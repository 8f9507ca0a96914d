#include "media/widgets/PlayerView.h"

#include "media/widgets/PlayerControls.h"
#include "media/widgets/PlayerVideoWidget.h"

#include <QVBoxLayout>

namespace kf {

PlayerView::PlayerView(QWidget* parent)
    : QWidget(parent), video_(new PlayerVideoWidget(this)), controls_(new PlayerControls(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(video_, 1);
    column->addWidget(controls_);
}

void PlayerView::setPlayer(Player* player) {
    video_->setPlayer(player);
    controls_->setPlayer(player);
}

Player* PlayerView::player() const {
    return video_->player();
}

} // namespace kf
