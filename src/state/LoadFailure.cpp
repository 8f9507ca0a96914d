#include "state/LoadFailure.h"

#include "extraction/VideoMetadata.h"
#include "media/MediaError.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace kf {

namespace {

const QString notAVideoText = QStringLiteral("This file is not a video Kestrel Frames can read.");
const QString noVideo = QStringLiteral("This file holds no video, only sound or pictures.");

} // namespace

QString LoadFailure::message() const {
    if (detail.isEmpty())
        return text;
    // "…can read." becomes "…can read (reason)."
    QString line = text;
    if (line.endsWith(QLatin1Char('.')))
        line.chop(1);
    return line + QStringLiteral(" (") + detail + QStringLiteral(").");
}

LoadFailure loadFailureOf(const QString& path, const std::exception& error) {
    if (dynamic_cast<const VideoMetadataError*>(&error))
        return {path, noVideo, {}};
    if (const auto* media = dynamic_cast<const MediaError*>(&error)) {
        const QString reason = media->reason().isEmpty() ? media->text() : media->reason();
        switch (media->code()) {
        case MediaError::Code::openFailed: {
            const QFileInfo file(path);
            if (!file.exists())
                return {path, QStringLiteral("This file does not exist."), {}};
            if (!file.isReadable())
                return {path, QStringLiteral("Kestrel Frames may not read this file."), reason};
            return {path, notAVideoText, reason};
        }
        case MediaError::Code::noVideoStream:
            return {path, noVideo, {}};
        default:
            return {path, QStringLiteral("Kestrel Frames could not decode this video."), reason};
        }
    }
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return {path, own->text(), {}};
    return {path, QStringLiteral("This video could not be opened."),
            QString::fromLocal8Bit(error.what())};
}

LoadFailure notAVideo(const QString& path) {
    return {path, notAVideoText, QMimeDatabase().mimeTypeForFile(path).comment()};
}

} // namespace kf
