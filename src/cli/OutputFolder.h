#pragma once

#include <QString>
#include <filesystem>
#include <stop_token>

namespace kf::cli {

// The -o DIR of an export. With {name} in it each video gets its own folder, named from the
// video's base name; that folder is the only one the program ever creates, and only below a
// part of DIR that exists already, so a mistyped path is refused rather than built.
class OutputFolder {
public:
    explicit OutputFolder(QString text);

    bool isPerVideo() const { return perVideo_; }
    // The folder for `video`.
    std::filesystem::path folderFor(const std::filesystem::path& video) const;
    // True when folderFor(video) does not exist yet and prepare() would create it.
    bool wouldCreate(const std::filesystem::path& video) const;
    // folderFor(video), created first when it is a per-video folder that is missing and the
    // video opens as one (so a video that cannot be read leaves no empty folder behind). Throws
    // ExtractionError (output folder unavailable) when the part before {name} is missing, or
    // the probe's error.
    std::filesystem::path prepare(const std::filesystem::path& video, std::stop_token stop) const;

    // The part of DIR before the component with {name}: it must exist already.
    std::filesystem::path existingPart() const;

private:
    QString text_;
    bool perVideo_;
};

} // namespace kf::cli
