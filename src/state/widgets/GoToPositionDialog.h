#pragma once

#include "media/MediaTime.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace kf {

class PaneLabel;

// "Go to Time or Frame": one field that takes a time, a timecode or a frame number (see
// readPositionEntry). Go stays with the dialog while the text names no place in the video, and
// the line under the field says why.
class GoToPositionDialog : public QDialog {
    Q_OBJECT
public:
    GoToPositionDialog(double frameRate, MediaTime duration, QWidget* parent = nullptr);

    // Asks, modally; the place chosen, or nothing when cancelled.
    static std::optional<MediaTime> ask(QWidget* parent, double frameRate, MediaTime duration);

    QLineEdit& field() const { return *field_; }
    PaneLabel& hint() const { return *hint_; }
    // The place of the last accepted text.
    MediaTime chosen() const { return chosen_; }

    void accept() override;

private:
    double frameRate_;
    MediaTime duration_;
    QLineEdit* field_;
    PaneLabel* hint_;
    MediaTime chosen_;
};

} // namespace kf
