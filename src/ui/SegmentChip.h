#pragma once

#include <QPushButton>

namespace kf {

// One chip of a ProSegmented control. It looks and clicks like a button, but it is one of a
// single choice, so assistive technology hears a radio button, checked while it is on.
class SegmentChip : public QPushButton {
    Q_OBJECT
public:
    explicit SegmentChip(const QString& label, QWidget* parent = nullptr);

    bool isOn() const;
    void setOn(bool on);
};

} // namespace kf
