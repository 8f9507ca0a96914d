#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kf {

// A video opened lately and the time it was left at.
struct RecentVideo {
    QString path;
    double seconds = 0;

    friend bool operator==(const RecentVideo&, const RecentVideo&) = default;
};

// The videos opened lately, newest first, each path once, at most `limit` of them.
class RecentVideos {
public:
    static constexpr int limit = 10;

    explicit RecentVideos(std::vector<RecentVideo> videos = {});

    const std::vector<RecentVideo>& videos() const { return videos_; }
    QStringList paths() const;
    // Where `path` was left; 0 when it is not in the list.
    double placeOf(const QString& path) const;

    // Puts `path` first, keeping where it was left.
    void opened(const QString& path);
    // Notes where `path` was left, if it is in the list.
    void leftAt(const QString& path, double seconds);
    void clear() { videos_.clear(); }

private:
    std::vector<RecentVideo> videos_;
};

} // namespace kf
