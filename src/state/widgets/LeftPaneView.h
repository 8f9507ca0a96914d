#pragma once

#include "media/TimeObservation.h"
#include "strip/StripZoom.h"

#include <QWidget>

#include <memory>
#include <optional>

class QSplitter;
class QStackedLayout;

namespace kf {

class CaptureBar;
class CapturedTimes;
class ExportSettingsModel;
class ShotFinder;
class LoadedVideo;
class FrameCopyShortcut;
class LoadErrorNotice;
class OverlayPreview;
class PlayerKeys;
class PinchZoom;
class Player;
class PlayerView;
class StripModel;
class ThumbnailStripView;
class VideoInvitation;

// The left half of the main window. Without a video it invites the user to drop or pick one;
// with one it shows the player (with the live overlay preview) above the frame strip, in a
// vertical split kept under "LeftPaneVSplit", and the capture bar below. It follows the loaded
// video's player and reads and writes only the video, its captures and the settings.
class LeftPaneView : public QWidget {
    Q_OBJECT
public:
    explicit LeftPaneView(LoadedVideo& video, CapturedTimes& captures,
                          ExportSettingsModel& settings, const ShotFinder& shots,
                          QWidget* parent = nullptr);
    ~LeftPaneView() override;

    bool showsPlayer() const;
    VideoInvitation& invitation() const { return *invitation_; }
    QSplitter& split() const { return *split_; }
    PlayerView& playerView() const { return *playerView_; }
    OverlayPreview& overlayPreview() const { return *overlayPreview_; }
    QWidget& stripArea() const { return *stripArea_; }
    // The frame strip of the loaded video, while its metadata is known; null otherwise.
    ThumbnailStripView* stripView() const { return strip_; }
    StripModel* stripModel() const { return stripModel_.get(); }
    // The zoom commands of the current strip, none without one.
    std::optional<StripZoom> stripZoom() const;
    CaptureBar& captureBar() const { return *captureBar_; }
    FrameCopyShortcut& copyShortcut() const { return *copyShortcut_; }
    PlayerKeys& playerKeys() const { return *playerKeys_; }
    LoadErrorNotice& loadErrorNotice() const { return *loadError_; }

Q_SIGNALS:
    // A strip came or went: the View menu's zoom commands follow.
    void stripZoomChanged(const std::optional<kf::StripZoom>& zoom);

private:
    QWidget* buildPlayerLayout();
    void rebuildStrip(Player* player);
    // Marks the first cell of each shot while one still per shot is chosen.
    void showShotMarks();
    void showPlayer(Player* player);
    void showMetadata();
    void refreshTime();
    void pickVideo();

    LoadedVideo& video_;
    CapturedTimes& captures_;
    ExportSettingsModel& settings_;
    const ShotFinder& shots_;
    LoadErrorNotice* loadError_;
    QStackedLayout* pages_;
    VideoInvitation* invitation_;
    FrameCopyShortcut* copyShortcut_;
    PlayerKeys* playerKeys_;
    QWidget* playerPage_ = nullptr;
    QSplitter* split_ = nullptr;
    PlayerView* playerView_ = nullptr;
    OverlayPreview* overlayPreview_ = nullptr;
    // Holds the frame strip; a plain raised fill while there is none.
    QWidget* stripArea_ = nullptr;
    // One model per load, even of a file like the last or the same file again; the strip view
    // goes before its model.
    std::unique_ptr<StripModel> stripModel_;
    ThumbnailStripView* strip_ = nullptr;
    PinchZoom* pinch_ = nullptr;
    CaptureBar* captureBar_ = nullptr;
    // The readout and the preview follow the player's time.
    TimeObservation playerTime_;
};

} // namespace kf
