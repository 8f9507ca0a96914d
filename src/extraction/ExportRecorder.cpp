/*
 * Ties one run to its folder's manifest. The constructor opens the manifest, identifies the video
 * and captures the request's settings and naming. When resuming, it indexes by frame time the
 * earlier records whose video and settings match exactly, and refuses to resume if this video has
 * records under this naming but none match. earlier() checks those records against the files on
 * disk, adopt() verifies an unrecorded file by size and SHA-256 before recording it, and record()
 * appends one manifest line.
 */
#include "ExportRecorder.h"

#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace kf {

namespace {

namespace fs = std::filesystem;

// Renders a setting for a message: strings as they are, null, undefined or an empty object as
// "off", objects and arrays as compact JSON, anything else through QVariant, so 90 reads "90".
QString valueText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined() || (value.isObject() && value.toObject().isEmpty()))
        return QStringLiteral("off");
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

// The path is not compared, because recordsOf picked the records by it.
QString sourceDifference(const SourceIdentity& earlier, const SourceIdentity& now) {
    QStringList differs;
    if (earlier.size != now.size)
        differs << QCoreApplication::translate("kf::extraction", "size");
    if (earlier.modified != now.modified)
        differs << QCoreApplication::translate("kf::extraction", "modification time");
    if (earlier.digest != now.digest)
        differs << QCoreApplication::translate("kf::extraction", "contents");
    return QCoreApplication::translate("kf::extraction",
                                       "the video has changed since the earlier export (%1)")
        .arg(differs.join(QStringLiteral(", ")));
}

// Takes the union of both key sets, sorted, so the message has a stable order. A key missing on
// one side reads as "off": earlier {format:"png"} against now {format:"jpg", quality:90} gives
// "format png, now jpg; quality off, now 90".
QString settingsDifference(const QJsonObject& earlier, const QJsonObject& now) {
    QStringList differs;
    QStringList keys = earlier.keys() + now.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& key : keys)
        if (earlier.value(key) != now.value(key))
            //: A setting's name, its earlier value and its value now: "format png, now jpg".
            differs << QCoreApplication::translate("kf::extraction", "%1 %2, now %3")
                           .arg(key, valueText(earlier.value(key)), valueText(now.value(key)));
    return QCoreApplication::translate("kf::extraction",
                                       "the settings differ from the earlier export (%1)")
        .arg(differs.join(QStringLiteral("; ")));
}

} // namespace

ExportRecorder::ExportRecorder(const ExtractionRequest& request)
    : resume_(request.resume), manifest_(ExportManifest::open(request.outputFolder)),
      source_(identifySource(request.sourceURL)), settings_(manifestSettings(request)),
      naming_(manifestNaming(request)) {
    if (!resume_)
        return;
    // recordsOf already leaves out other naming, so only this naming's records can block a resume.
    const std::vector<ManifestRecord> records = manifest_->recordsOf(source_.path, naming_);
    for (const ManifestRecord& record : records)
        if (record.source == source_ && record.settings == settings_)
            earlier_[record.frameTime].push_back(record);
    // Records of this video that all differ would leave `_1` copies beside every file.
    if (earlier_.empty() && !records.empty()) {
        // Only the newest record explains the refusal: if its video matches, the settings must be
        // what differ.
        const ManifestRecord& last = records.back();
        throw ManifestError(QCoreApplication::translate("kf::extraction", "Cannot resume: %1.")
                                .arg(last.source == source_
                                         ? settingsDifference(last.settings, settings_)
                                         : sourceDifference(last.source, source_)));
    }
}

// A record is "present" only if its file's size on disk equals the recorded size; the first such
// record wins. Otherwise the state comes from the first record tried: "missing" when its size
// cannot be read, else "otherSize".
ExportRecorder::Earlier ExportRecorder::earlier(MediaTime frameTime) const {
    const auto found = earlier_.find(frameTime);
    if (found == earlier_.end())
        return {};
    Earlier result;
    for (const ManifestRecord& record : found->second) {
        const fs::path file = manifest_->folder() / toFilesystemPath(record.file);
        std::error_code error;
        const auto size = fs::file_size(file, error);
        if (!error && qint64(size) == record.size)
            return {.state = Earlier::State::present, .file = file};
        if (result.state == Earlier::State::none)
            result = {.state = error ? Earlier::State::missing : Earlier::State::otherSize,
                      .file = file};
    }
    return result;
}

bool ExportRecorder::adopt(const FrameProvenance& frame, const fs::path& file, qint64 size,
                           const QString& digest) {
    std::error_code error;
    // The cheap size test runs first, so the file is hashed only when it could match.
    if (!resume_ || qint64(fs::file_size(file, error)) != size || error)
        return false;
    QFile existing(fromFilesystemPath(file));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes the whole file by streaming from the device rather than loading it into memory.
    if (!existing.open(QIODevice::ReadOnly) || !hash.addData(&existing) ||
        QString::fromLatin1(hash.result().toHex()) != digest)
        return false;
    record(frame, file, size, digest);
    return true;
}

void ExportRecorder::record(const FrameProvenance& frame, const fs::path& file, qint64 size,
                            const QString& digest) {
    // Stores only the file name, which earlier() joins back onto the manifest's folder.
    manifest_->append({
        .source = source_,
        .settings = settings_,
        .naming = naming_,
        .frameTime = frame.time,
        .frameNumber = frame.frameNumber,
        .file = fromFilesystemPath(file.filename()),
        .size = size,
        .digest = digest,
    });
}

} // namespace kf
