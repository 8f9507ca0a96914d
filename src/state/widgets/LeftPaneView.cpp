#include "state/widgets/LeftPaneView.h"

#include "extraction/TimeLabels.h"
#include "media/FilePaths.h"
#include "media/Player.h"
#include "media/widgets/PlayerView.h"
#include "state/CapturedTimes.h"
#include "state/ExportSettingsModel.h"
#include "state/LoadedVideo.h"
#include "state/ShotFinder.h"
#include "state/widgets/CaptureBar.h"
#include "state/widgets/FrameCopyShortcut.h"
#include "state/widgets/LoadErrorNotice.h"
#include "state/widgets/OverlayPreview.h"
#include "state/widgets/PlayerKeys.h"
#include "state/widgets/VideoInvitation.h"
#include "strip/StripModel.h"
#include "strip/widgets/PinchZoom.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"
#include "ui/AppPalette.h"
#include "ui/PaneSplitter.h"
#include "ui/SplitViewAutosaveHelper.h"
#include "ui/VideoOpenPanel.h"

#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kf {

namespace {

// Tall enough for a picture worth watching, with its controls, in the smallest window.
constexpr int kPlayerMinimumHeight = 200;
constexpr int kStripMinimumHeight = 100;
// The strip's first height: the player takes the larger share of the pane.
constexpr int kStripFirstHeight = 200;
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

LeftPaneView::LeftPaneView(LoadedVideo& video, CapturedTimes& captures,
                           ExportSettingsModel& settings, const ShotFinder& shots, QWidget* parent)
    : QWidget(parent), video_(video), captures_(captures), settings_(settings), shots_(shots),
      loadError_(new LoadErrorNotice), pages_(new QStackedLayout), invitation_(new VideoInvitation),
      copyShortcut_(new FrameCopyShortcut(*this, [this] { video_.copyCurrentFrameToClipboard(); })),
      playerKeys_(new PlayerKeys(*this, video, captures, settings)) {
    setObjectName(QStringLiteral("leftPane"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The notice sits where the video would be, above whichever page shows.
    auto* noticeMargin = new QVBoxLayout;
    noticeMargin->setContentsMargins(12, 12, 12, 0);
    noticeMargin->addWidget(loadError_);
    column->addLayout(noticeMargin);
    column->addLayout(pages_, 1);
    playerPage_ = buildPlayerLayout();
    // Both pages lie on the pane background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    pages_->addWidget(invitation_);
    pages_->addWidget(playerPage_);

    connect(invitation_, &VideoInvitation::pickVideoRequested, this, &LeftPaneView::pickVideo);
    // The previous player is destroyed right after this signal: let go of it here.
    connect(&video_, &LoadedVideo::playerChanged, this, &LeftPaneView::showPlayer);
    connect(&video_, &LoadedVideo::metadataChanged, this, &LeftPaneView::showMetadata);
    connect(&shots_, &ShotFinder::changed, this, &LeftPaneView::showShotMarks);
    connect(&settings_, &ExportSettingsModel::tabChanged, this, &LeftPaneView::showShotMarks);
    connect(&settings_, &ExportSettingsModel::overlayChanged, overlayPreview_,
            &OverlayPreview::setOverlay);
    connect(&video_, &LoadedVideo::loadFailureChanged, loadError_, &LoadErrorNotice::showFailure);
    connect(loadError_, &LoadErrorNotice::dismissRequested, &video_,
            &LoadedVideo::dismissLoadFailure);

    overlayPreview_->setOverlay(settings_.overlay());
    loadError_->showFailure(video_.loadFailure());
    showMetadata();
    showPlayer(video_.player());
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
    playerView_->setAccessibleDescription(
        tr("Space plays and pauses, Left and Right step one frame, Q captures the frame shown."));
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
    // Sizes are preferences until the split is laid out: the strip starts at its first height
    // and the player takes the rest.
    split_->setSizes({kPlayerMinimumHeight, kStripFirstHeight});
    new SplitViewAutosaveHelper(QStringLiteral("LeftPaneVSplit"), *split_);

    captureBar_ = new CaptureBar(video_, captures_);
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
    // Every load brings a new player, so its strip starts afresh with it.
    rebuildStrip(player);
    playerTime_.observe(player, [this](MediaTime) { refreshTime(); });
    refreshTime();
}

void LeftPaneView::showMetadata() {
    const auto& metadata = video_.metadata();
    overlayPreview_->setVideoSize(metadata ? double(metadata->width) : 0,
                                  metadata ? double(metadata->height) : 0);
    refreshTime();
}

void LeftPaneView::rebuildStrip(Player* player) {
    const bool hadFocus = strip_ && strip_->hasStripFocus();
    pinch_->setModel(nullptr);
    delete strip_;
    strip_ = nullptr;
    stripModel_.reset();
    const auto& metadata = video_.metadata();
    if (metadata && !video_.sourceURL().isEmpty()) {
        stripModel_ = std::make_unique<StripModel>(toFilesystemPath(video_.sourceURL()), *metadata);
        strip_ = new ThumbnailStripView(*stripModel_);
        strip_->setPlayer(player);
        strip_->setCapturedTimes(captures_.manualTimes());
        connect(&captures_, &CapturedTimes::manualTimesChanged, strip_,
                &ThumbnailStripView::setCapturedTimes);
        connect(strip_, &ThumbnailStripView::captureRequested, &captures_,
                &CapturedTimes::addManualTime);
        strip_->setInOutPoints(settings_.inOutPoints());
        connect(&settings_, &ExportSettingsModel::inOutPointsChanged, strip_,
                &ThumbnailStripView::setInOutPoints);
        showShotMarks();
        connect(strip_, &ThumbnailStripView::inPointRequested, &settings_,
                &ExportSettingsModel::setInPoint);
        connect(strip_, &ThumbnailStripView::outPointRequested, &settings_,
                &ExportSettingsModel::setOutPoint);
        stripArea_->layout()->addWidget(strip_);
        // A strip made after the window's other controls would come last for Tab: it belongs,
        // with everything in it, between the player above it and the capture bar below. The
        // strip stands for its grid there (its focus proxy), so it takes the grid's policy.
        strip_->setFocusPolicy(strip_->grid().focusPolicy());
        QWidget::setTabOrder(playerView_, strip_);
        pinch_->setModel(stripModel_.get());
        playerKeys_->setStrip(strip_);
        if (hadFocus)
            strip_->focusStrip();
    }
    Q_EMIT stripZoomChanged(stripZoom());
}

void LeftPaneView::showShotMarks() {
    if (!strip_)
        return;
    // The marks show the shots a scenes export would take, of the video the strip shows.
    std::vector<MediaTime> starts;
    if (settings_.tab() == ExtractionTab::scenes && shots_.video() == video_.sourceURL())
        for (const Shot& shot : shots_.shots())
            starts.push_back(shot.start);
    strip_->setShotStarts(std::move(starts));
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
    const Player* player = video_.player();
    const auto& metadata = video_.metadata();
    const float rate = metadata ? metadata->nominalFrameRate : kFallbackFrameRate;
    const MediaTime now = player ? player->currentTime() : MediaTime::zero();
    captureBar_->showTime(timecodeLabel(now, rate));
    // The very label an export burns into this frame.
    overlayPreview_->setText(secondsLabel(now));
}

void LeftPaneView::pickVideo() {
    const QStringList chosen =
        chooseVideos(window(), video_.lastVideoPath(), settings_.outputFolder());
    if (!chosen.isEmpty())
        video_.loadVideo(chosen.constFirst());
}

} // namespace kf
