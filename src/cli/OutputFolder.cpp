#include "OutputFolder.h"

#include "extraction/ExtractionPipeline.h"
#include "extraction/OutputFile.h"
#include "extraction/VideoMetadata.h"
#include "media/FilePaths.h"

namespace kf::cli {

namespace {

namespace fs = std::filesystem;

const QString nameToken = QStringLiteral("{name}");

QString lastComponent(const fs::path& path) {
    const fs::path name = path.filename().empty() ? path.parent_path().filename() : path.filename();
    return fromFilesystemPath(name.empty() ? path : name);
}

} // namespace

OutputFolder::OutputFolder(QString text)
    : text_(std::move(text)), perVideo_(text_.contains(nameToken)) {}

fs::path OutputFolder::folderFor(const fs::path& video) const {
    if (!perVideo_)
        return toFilesystemPath(text_);
    // The same safe stem as a file name: no separators, never "." or "..".
    const QString name = safeFileStem(fromFilesystemPath(video.stem()), QString());
    return toFilesystemPath(QString(text_).replace(nameToken, name));
}

fs::path OutputFolder::existingPart() const {
    const QString before = text_.left(text_.indexOf(nameToken));
    const qsizetype slash = before.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return fs::path(".");
    return toFilesystemPath(slash == 0 ? QStringLiteral("/") : before.left(slash));
}

bool OutputFolder::wouldCreate(const fs::path& video) const {
    std::error_code error;
    return perVideo_ && !fs::exists(folderFor(video), error);
}

fs::path OutputFolder::prepare(const fs::path& video, std::stop_token stop) const {
    const fs::path folder = folderFor(video);
    if (!wouldCreate(video))
        return folder;
    std::error_code error;
    const fs::path base = existingPart();
    if (!fs::is_directory(base, error))
        throw ExtractionPipeline::ExtractionError::outputFolderUnavailable(lastComponent(base));
    VideoMetadata::load(video, std::move(stop));
    fs::create_directories(folder, error);
    // Another job making the same folder at the same moment is fine; the run's own check
    // catches a folder that still cannot take files.
    return folder;
}

} // namespace kf::cli
