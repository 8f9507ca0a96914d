#pragma once

#include <QMainWindow>

namespace kf {

class ContentView;

// The single main window, titled after the loaded video ("holiday.mp4 — Kestrel Frames"). It
// opens as it was left (size, place, maximised), 980×620 the first time, and is never smaller
// than its content's minimum.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{980, 620};

    explicit MainWindow(QWidget* parent = nullptr);

    ContentView& content() const { return *content_; }

    // Names the video at `path` in the title; an empty path leaves the program's name alone.
    void showVideoName(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ContentView* content_;
};

} // namespace kf
