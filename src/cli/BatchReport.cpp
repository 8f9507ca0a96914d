/*
 * Keeps the report of a batch export in memory, with one VideoReport and one prepared page section
 * per video, in the order given at construction. Each time add records a finished video, the whole
 * file is written again. For a page, add builds that video's section once, with its status,
 * counts, failures and an embedded JPEG contact sheet of up to twelve of its files. The data form
 * is rebuilt from every VideoReport on each write. Writes go through QSaveFile under the mutex, so
 * workers that finish at the same time write one after another.
 */
#include "BatchReport.h"

#include "extraction/ContactSheet.h"
#include "extraction/ImageWriter.h"
#include "extraction/TimeLabels.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>

namespace kf::cli {

namespace {

namespace fs = std::filesystem;

// Enough to judge a video at a glance while a page of a thousand videos stays light.
constexpr int kSheetPictures = 12;
// With six columns across 900 pixels, each tile is 150 pixels wide, and twelve pictures fill two
// rows.
constexpr int kSheetColumns = 6;
constexpr int kSheetWidth = 900;

// Thrown by write when the report file cannot be saved; it carries the file's error text.
class ReportError : public Error {
public:
    using Error::Error;
};

QJsonArray textArray(const QStringList& texts) {
    QJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

QJsonArray pathArray(const std::vector<fs::path>& paths) {
    QJsonArray array;
    for (const fs::path& path : paths)
        array.append(fromFilesystemPath(path));
    return array;
}

QJsonObject videoObject(const VideoReport& video) {
    QJsonArray written;
    for (std::size_t i = 0; i < video.written.size(); ++i) {
        QJsonObject file{{QStringLiteral("file"), fromFilesystemPath(video.written[i])}};
        // writtenFrames may be shorter than written; a file past its end is listed with its name
        // alone.
        if (i < video.writtenFrames.size()) {
            const double seconds = video.writtenFrames[i].time.seconds();
            // A non-finite time becomes 0, so the field stays a JSON number.
            file.insert(QStringLiteral("time"), std::isfinite(seconds) ? seconds : 0.0);
            file.insert(QStringLiteral("frame"), qint64(video.writtenFrames[i].frameNumber));
        }
        written.append(file);
    }
    return {{QStringLiteral("video"), video.video},
            {QStringLiteral("started"), video.started},
            {QStringLiteral("status"), video.status},
            {QStringLiteral("planned"), qint64(video.planned)},
            {QStringLiteral("written"), written},
            {QStringLiteral("kept"), pathArray(video.kept)},
            {QStringLiteral("skipped"), qint64(video.skipped)},
            {QStringLiteral("failed"), qint64(video.failed)},
            {QStringLiteral("failures"), textArray(video.failures)},
            {QStringLiteral("seconds"), video.seconds}};
}

// Up to kSheetPictures of the video's files, spread evenly over them in name order.
std::vector<fs::path> sheetFiles(const VideoReport& video) {
    // Files kept from an earlier run and files written now are pooled and sorted, so the sheet
    // spans the whole output.
    std::vector<fs::path> files = video.kept;
    files.insert(files.end(), video.written.begin(), video.written.end());
    std::sort(files.begin(), files.end());
    if (files.size() <= std::size_t(kSheetPictures))
        return files;
    std::vector<fs::path> chosen;
    // Index i picks files[size × i / 12]; with 30 files this gives 0, 2, 5, 7, 10, 12, 15, 17, 20,
    // 22, 25 and 27.
    for (int i = 0; i < kSheetPictures; ++i)
        chosen.push_back(files[files.size() * std::size_t(i) / kSheetPictures]);
    return chosen;
}

// A small contact sheet of the files, as a JPEG; empty when there is nothing to show.
QByteArray sheetOf(const VideoReport& video) {
    const std::vector<fs::path> files = sheetFiles(video);
    if (files.empty())
        return {};
    // Rows round up: seven files in six columns take two rows.
    const int rows = int((files.size() + kSheetColumns - 1) / kSheetColumns);
    QSize pictureSize;
    std::vector<ContactSheetCell> cells;
    for (const fs::path& file : files) {
        QImageReader reader(fromFilesystemPath(file));
        // The layout's aspect comes from the first file that reports a size; an unreadable file
        // leaves it empty for the next one to fill.
        if (pictureSize.isEmpty())
            pictureSize = reader.size();
        const QSize size = reader.size();
        // Decodes straight at tile width, never wider than the file: a 1920×1080 picture is read
        // as 150×84, while a 100×50 one stays 100×50.
        if (size.width() > 0)
            reader.setScaledSize(
                size.scaled(kSheetWidth / kSheetColumns, size.height(), Qt::KeepAspectRatio));
        // A picture this reader cannot open (HEIC) leaves its tile dark, with its name.
        cells.push_back({.picture = reader.read(), .label = fromFilesystemPath(file.stem())});
    }
    // When no file reported a size, a 16:9 shape is used.
    if (pictureSize.isEmpty())
        pictureSize = QSize(16, 9);
    const ContactSheetLayout layout =
        ContactSheetLayout::of(kSheetWidth, kSheetColumns, rows, pictureSize);
    const QString header = fromFilesystemPath(fs::path(video.video.toStdString()).filename());
    return encodeImage(drawContactSheet(layout, header, cells), ExportFormat::jpeg, 0.8, false);
}

QByteArray sectionOf(const VideoReport& video) {
    // Names, statuses and failure lines are HTML-escaped before they enter the page.
    QString html = QStringLiteral("<section><h2>%1</h2>\n<p class=\"status\">%2</p>\n")
                       .arg(video.video.toHtmlEscaped(), video.status.toHtmlEscaped());
    // Counts appear only for a video that started; one that could not start shows its status
    // alone.
    if (video.started)
        html += QStringLiteral("<p>Planned %1 · written %2 · written before %3 · skipped %4 · "
                               "failed %5 · %6 s</p>\n")
                    .arg(video.planned)
                    .arg(video.written.size())
                    .arg(video.kept.size())
                    .arg(video.skipped)
                    .arg(video.failed)
                    .arg(video.seconds, 0, 'f', 1);
    if (!video.failures.isEmpty()) {
        html += QStringLiteral("<ul class=\"failures\">\n");
        for (const QString& line : video.failures)
            html += QStringLiteral("<li>%1</li>\n").arg(line.toHtmlEscaped());
        html += QStringLiteral("</ul>\n");
    }
    const QByteArray sheet = sheetOf(video);
    if (!sheet.isEmpty())
        html += QStringLiteral("<img alt=\"the files of %1\" src=\"data:image/jpeg;base64,%2\">\n")
                    .arg(video.video.toHtmlEscaped(), QString::fromLatin1(sheet.toBase64()));
    html += QStringLiteral("</section>\n");
    return html.toUtf8();
}

QByteArray waitingSection(const QString& video) {
    return QStringLiteral("<section><h2>%1</h2>\n<p class=\"status\">Not exported yet</p>"
                          "</section>\n")
        .arg(video.toHtmlEscaped())
        .toUtf8();
}

} // namespace

std::optional<BatchReport::Kind> BatchReport::kindOf(const QString& file) {
    if (file.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
        file.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return Kind::html;
    if (file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return Kind::json;
    return std::nullopt;
}

BatchReport::BatchReport(const QString& file, const std::vector<fs::path>& videos)
    : file_(file), kind_(kindOf(file).value_or(Kind::json)) {
    for (const fs::path& path : videos) {
        const QString video = fromFilesystemPath(path);
        VideoReport waiting;
        waiting.video = video;
        waiting.status = QStringLiteral("Not exported yet");
        videos_.push_back(std::move(waiting));
        // Every video gets a not-yet-exported report and section at once, so the first write
        // already lists every video.
        sections_.push_back(waitingSection(video));
    }
}

void BatchReport::add(std::size_t index, VideoReport video) {
    // The sheet is drawn outside the lock, so that workers do not wait on each other's.
    QByteArray section = kind_ == Kind::html ? sectionOf(video) : QByteArray();
    const std::lock_guard lock(mutex_);
    videos_[index] = std::move(video);
    sections_[index] = std::move(section);
    // Written while the lock is still held, so two workers never write the file at once; if write
    // throws a ReportError, lock_guard still releases the lock.
    write();
}

QJsonObject BatchReport::json() const {
    QJsonArray videos;
    std::int64_t written = 0;
    std::int64_t kept = 0;
    std::int64_t failed = 0;
    // The totals cover every video; those still waiting add nothing.
    for (const VideoReport& video : videos_) {
        videos.append(videoObject(video));
        written += qint64(video.written.size());
        kept += qint64(video.kept.size());
        failed += video.failed;
    }
    return {{QStringLiteral("videos"), videos},
            {QStringLiteral("written"), qint64(written)},
            {QStringLiteral("kept"), qint64(kept)},
            {QStringLiteral("failed"), qint64(failed)}};
}

QByteArray BatchReport::html() const {
    QByteArray page = QByteArrayLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kestrel Frames export "
        "report</title>\n<style>body{font-family:sans-serif;background:#1e1e1e;color:#ddd;"
        "margin:2em}h2{font-size:1.1em;margin-bottom:.2em}img{max-width:100%}"
        ".failures{color:#f88}section{margin-bottom:2em}</style></head><body>\n"
        "<h1>Export report</h1>\n");
    // Sections keep the order of the constructor's list, not the order in which videos finish.
    for (const QByteArray& section : sections_)
        page += section;
    return page + QByteArrayLiteral("</body></html>\n");
}

void BatchReport::write() const {
    QSaveFile file(file_);
    const QByteArray contents =
        kind_ == Kind::html ? html() : QJsonDocument(json()).toJson(QJsonDocument::Indented);
    // A short write also counts as a failure; on any failure commit is never reached, and the
    // earlier file stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        throw ReportError(QCoreApplication::translate("kf::cli", "Cannot write the report “%1”: %2")
                              .arg(file_, file.errorString()));
}

} // namespace kf::cli
