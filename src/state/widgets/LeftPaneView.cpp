#include "state/widgets/LeftPaneView.h"

#include "app/AppPalette.h"
#include "app/controls/PaneSplitter.h"
#include "app/controls/SplitViewAutosaveHelper.h"
#include "app/controls/VideoOpenPanel.h"
#include "extraction/TimeLabels.h"
#include "media/FilePaths.h"
#include "media/Player.h"
#include "media/widgets/PlayerView.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/CaptureBar.h"
#include "state/widgets/FrameCopyShortcut.h"
#include "state/widgets/OverlayPreview.h"
#include "state/widgets/VideoInvitation.h"
#include "strip/StripModel.h"
#include "strip/widgets/PinchZoom.h"
#include "strip/widgets/ThumbnailStripView.h"

#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kf {

namespace {

constexpr int kPlayerMinimumHeight = 120;
constexpr int kStripMinimumHeight = 100;
constexpr int kStripIdealHeight = 320;
constexpr int kClockIntervalMs = 1000 / 30;
constexpr float kFallbackFrameRate = 30;

// A plain fill in one of the palette's colours, following light and dark.
class PaletteFill : public QWidget {
public:
    PaletteFill(QColor AppPalette::*colour, QWidget* parent = nullptr)
        : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), AppPalette::matching(palette()).*colour_);
    }

private:
    QColor AppPalette::*colour_;
};

} // namespace

LeftPaneView::LeftPaneView(ExtractionViewModel& vm, QWidget* parent)
    : QWidget(parent), vm_(vm), pages_(new QStackedLayout(this)), invitation_(new VideoInvitation),
      copyShortcut_(new FrameCopyShortcut(*this, [this] { vm_.copyCurrentFrameToClipboard(); })) {
    setObjectName(QStringLiteral("leftPane"));
    playerPage_ = buildPlayerLayout();
    // Both pages lie on the pane background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    pages_->addWidget(invitation_);
    pages_->addWidget(playerPage_);

    connect(invitation_, &VideoInvitation::pickVideoRequested, this, &LeftPaneView::pickVideo);
    // The previous player is destroyed right after this signal: let go of it here.
    connect(&vm_, &ExtractionViewModel::playerChanged, this, &LeftPaneView::showPlayer);
    connect(&vm_, &ExtractionViewModel::metadataChanged, this, &LeftPaneView::showMetadata);
    connect(&vm_, &ExtractionViewModel::overlayChanged, overlayPreview_,
            &OverlayPreview::setOverlay);
    clock_.setInterval(kClockIntervalMs);
    connect(&clock_, &QTimer::timeout, this, &LeftPaneView::refreshTime);

    overlayPreview_->setOverlay(vm_.overlay());
    showMetadata();
    showPlayer(vm_.player());
}

LeftPaneView::~LeftPaneView() {
    delete strip_;
}

QWidget* LeftPaneView::buildPlayerLayout() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("playerLayout"));

    split_ = new PaneSplitter(Qt::Vertical, page);
    split_->setObjectName(QStringLiteral("LeftPaneVSplit"));
    split_->setChildrenCollapsible(false);

    playerView_ = new PlayerView;
    playerView_->setObjectName(QStringLiteral("playerArea"));
    playerView_->setMinimumHeight(kPlayerMinimumHeight);
    overlayPreview_ = new OverlayPreview(playerView_->picture());

    // The frame strip fills this place while it exists; the pinch gesture and the View menu's
    // zoom commands then go to its model.
    stripArea_ = new PaletteFill(&AppPalette::panelRaised);
    stripArea_->setObjectName(QStringLiteral("stripArea"));
    stripArea_->setMinimumHeight(kStripMinimumHeight);
    auto* stripLayout = new QVBoxLayout(stripArea_);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    pinch_ = new PinchZoom(*page, this);

    split_->addWidget(playerView_);
    split_->addWidget(stripArea_);
    // The player takes what the pane gains; the strip keeps its height until dragged.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 0);
    // Sizes are preferences until the split is laid out: the strip starts at its ideal height
    // and the player takes the rest.
    split_->setSizes({kPlayerMinimumHeight, kStripIdealHeight});
    new SplitViewAutosaveHelper(QStringLiteral("LeftPaneVSplit"), *split_);

    captureBar_ = new CaptureBar(vm_);
    captureBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(split_, 1);
    column->addWidget(captureBar_);
    return page;
}

bool LeftPaneView::showsPlayer() const {
    return pages_->currentWidget() == playerPage_;
}

void LeftPaneView::showPlayer(Player* player) {
    playerView_->setPlayer(player);
    copyShortcut_->setEnabled(player != nullptr);
    pages_->setCurrentWidget(player ? playerPage_ : static_cast<QWidget*>(invitation_));
    if (player)
        clock_.start();
    else
        clock_.stop();
    refreshTime();
}

void LeftPaneView::showMetadata() {
    rebuildStrip();
    const auto& metadata = vm_.metadata();
    overlayPreview_->setVideoSize(metadata ? double(metadata->width) : 0,
                                  metadata ? double(metadata->height) : 0);
    refreshTime();
}

void LeftPaneView::rebuildStrip() {
    const bool hadFocus = strip_ && strip_->hasStripFocus();
    pinch_->setModel(nullptr);
    delete strip_;
    strip_ = nullptr;
    stripModel_.reset();
    const auto& metadata = vm_.metadata();
    if (metadata && !vm_.sourceURL().isEmpty()) {
        stripModel_ = std::make_unique<StripModel>(toFilesystemPath(vm_.sourceURL()), *metadata);
        strip_ = new ThumbnailStripView(*stripModel_, vm_);
        stripArea_->layout()->addWidget(strip_);
        pinch_->setModel(stripModel_.get());
        if (hadFocus)
            strip_->focusStrip();
    }
    Q_EMIT stripZoomChanged(stripZoom());
}

std::optional<StripZoom> LeftPaneView::stripZoom() const {
    if (!stripModel_)
        return std::nullopt;
    // The menus may hold these a moment longer than the model lives.
    const QPointer<StripModel> model = stripModel_.get();
    return StripZoom{[model] {
                         if (model)
                             model->setZoom(model->zoomLevel() + model->zoomStep());
                     },
                     [model] {
                         if (model)
                             model->setZoom(model->zoomLevel() - model->zoomStep());
                     },
                     [model] {
                         if (model)
                             model->setZoom(1);
                     }};
}

void LeftPaneView::refreshTime() {
    const Player* player = vm_.player();
    const auto& metadata = vm_.metadata();
    const float rate = metadata ? metadata->nominalFrameRate : kFallbackFrameRate;
    const QString timecode = player ? timecodeLabel(player->currentTime(), rate)
                                    : timecodeLabel(MediaTime::zero(), rate);
    captureBar_->showTime(timecode);
    overlayPreview_->setText(timecode);
}

void LeftPaneView::pickVideo() {
    const QStringList chosen = chooseVideos(window());
    if (!chosen.isEmpty())
        vm_.loadVideo(chosen.constFirst());
}

} // namespace kf
