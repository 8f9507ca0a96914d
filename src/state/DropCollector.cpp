/*
 * Tallies the answers of one drop and sorts each path into a folder, a movie or some other file.
 * Only the answer that brings the count to total_ hands over the movies or, if none came, the
 * first other file.
 */
#include "state/DropCollector.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

namespace kf {

namespace {

bool isVideoType(const QString& name) {
    return name.startsWith(QLatin1String("video/"));
}

} // namespace

DropCollector::DropCollector(int total, FolderCallback onFolder, VideosCallback onVideos,
                             NotVideoCallback onNotVideo)
    : total_(total), onFolder_(std::move(onFolder)), onVideos_(std::move(onVideos)),
      onNotVideo_(std::move(onNotVideo)) {}

void DropCollector::receive(const std::optional<QString>& path) {
    ++received_;
    if (path && !path->isEmpty()) {
        const QFileInfo info(*path);
        if (info.isDir()) {
            if (onFolder_)
                onFolder_(info.absoluteFilePath());
        } else if (info.isFile() && isMovieFile(info.absoluteFilePath())) {
            videos_.append(info.absoluteFilePath());
        } else if (info.isFile() && firstNotVideo_.isEmpty()) {
            firstNotVideo_ = info.absoluteFilePath();
        }
    }
    // With total_ at 3, the third answer ends the drop. Answers after it still count and may still
    // call onFolder_, but they never hand over the lists again.
    if (received_ != total_)
        return;
    if (!videos_.isEmpty()) {
        if (onVideos_)
            onVideos_(videos_);
    } else if (!firstNotVideo_.isEmpty() && onNotVideo_) {
        onNotVideo_(firstNotVideo_);
    }
}

bool DropCollector::isMovieFile(const QString& path) {
    // With its default mode, mimeTypeForFile weighs both the file name and the file's content.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (isVideoType(type.name()))
        return true;
    // A subtype (an application/… name whose parent is a video type) is a movie too.
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(), isVideoType);
}

} // namespace kf
