/*
 * Keeps an ordered list, newest first, of at most `limit` distinct video paths, each with the time
 * it was left at. The constructor cleans what was stored; opened() moves a path to the front or
 * inserts it there, and leftAt() updates a path's place.
 */
#include "state/RecentVideos.h"

#include <algorithm>
#include <cmath>

namespace kf {

RecentVideos::RecentVideos(std::vector<RecentVideo> videos) {
    // What the settings file holds may repeat a path or run long: the first of each path counts.
    for (RecentVideo& video : videos) {
        // Empty paths are skipped, and once `limit` entries are kept every later entry is ignored.
        if (video.path.isEmpty() || int(videos_.size()) == limit)
            continue;
        if (std::none_of(videos_.begin(), videos_.end(),
                         [&](const RecentVideo& kept) { return kept.path == video.path; }))
            videos_.push_back(std::move(video));
    }
}

QStringList RecentVideos::paths() const {
    QStringList paths;
    for (const RecentVideo& video : videos_)
        paths << video.path;
    return paths;
}

double RecentVideos::placeOf(const QString& path) const {
    const auto found = std::find_if(videos_.begin(), videos_.end(),
                                    [&](const RecentVideo& video) { return video.path == path; });
    return found == videos_.end() ? 0 : found->seconds;
}

void RecentVideos::opened(const QString& path) {
    const auto found = std::find_if(videos_.begin(), videos_.end(),
                                    [&](const RecentVideo& video) { return video.path == path; });
    if (found != videos_.end()) {
        // The rotation moves the found entry to the front with its saved place and keeps the
        // others in order: opening C in [A, B, C] gives [C, A, B].
        std::rotate(videos_.begin(), found, found + 1);
        return;
    }
    // A new path starts at 0; with 10 already listed, the oldest one is dropped.
    videos_.insert(videos_.begin(), RecentVideo{path, 0});
    if (int(videos_.size()) > limit)
        videos_.pop_back();
}

void RecentVideos::leftAt(const QString& path, double seconds) {
    for (RecentVideo& video : videos_) {
        if (video.path == path)
            video.seconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    }
}

} // namespace kf
