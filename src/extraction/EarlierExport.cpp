/*
 * Indexes an export manifest's records of one video and naming by the time each plan asked for,
 * and answers, per planned time, whether a recorded file is still on disk at its recorded size.
 * The constructor keeps only records whose source identity and settings equal the current ones.
 * When records exist but none match, it throws a ManifestError built by the difference helpers
 * from the last record. still() consults the disk on every call, so a file removed after
 * construction shows as missing.
 */
#include "EarlierExport.h"

#include "media/FilePaths.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace kf {

namespace {

namespace fs = std::filesystem;

// Renders one setting for the difference message. Strings stay as they are. Null, absent and
// empty-object values read "off", as for a disabled overlay written as an empty object. Objects
// and arrays become compact JSON, and other values go through QVariant, so 0.85 shows as "0.85".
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

// The path is not compared, since recordsOf returns only records whose path equals this one.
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

// Walks the sorted union of both key sets, so the message is stable. A key missing on one side
// compares against an undefined value and prints as "off".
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

EarlierExport::EarlierExport(const ExportManifest& manifest, const SourceIdentity& source,
                             const QJsonObject& settings, const QJsonObject& naming)
    : folder_(manifest.folder()) {
    // Several records may share a requested time, such as repeated exports that left stem_1
    // copies; all of them are kept, in manifest order.
    const std::vector<ManifestRecord> records = manifest.recordsOf(source.path, naming);
    for (const ManifestRecord& record : records)
        if (record.source == source && record.settings == settings)
            byRequested_[record.requestedTime].push_back({.frameTime = record.frameTime,
                                                          .file = record.file,
                                                          .size = record.size,
                                                          .pictureHash = record.pictureHash});
    // Only a manifest with no matching record at all refuses to resume; matching records beside
    // mismatched ones resume silently. When the last record's source matches, its settings must be
    // what differs.
    if (byRequested_.empty() && !records.empty()) {
        const ManifestRecord& last = records.back();
        throw ManifestError(QCoreApplication::translate("kf::extraction", "Cannot resume: %1.")
                                .arg(last.source == source
                                         ? settingsDifference(last.settings, settings)
                                         : sourceDifference(last.source, source)));
    }
}

// Returns the first record for `requested` whose file exists at its recorded size. Otherwise it
// reports the first record's failure: missing when its size could not be read, otherSize when the
// size differs. Example: the first file was deleted and the second is intact, so the second is
// present. No record at all gives state none.
EarlierExport::Still EarlierExport::still(MediaTime requested) const {
    const auto found = byRequested_.find(requested);
    if (found == byRequested_.end())
        return {};
    Still result;
    for (const Recorded& recorded : found->second) {
        const fs::path file = folder_ / toFilesystemPath(recorded.file);
        std::error_code error;
        const auto size = fs::file_size(file, error);
        Still still{.state = Still::State::present,
                    .frameTime = recorded.frameTime,
                    .file = file,
                    .pictureHash = recorded.pictureHash};
        if (!error && qint64(size) == recorded.size)
            return still;
        if (result.state == Still::State::none) {
            still.state = error ? Still::State::missing : Still::State::otherSize;
            result = std::move(still);
        }
    }
    return result;
}

} // namespace kf
