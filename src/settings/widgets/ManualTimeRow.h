#pragma once

#include "app/controls/RaisedBox.h"

class QToolButton;

namespace kf {

class PaneLabel;

// One captured time: its timecode and a button that asks for its removal.
class ManualTimeRow : public RaisedBox {
    Q_OBJECT
public:
    explicit ManualTimeRow(const QString& timecode, QWidget* parent = nullptr);

    PaneLabel& timecode() const { return *timecode_; }
    QToolButton& removeButton() const { return *remove_; }

Q_SIGNALS:
    void removeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showRemoveIcon();

    PaneLabel* timecode_;
    QToolButton* remove_;
};

} // namespace kf
