#include "ExportRecorder.h"

#include "media/FilePaths.h"

#include <QCryptographicHash>
#include <QFile>

namespace kf {

namespace fs = std::filesystem;

ExportRecorder::ExportRecorder(const ExtractionRequest& request)
    : resume_(request.resume), manifest_(ExportManifest::open(request.outputFolder)),
      source_(identifySource(request.sourceURL)), settings_(manifestSettings(request)),
      naming_(manifestNaming(request)) {
    if (resume_)
        earlier_ = EarlierExport(*manifest_, source_, settings_, naming_);
}

bool ExportRecorder::adopt(const RecordedStill& still) {
    std::error_code error;
    if (!resume_ || qint64(fs::file_size(still.file, error)) != still.size || error)
        return false;
    QFile existing(fromFilesystemPath(still.file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!existing.open(QIODevice::ReadOnly) || !hash.addData(&existing) ||
        QString::fromLatin1(hash.result().toHex()) != still.digest)
        return false;
    record(still);
    return true;
}

void ExportRecorder::record(const RecordedStill& still) {
    manifest_->append({
        .source = source_,
        .settings = settings_,
        .naming = naming_,
        .requestedTime = still.requestedTime,
        .frameTime = still.frame.time,
        .frameNumber = still.frame.frameNumber,
        .file = fromFilesystemPath(still.file.filename()),
        .size = still.size,
        .digest = still.digest,
        .pictureHash = still.pictureHash,
    });
}

} // namespace kf
