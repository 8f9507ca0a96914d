#pragma once

#include "ui/RaisedBox.h"

class QToolButton;

namespace kf {

class PaneLabel;

// One captured time: its timecode and a button that asks for its removal. A click elsewhere on
// the row asks to show that time in the player.
class ManualTimeRow : public RaisedBox {
    Q_OBJECT
public:
    explicit ManualTimeRow(const QString& timecode, QWidget* parent = nullptr);

    PaneLabel& timecode() const { return *timecode_; }
    QToolButton& removeButton() const { return *remove_; }

Q_SIGNALS:
    void removeRequested();
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showRemoveIcon();

    PaneLabel* timecode_;
    QToolButton* remove_;
    bool pressed_ = false;
};

} // namespace kf
