#pragma once

#include <QWidget>

class QSplitter;

namespace kf {

// The window's content: a horizontal split of the left pane (player and strip) and the right
// pane (settings and export), whose divider position is kept under "MainSplit". Until the real
// panes are set, each side holds an empty placeholder.
class ContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize minimumContentSize{720, 480};

    explicit ContentView(QWidget* parent = nullptr);

    QSplitter& split() const { return *split_; }
    // Takes ownership of `pane` and puts it in place of the current one on that side.
    void setLeftPane(QWidget* pane) { replacePane(0, pane); }
    void setRightPane(QWidget* pane) { replacePane(1, pane); }

private:
    void replacePane(int index, QWidget* pane);

    QSplitter* split_;
};

} // namespace kf
