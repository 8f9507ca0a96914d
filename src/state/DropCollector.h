#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kf {

// Gathers the answers of one drop's items, one receive() per item. A folder is handed to
// onFolder at once (so of several folders the last one answered wins); movie files are
// collected and handed to onVideos once, in answer order, when the last answer is in. Other
// files are skipped, and when the drop brought no movie the first of them goes to onNotVideo,
// so that the user hears why nothing opened. Items without a path and paths that cannot be read
// are skipped silently.
class DropCollector {
public:
    using FolderCallback = std::function<void(const QString& folder)>;
    using VideosCallback = std::function<void(const QStringList& videos)>;
    using NotVideoCallback = std::function<void(const QString& file)>;

    DropCollector(int total, FolderCallback onFolder, VideosCallback onVideos,
                  NotVideoCallback onNotVideo = {});

    // One item's answer: its local path, or nothing when it gave none.
    void receive(const std::optional<QString>& path);

    int total() const { return total_; }
    int received() const { return received_; }
    const QStringList& videos() const { return videos_; }

    // Whether the file at `path` is a movie: its MIME type (by name and content) is video/*.
    static bool isMovieFile(const QString& path);

private:
    int total_;
    int received_ = 0;
    QStringList videos_;
    QString firstNotVideo_;
    FolderCallback onFolder_;
    VideosCallback onVideos_;
    NotVideoCallback onNotVideo_;
};

} // namespace kf
