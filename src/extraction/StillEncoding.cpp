/*
 * Turns one decoded still into an EncodedFrame: it draws the time label when the overlay is on,
 * encodes the picture with its provenance, hashes the bytes with SHA-256 and stages them in the
 * output folder. Every failure of these steps that is caught below comes back as an EncodedFrame
 * without a file, so callers check `file` and `error` instead of catching.
 */
#include "StillEncoding.h"

#include "ImageWriter.h"
#include "Overlay.h"
#include "TimeLabels.h"

#include <QCryptographicHash>

namespace kf {

namespace {
EncodedFrame encodingFailed(const QString& error, bool endsTheRun = false) {
    return {
        .file = std::nullopt, .error = error, .endsTheRun = endsTheRun, .size = 0, .digest = {}};
}
} // namespace

EncodedFrame encodeFrame(QImage image, const ExtractionRequest& request,
                         const FrameProvenance& provenance, WriteRoute route) {
    try {
        if (request.overlay.enabled)
            image =
                renderOverlay(image, secondsLabel(provenance.time), request.overlay.position,
                              image.height() * request.overlay.fontPercent, request.overlay.style);
        QByteArray bytes = encodeImage(image, request.format, encoderSetting(request),
                                       request.lossless, provenance);
        // Drops this function's hold on the picture once the bytes exist, so the pixels need not
        // stay referenced here while hashing and staging.
        image = QImage();
        const qint64 size = bytes.size();
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // Flushing here rather than at the commit keeps the wait for the disk off the run's
        // thread, beside the next frame's decoding.
        return {.file = StagedFile(request.outputFolder, std::move(bytes), route),
                .error = {},
                .endsTheRun = false,
                .size = size,
                .digest = digest};
    } catch (const ImageExportError& error) {
        // This handler comes before the general Error handler so the export error's own endsTheRun
        // is kept; every other failure leaves endsTheRun false, so later stills still get their
        // try.
        return encodingFailed(error.text(), error.endsTheRun());
    } catch (const Error& error) {
        return encodingFailed(error.text());
    } catch (const std::exception& error) {
        return encodingFailed(QString::fromUtf8(error.what()));
    }
}

} // namespace kf
