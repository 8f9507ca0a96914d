#pragma once

#include "ui/RaisedBox.h"

#include <optional>

class QToolButton;

namespace kf {

class PaneLabel;
struct LoadFailure;

// A video that would not open, said where the video would have appeared: "Could not open
// holiday.mp4" and what that means below it. The pane stays usable under it; the close button
// asks to put it away, as the next load does.
class LoadErrorNotice : public RaisedBox {
    Q_OBJECT
public:
    explicit LoadErrorNotice(QWidget* parent = nullptr);

    // Hidden while there is no failure.
    void showFailure(const std::optional<LoadFailure>& failure);

    PaneLabel& title() const { return *title_; }
    PaneLabel& reason() const { return *reason_; }
    QToolButton& closeButton() const { return *close_; }

Q_SIGNALS:
    void dismissRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showCloseIcon();

    PaneLabel* title_;
    PaneLabel* reason_;
    QToolButton* close_;
};

} // namespace kf
