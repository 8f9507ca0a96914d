#pragma once

#include <QPointer>
#include <QWidget>

namespace kf {

// A frame in the accent colour around `owner` while the keyboard has brought the focus to it,
// for a widget that cannot draw one itself (mpv draws the player's picture over anything its
// widget paints). It lies over `owner` as a child on top of the others, lets every mouse event
// through and is hidden the rest of the time, so that it costs nothing while unseen. Like the
// style's own focus frames it stays away after a click, which shows where the focus went.
class KeyboardFocusFrame : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardFocusFrame(QWidget& owner);

    static constexpr int lineWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> owner_;
    bool fromKeyboard_ = false;
};

} // namespace kf
