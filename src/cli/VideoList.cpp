/*
 * Reads the video paths for `export --from`, from a named file or from standard input for "-".
 * Failing to open or read either one becomes a UsageError that names the source and gives Qt's
 * error text. The bytes are split on newlines and kept unconverted as paths.
 */
#include "VideoList.h"

#include "UsageError.h"
#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace kf::cli {

std::vector<std::filesystem::path> readVideoList(const QString& source) {
    QFile file;
    const bool fromInput = source == QLatin1String("-");
    // In the file case the comma operator sets the file name before opening.
    const bool opened = fromInput ? file.open(stdin, QIODevice::ReadOnly)
                                  : (file.setFileName(source), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Cannot read the list of videos “%1”: %2")
                .arg(source, file.errorString()));

    const QByteArray text = file.readAll();
    // readAll can fail partway through, so the device's error is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw UsageError(
            QCoreApplication::translate("kf::cli", "Cannot read the list of videos “%1”: %2")
                .arg(source, file.errorString()));
    std::vector<std::filesystem::path> videos;
    // Paths are bytes in the file system's encoding; keep them so, line by line.
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            videos.emplace_back(line.toStdString());
    return videos;
}

} // namespace kf::cli
