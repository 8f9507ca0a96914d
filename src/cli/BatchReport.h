#pragma once

#include "extraction/ExtractionPipeline.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace kf::cli {

// What one video of a batch came to.
struct VideoReport {
    QString video;
    // The video's result line, or why it could not start.
    QString status;
    bool started = false;
    std::int64_t planned = 0;
    std::vector<std::filesystem::path> written;
    std::vector<FrameProvenance> writtenFrames;
    // Files an earlier run had written, left as they were by --resume.
    std::vector<std::filesystem::path> kept;
    std::int64_t skipped = 0;
    std::int64_t failed = 0;
    QStringList failures;
    double seconds = 0;
};

// The account of a batch that a person reads, as a page (with a small contact sheet of each
// video's files) or as data. Rewritten after every video, each time whole: a reader never sees
// half a page, and a batch that is killed leaves the account of what it finished.
class BatchReport {
public:
    enum class Kind { html, json };

    // The kind the file's name asks for; absent for a name that ends in neither.
    static std::optional<Kind> kindOf(const QString& file);

    // `file` must name one of the kinds. Every video starts as not yet exported.
    BatchReport(const QString& file, const std::vector<std::filesystem::path>& videos);

    // Takes the video's result and writes the report again. Safe from several workers. Throws
    // Error when the file cannot be written.
    void add(std::size_t index, VideoReport video);

    // The report as data, and as a page.
    QJsonObject json() const;
    QByteArray html() const;

private:
    void write() const;

    QString file_;
    Kind kind_;
    mutable std::mutex mutex_;
    std::vector<VideoReport> videos_;
    // Each video's part of the page, made once when it is added: the sheet costs a decode of
    // every picture shown.
    std::vector<QByteArray> sections_;
};

} // namespace kf::cli
