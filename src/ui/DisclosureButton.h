#pragma once

#include <QAbstractButton>

namespace kf {

// The title of a section that folds open: a small triangle, pointing right while closed and
// down while open, before the title. It looks the same under the pointer, pressed, open or
// closed (only the triangle turns), as a disclosure does, rather than turning into a raised
// button; a keyboard focus ring shows when it is reached with Tab.
class DisclosureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DisclosureButton(const QString& title, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    // Turns the triangle; the caller shows or hides what it discloses.
    void setExpanded(bool expanded);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool expanded_ = false;
};

} // namespace kf
