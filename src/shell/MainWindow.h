#pragma once

#include <QMainWindow>

namespace kf {

class ContentView;

// The single main window: no title text of its own (the desktop shows the application name),
// 980×620 on first open, never smaller than its content's minimum.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{980, 620};

    explicit MainWindow(QWidget* parent = nullptr);

    ContentView& content() const { return *content_; }

private:
    ContentView* content_;
};

} // namespace kf
