#pragma once

#include "feedback/FeedbackConfig.h"

#include <QDialog>

namespace kf {

class FeedbackView;

// The window of the feedback form, "Send Feedback": fixed in size, closable, not resizable.
// Cancel, Escape and the window's close button ask before they throw away words that have not
// been sent; Done closes it at once.
class FeedbackWindow : public QDialog {
    Q_OBJECT
public:
    FeedbackWindow(const FeedbackConfig& config, QWidget* parent = nullptr);

    FeedbackView& view() const { return *view_; }

    void reject() override;

private:
    bool confirmDiscard();

    FeedbackView* view_;
};

} // namespace kf
