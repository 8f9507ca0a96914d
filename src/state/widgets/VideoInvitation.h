#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kf {

// What the left pane shows while no video is loaded: an invitation to drop a video on the
// window or to pick one.
class VideoInvitation : public QWidget {
    Q_OBJECT
public:
    explicit VideoInvitation(QWidget* parent = nullptr);

    QPushButton& pickButton() const { return *pick_; }

Q_SIGNALS:
    // "Pick video…" was pressed.
    void pickVideoRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyPalette();

    QLabel* symbol_;
    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* pick_;
};

} // namespace kf
