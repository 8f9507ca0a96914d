/*
 * Turns an exception raised while opening a video into a LoadFailure: the path, a sentence for the
 * user and an optional detail. The sentence is chosen by the exception's dynamic type and, for
 * media errors, by error code and the file's state on disk. message() joins the sentence and the
 * detail into one line. notAVideo builds the same kind of failure, taking the detail from the
 * file's MIME type description.
 */
#include "state/LoadFailure.h"

#include "extraction/VideoMetadata.h"
#include "media/MediaError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

namespace kf {

namespace {

QString notAVideoText() {
    return QCoreApplication::translate("kf::LoadFailure",
                                       "This file is not a video Kestrel Frames can read.");
}
QString noVideo() {
    return QCoreApplication::translate("kf::LoadFailure",
                                       "This file holds no video, only sound or pictures.");
}

} // namespace

QString LoadFailure::message() const {
    if (detail.isEmpty())
        return text;
    // "…can read." becomes "…can read (reason)."
    QString line = text;
    // Only a final full stop is dropped; a text without one is kept whole, giving "text
    // (detail).".
    if (line.endsWith(QLatin1Char('.')))
        line.chop(1);
    //: %1 is why a video did not open, without its full stop; %2 the system's reason.
    return QCoreApplication::translate("kf::LoadFailure", "%1 (%2).").arg(line, detail);
}

LoadFailure loadFailureOf(const QString& path, const std::exception& error) {
    // A metadata error is shown as a file without video, with no detail.
    if (dynamic_cast<const VideoMetadataError*>(&error))
        return {path, noVideo(), {}};
    if (const auto* media = dynamic_cast<const MediaError*>(&error)) {
        // The error's own text stands in when it gives no reason.
        const QString reason = media->reason().isEmpty() ? media->text() : media->reason();
        switch (media->code()) {
        case MediaError::Code::openFailed: {
            const QFileInfo file(path);
            // An open failure is told apart by the file on disk: missing gives no detail;
            // unreadable or otherwise unopenable carries the reason.
            if (!file.exists())
                return {path,
                        QCoreApplication::translate("kf::LoadFailure", "This file does not exist."),
                        {}};
            if (!file.isReadable())
                return {path,
                        QCoreApplication::translate("kf::LoadFailure",
                                                    "Kestrel Frames may not read this file."),
                        reason};
            return {path, notAVideoText(), reason};
        }
        case MediaError::Code::noVideoStream:
            return {path, noVideo(), {}};
        // Every other media code is shown as a decode failure, with the reason as detail.
        default:
            return {path,
                    QCoreApplication::translate("kf::LoadFailure",
                                                "Kestrel Frames could not decode this video."),
                    reason};
        }
    }
    // The program's own errors show their text as it is, with no detail.
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return {path, own->text(), {}};
    // Any other exception gets a general sentence, with what() as the detail.
    return {path, QCoreApplication::translate("kf::LoadFailure", "This video could not be opened."),
            QString::fromLocal8Bit(error.what())};
}

LoadFailure notAVideo(const QString& path) {
    return {path, notAVideoText(), QMimeDatabase().mimeTypeForFile(path).comment()};
}

} // namespace kf
