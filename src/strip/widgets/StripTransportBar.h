#pragma once

#include "media/MediaTime.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kf {

class Player;
class StripModel;

// The bar above the strip: play/pause, the position as a timecode and a frame number, the speed
// while shuttling, and how far apart the thumbnails are at the current zoom. It follows the
// player it is given.
class StripTransportBar : public QWidget {
    Q_OBJECT
public:
    explicit StripTransportBar(StripModel& model, QWidget* parent = nullptr);
    ~StripTransportBar() override;

    // The player whose position and play state show; null for none.
    void setPlayer(Player* player);
    // The position shown, and the player's speed with it; the strip passes on the player's
    // reports.
    void showTime(MediaTime time);
    // Shows the player's speed now, after the strip changed it.
    void showRate();

    QToolButton& playPauseButton() const { return *playPause_; }
    QLabel& timecodeLabel() const { return *timecode_; }
    QLabel& frameLabel() const { return *frame_; }
    // "2×", "−4×" while shuttling; hidden otherwise.
    QLabel& rateLabel() const { return *rate_; }
    QLabel& spacingLabel() const { return *spacing_; }

Q_SIGNALS:
    // The play/pause button was clicked.
    void playPauseClicked();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPlaying(bool playing);
    void showSpacing();
    void applyPalette();

    StripModel& model_;
    QPointer<Player> player_;
    MediaTime time_ = MediaTime::zero();
    bool playing_ = false;
    QToolButton* playPause_;
    QLabel* timecode_;
    QLabel* separator_;
    QLabel* frame_;
    QLabel* rate_;
    QLabel* ruler_;
    QLabel* spacing_;
    QWidget* spacingRow_;
};

} // namespace kf
