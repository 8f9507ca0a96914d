#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace kf {

class CapturedTimes;
class ExportSettingsModel;
class LoadedVideo;

// The player's keys, wherever the left pane has the focus outside the frame strip (which keeps
// its own table) and outside text fields: Space plays and pauses, Left/Right step one frame
// (Alt jumps 30 s, Shift a minute), J/K/L shuttle, Q/M capture the frame shown and I/O set the
// in and out points there (Shift+I/Shift+O clear them). The keys are
// taken before the focused widget sees them, so Space on a focused button plays rather than
// clicks it.
class PlayerKeys : public QObject {
    Q_OBJECT
public:
    // Acts for key presses inside `pane`, except inside `strip` while that is set.
    PlayerKeys(QWidget& pane, const LoadedVideo& video, CapturedTimes& captures,
               ExportSettingsModel& settings);
    ~PlayerKeys() override;

    void setStrip(QWidget* strip) { strip_ = strip; }
    // True when the key was the player's; also without a player, so that it goes no further.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOurs(QObject* receiver) const;
    void shuttle(double rate);
    void jump(double seconds);

    QWidget& pane_;
    const LoadedVideo& video_;
    CapturedTimes& captures_;
    ExportSettingsModel& settings_;
    QPointer<QWidget> strip_;
};

} // namespace kf
