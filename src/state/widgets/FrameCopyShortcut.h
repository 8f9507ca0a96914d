#pragma once

#include <QObject>
#include <functional>

class QShortcut;
class QWidget;

namespace kf {

// Ctrl+C anywhere in the window copies the frame under the playhead, whichever widget has the
// focus (the frame strip, a button, the player). The one exception is text: a field, editor or
// label with selected text keeps Ctrl+C and copies that text, as everywhere else on the desktop.
// A text field without a selection has nothing to copy, so there Ctrl+C copies the frame too.
class FrameCopyShortcut : public QObject {
    Q_OBJECT
public:
    // Active in the window of `scope` while enabled.
    FrameCopyShortcut(QWidget& scope, std::function<void()> copyFrame);
    ~FrameCopyShortcut() override;

    void setEnabled(bool enabled);
    bool isEnabled() const;

Q_SIGNALS:
    // Ctrl+C went to the frame: emitted as the copy starts, before the frame is decoded.
    void frameCopyStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& scope_;
    QShortcut* shortcut_;
};

} // namespace kf
