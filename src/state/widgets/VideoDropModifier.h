#pragma once

#include "state/DropCollector.h"

#include <QObject>

class QDropEvent;
class QWidget;

namespace kf {

class DropHighlight;

// Makes a whole window the drop target for videos and folders: a drag that carries local files
// is taken wherever it hovers in the window, also over widgets that take drops of their own
// (a text field would otherwise swallow the file's path as text). Other drags are left to the
// widgets. While a file drag hovers, the window shows the drop highlight. A drop of files none
// of which is a video hands the first to onNotVideo.
class VideoDropModifier : public QObject {
    Q_OBJECT
public:
    VideoDropModifier(QWidget& window, DropCollector::FolderCallback onFolder,
                      DropCollector::VideosCallback onVideos,
                      DropCollector::NotVideoCallback onNotVideo = {});
    ~VideoDropModifier() override;

    // True while a drag of files hovers over the window.
    bool isTargeted() const { return isTargeted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isInWindow(QObject* object) const;
    void setTargeted(bool targeted);
    void collect(const QDropEvent& drop);

    QWidget& window_;
    DropCollector::FolderCallback onFolder_;
    DropCollector::VideosCallback onVideos_;
    DropCollector::NotVideoCallback onNotVideo_;
    bool isTargeted_ = false;
    DropHighlight* highlight_;
};

} // namespace kf
