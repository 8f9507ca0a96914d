#pragma once

#include <QTimer>
#include <QWidget>

class QSplitter;
class QStackedLayout;

namespace kf {

class CaptureBar;
class ExtractionViewModel;
class FrameCopyShortcut;
class OverlayPreview;
class Player;
class PlayerView;
class VideoInvitation;

// The left half of the main window. Without a video it invites the user to drop or pick one;
// with one it shows the player (with the live overlay preview) above the frame strip, in a
// vertical split kept under "LeftPaneVSplit", and the capture bar below. It follows the view
// model's player and reads and writes only the view model.
class LeftPaneView : public QWidget {
    Q_OBJECT
public:
    explicit LeftPaneView(ExtractionViewModel& vm, QWidget* parent = nullptr);
    ~LeftPaneView() override;

    bool showsPlayer() const;
    VideoInvitation& invitation() const { return *invitation_; }
    QSplitter& split() const { return *split_; }
    PlayerView& playerView() const { return *playerView_; }
    OverlayPreview& overlayPreview() const { return *overlayPreview_; }
    QWidget& stripArea() const { return *stripArea_; }
    CaptureBar& captureBar() const { return *captureBar_; }
    FrameCopyShortcut& copyShortcut() const { return *copyShortcut_; }

private:
    QWidget* buildPlayerLayout();
    void showPlayer(Player* player);
    void showMetadata();
    void refreshTime();
    void pickVideo();

    ExtractionViewModel& vm_;
    QStackedLayout* pages_;
    VideoInvitation* invitation_;
    FrameCopyShortcut* copyShortcut_;
    QWidget* playerPage_ = nullptr;
    QSplitter* split_ = nullptr;
    PlayerView* playerView_ = nullptr;
    OverlayPreview* overlayPreview_ = nullptr;
    // Until the frame strip exists, a plain raised fill holds its place in the split.
    QWidget* stripArea_ = nullptr;
    CaptureBar* captureBar_ = nullptr;
    // The readout and the preview poll the player's time at 30 Hz while a player exists.
    QTimer clock_;
};

} // namespace kf
