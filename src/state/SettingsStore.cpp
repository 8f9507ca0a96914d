/*
 * Reads and writes the application's settings in one INI file through QSettings, saving changes in
 * batches a short quiet time after the last one. write() and remove() compare each change with
 * known_, which holds what the file had at opening or was last told, and record real changes in
 * unsaved_. saveSoon() then restarts a single-shot timer whose timeout calls flush(), which hands
 * unsaved_ to saveSettingsChanges and resyncs QSettings. value() checks unsaved_ before the file,
 * so reads always see pending writes; when the file is unusable, values live only in
 * sessionValues_ for this run. load() turns raw values into ExportSettings, and each field keeps
 * its default when the stored value is missing, mistyped or out of range.
 */
#include "state/SettingsStore.h"

#include "app/AppSettings.h"
#include "app/SettingsFileSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kf {

namespace {

// Key names as written in the file; a value kept under a name that is no longer read simply stays
// unused.
const QString kOutputFolderPath = QStringLiteral("outputFolderPath");
const QString kTab = QStringLiteral("tab");
const QString kIntervalUnit = QStringLiteral("intervalUnit");
const QString kIntervalSeconds = QStringLiteral("intervalSeconds");
const QString kIntervalFrames = QStringLiteral("intervalFrames");
const QString kOverlayEnabled = QStringLiteral("overlay.enabled");
const QString kOverlayPosition = QStringLiteral("overlay.position");
const QString kOverlayFontPercent = QStringLiteral("overlay.fontPercent");
const QString kOverlayStyle = QStringLiteral("overlay.style");
const QString kNumberingEnabled = QStringLiteral("numbering.enabled");
const QString kNumberingPattern = QStringLiteral("numbering.pattern");
const QString kNumberingStartIndex = QStringLiteral("numbering.startIndex");
const QString kNumberingZeroPadding = QStringLiteral("numbering.zeroPadding");
const QString kExportFormat = QStringLiteral("exportFormat");
const QString kExportQuality = QStringLiteral("exportQuality");
const QString kExportLossless = QStringLiteral("exportLossless");
const QString kExportBitDepth = QStringLiteral("exportBitDepth");
const QString kInPoint = QStringLiteral("inPoint");
const QString kOutPoint = QStringLiteral("outPoint");
const QString kExportEffort = QStringLiteral("exportEffort");
const QString kSceneSensitivity = QStringLiteral("scenes.sensitivity");
const QString kSceneMinimumShot = QStringLiteral("scenes.minimumShotSeconds");
const QString kSharpestNearby = QStringLiteral("sharpestNearby");
const QString kNearestKeyframes = QStringLiteral("nearestKeyframes");
const QString kSkipSimilar = QStringLiteral("skipSimilar");
const QString kRecentVideos = QStringLiteral("recentVideos");
const QString kRecentVideoPlaces = QStringLiteral("recentVideoPlaces");

// The file holds text, while values written in this process stay typed in QSettings' cache
// until it is read again, so each reader accepts both forms and nothing else.

std::optional<QString> readString(const QVariant& value) {
    // Only a string is accepted; a value of any other type reads as absent.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Bools and other types are refused; text is trimmed first, so " 2.5" reads as 2.5 and "abc" as
// absent.
std::optional<double> readDouble(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        break;
    }
    return ok ? std::optional(number) : std::nullopt;
}

// Doubles are refused, and text such as "2.5" fails to parse, so only whole numbers are read.
std::optional<std::int64_t> readInteger(const QVariant& value) {
    bool ok = false;
    std::int64_t number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        number = value.toLongLong(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toLongLong(&ok);
        break;
    default:
        break;
    }
    return ok ? std::optional(number) : std::nullopt;
}

// Only "true" and "false" in any letter case count as text; "1" and "yes" read as absent.
std::optional<bool> readBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// A positive, finite number; anything else keeps the default.
double positiveDouble(const QVariant& stored, double fallback) {
    const std::optional<double> value = readDouble(stored);
    // A NaN fails the comparison and keeps the fallback.
    return value && std::isfinite(*value) && *value > 0 ? *value : fallback;
}

std::int64_t integerAtLeast(const QVariant& stored, std::int64_t minimum, std::int64_t fallback) {
    const std::optional<std::int64_t> value = readInteger(stored);
    // With a minimum of 1, a stored 0 or -3 keeps the fallback.
    return value && *value >= minimum ? *value : fallback;
}

// A finite number from `lowest` to `highest`; anything else keeps the default.
double doubleWithin(const QVariant& stored, double lowest, double highest, double fallback) {
    const std::optional<double> value = readDouble(stored);
    // A NaN fails both comparisons, so it keeps the fallback even without a finiteness test.
    return value && *value >= lowest && *value <= highest ? *value : fallback;
}

// Typed values of this process and text read from the file compare by the text they are saved as.
// A point in seconds on the video's timeline; none when absent or not a time.
std::optional<double> readPoint(const QVariant& stored) {
    const std::optional<double> value = readDouble(stored);
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}

bool sameStoredValue(const QVariant& a, const QVariant& b) {
    // Two absent values are the same; an absent and a present one differ.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // A list's text is empty once it has two items: lists compare item by item (a list of one
    // reads back from the file as its item).
    if (a.typeId() == QMetaType::QStringList || b.typeId() == QMetaType::QStringList)
        return a.toStringList() == b.toStringList();
    // A double 2.5 in the cache and "2.5" read from the file match. Requiring both sides to
    // convert to text keeps two values with no text form from matching merely because both read as
    // empty.
    return a.toString() == b.toString() && a.canConvert<QString>() && b.canConvert<QString>();
}

void warn(const QString& problem) {
    // The message goes to standard error in the local 8-bit encoding.
    std::fprintf(stderr, "kestrel-frames: %s\n", problem.toLocal8Bit().constData());
}

// Whether Qt's reader would skip some of `text`: it drops lines that are neither blank, a
// comment, a whole [section] nor key=value, and what follows a NUL.
bool looksDamaged(const QByteArray& text) {
    if (text.contains('\0'))
        return true;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return true;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // No '=' at all gives -1, and a line starting with '=' has an empty key; both count as
        // damage.
        if (equals <= 0)
            return true;
    }
    return false;
}

// Saving rewrites the file from what Qt could read of it, so a damaged file is copied aside
// first. Returns absent for a sound file, else the copy's path (empty when none could be made).
std::optional<QString> keepDamagedFile(const QString& path) {
    // Only the first 1 MiB (1 << 20 bytes) is examined.
    constexpr qint64 kLargestSettingsFile = 1 << 20;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (!looksDamaged(file.read(kLargestSettingsFile)))
        return std::nullopt;
    const QString copy = path + QStringLiteral(".damaged");
    // QFile::copy() does not overwrite an existing file, so an older copy is removed first.
    QFile::remove(copy);
    // An empty string tells the caller that the file is damaged but no copy exists.
    return QFile::copy(path, copy) ? copy : QString();
}

} // namespace

QString SettingsStore::defaultFilePath() {
    return settingsFilePath();
}

SettingsStore::SettingsStore(const QString& filePath) : filePath_(filePath) {
    // The meaning comes first: the window's status line may have room for little more.
    if (!isUsableSettingsFile(filePath)) {
        problem_ =
            QCoreApplication::translate("kf::SettingsStore",
                                        "Settings start from their defaults and are kept for this "
                                        "session only: \u201C%1\u201D is not a readable file.")
                .arg(filePath);
    } else {
        // The check runs before QSettings reads the file, so the copy holds the file exactly as it
        // was.
        if (const std::optional<QString> copy = keepDamagedFile(filePath))
            problem_ =
                copy->isEmpty()
                    ? QCoreApplication::translate("kf::SettingsStore",
                                                  "Some settings could not be read and start "
                                                  "from their defaults (\u201C%1\u201D).")
                          .arg(filePath)
                    : QCoreApplication::translate("kf::SettingsStore",
                                                  "Some settings could not be read and start "
                                                  "from their defaults; the file as it was is "
                                                  "kept as \u201C%1\u201D.")
                          .arg(*copy);
        settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
        // known_ starts as a snapshot of every key in the file, so the first write of an unchanged
        // value saves nothing.
        settings_->setAtomicSyncRequired(true);
        const QStringList keys = settings_->allKeys();
        for (const QString& key : keys)
            known_[key] = settings_->value(key);
    }
    if (problem_)
        warn(*problem_);
    // Each saveSoon() restarts the timer, so a burst of writes is saved once, saveQuietMs after
    // the last of them.
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(saveQuietMs);
    QObject::connect(&saveTimer_, &QTimer::timeout, [this] { flush(); });
}

SettingsStore::~SettingsStore() {
    // Whoever listens may be going too; a last save that fails is only logged.
    problemHandler_ = nullptr;
    flush();
}

void SettingsStore::setProblemHandler(std::function<void(const QString&)> handler) {
    problemHandler_ = std::move(handler);
}

QVariant SettingsStore::value(const QString& key) const {
    if (const auto unsaved = unsaved_.find(key); unsaved != unsaved_.end())
        return unsaved->second.value_or(QVariant());
    if (settings_)
        return settings_->value(key);
    const auto found = sessionValues_.find(key);
    return found == sessionValues_.end() ? QVariant() : found->second;
}

void SettingsStore::write(const QString& key, const QVariant& value) {
    const auto known = known_.find(key);
    // Writing the value already known does nothing; a double 2.5 matches a file's "2.5" through
    // sameStoredValue().
    if (known != known_.end() && sameStoredValue(known->second, value))
        return;
    known_[key] = value;
    if (!settings_) {
        sessionValues_[key] = value;
        return;
    }
    unsaved_[key] = value;
}

void SettingsStore::remove(const QString& key) {
    const auto known = known_.find(key);
    // Removing a key already known to be absent does nothing; a key never seen is still marked for
    // removal.
    if (known != known_.end() && !known->second.isValid())
        return;
    known_[key] = QVariant();
    if (!settings_) {
        sessionValues_.erase(key);
        return;
    }
    unsaved_[key] = std::nullopt;
}

void SettingsStore::saveSoon() {
    // With nothing pending, the timer is not started, though one already running keeps going.
    if (!unsaved_.empty())
        saveTimer_.start();
}

void SettingsStore::flush() {
    // Stopping the timer first keeps a scheduled save from following an explicit flush.
    saveTimer_.stop();
    if (!settings_ || unsaved_.empty())
        return;
    if (const std::optional<QString> why = saveSettingsChanges(filePath_, unsaved_)) {
        report(QCoreApplication::translate(
                   "kf::SettingsStore",
                   "Settings are kept for this session only: they cannot be saved "
                   "to \u201C%1\u201D (%2).")
                   .arg(filePath_, *why));
        // On failure unsaved_ is kept, so value() still returns the changes and the next flush()
        // tries again.
        return;
    }
    unsaved_.clear();
    // Qt's cache of the file is shared by every reader in this process: bring it up to date.
    settings_->sync();
}

void SettingsStore::report(const QString& problem) {
    // The same problem is reported only once, so repeated failed saves do not warn again and
    // again.
    if (problem_ == problem)
        return;
    problem_ = problem;
    warn(problem);
    if (problemHandler_)
        problemHandler_(problem);
}

ExportSettings SettingsStore::load() const {
    // Every read goes through value(), so changes not yet saved are included.
    const auto s = [this](const QString& key) { return value(key); };
    const ExportSettings defaults;
    ExportSettings result;

    const QString folder = readString(s(kOutputFolderPath)).value_or(QString());
    // A folder since deleted, or replaced by a file, is not a place to export to.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        result.outputFolder = folder;

    result.tab = extractionTabFromRaw(readString(s(kTab)).value_or(QString()));
    result.intervalUnit = intervalUnitFromRaw(readString(s(kIntervalUnit)).value_or(QString()));
    result.intervalSeconds = positiveDouble(s(kIntervalSeconds), defaults.intervalSeconds);
    result.intervalFrames = integerAtLeast(s(kIntervalFrames), 1, defaults.intervalFrames);
    result.inOutPoints.inPoint = readPoint(s(kInPoint));
    result.inOutPoints.outPoint = readPoint(s(kOutPoint));

    result.overlay.enabled = readBool(s(kOverlayEnabled)).value_or(defaults.overlay.enabled);
    result.overlay.position =
        overlayPositionFromRaw(readString(s(kOverlayPosition)).value_or(QString()));
    result.overlay.fontPercent =
        positiveDouble(s(kOverlayFontPercent), defaults.overlay.fontPercent);
    result.overlay.style = overlayStyleFromRaw(readString(s(kOverlayStyle)).value_or(QString()))
                               .value_or(defaults.overlay.style);

    result.numbering.enabled = readBool(s(kNumberingEnabled)).value_or(defaults.numbering.enabled);
    // An empty pattern keeps the default rather than naming files with nothing.
    const QString pattern = readString(s(kNumberingPattern)).value_or(QString());
    if (!pattern.isEmpty())
        result.numbering.templater.pattern = pattern;
    // A start of 0 or 1 and every negative start all mean "count from 1".
    result.numbering.templater.startIndex =
        integerAtLeast(s(kNumberingStartIndex), 2, defaults.numbering.templater.startIndex);
    result.numbering.templater.zeroPadding =
        integerAtLeast(s(kNumberingZeroPadding), 1, defaults.numbering.templater.zeroPadding);

    result.exportFormat = exportFormatFromRaw(readString(s(kExportFormat)).value_or(QString()))
                              .value_or(defaults.exportFormat);
    result.exportQuality = positiveDouble(s(kExportQuality), defaults.exportQuality);
    result.exportLossless = readBool(s(kExportLossless)).value_or(defaults.exportLossless);
    result.exportEffort = positiveDouble(s(kExportEffort), defaults.exportEffort);
    // Only 16 means 16-bit; anything else stored there is the default.
    result.exportBitDepth = readInteger(s(kExportBitDepth)) == 16 ? 16 : defaults.exportBitDepth;

    result.sceneCuts.sensitivity =
        doubleWithin(s(kSceneSensitivity), 0, 1, defaults.sceneCuts.sensitivity);
    // A minimum of 0 lets every cut through.
    result.sceneCuts.minimumShotSeconds =
        doubleWithin(s(kSceneMinimumShot), 0, CutSettings::kLongestMinimumShotSeconds,
                     defaults.sceneCuts.minimumShotSeconds);
    result.sharpestNearby = readBool(s(kSharpestNearby)).value_or(defaults.sharpestNearby);
    // Both ways of choosing frames at once cannot be had: an edited file keeps the exact one.
    result.nearestKeyframes = !result.sharpestNearby &&
                              readBool(s(kNearestKeyframes)).value_or(defaults.nearestKeyframes);
    result.skipSimilar = readBool(s(kSkipSimilar)).value_or(defaults.skipSimilar);
    return result;
}

void SettingsStore::writeOutputFolder(const QString& path) {
    // An empty path removes the key rather than storing empty text.
    if (path.isEmpty())
        remove(kOutputFolderPath);
    else
        write(kOutputFolderPath, path);
    saveSoon();
}

void SettingsStore::writeTab(ExtractionTab tab) {
    write(kTab, rawValue(tab));
    saveSoon();
}

void SettingsStore::writeIntervalUnit(IntervalUnit unit) {
    write(kIntervalUnit, rawValue(unit));
    saveSoon();
}

void SettingsStore::writeIntervalSeconds(double seconds) {
    write(kIntervalSeconds, seconds);
    saveSoon();
}

void SettingsStore::writeIntervalFrames(std::int64_t frames) {
    // The cast stores a LongLong, which readInteger() accepts.
    write(kIntervalFrames, qint64(frames));
    saveSoon();
}

void SettingsStore::writeOverlay(const OverlaySettings& overlay) {
    write(kOverlayEnabled, overlay.enabled);
    write(kOverlayPosition, rawValue(overlay.position));
    write(kOverlayFontPercent, overlay.fontPercent);
    write(kOverlayStyle, rawValue(overlay.style));
    saveSoon();
}

void SettingsStore::writeNumbering(const NumberingSettings& numbering) {
    write(kNumberingEnabled, numbering.enabled);
    write(kNumberingPattern, numbering.templater.pattern);
    // The start index and padding are stored as LongLong so readInteger() reads them back.
    write(kNumberingStartIndex, qint64(numbering.templater.startIndex));
    write(kNumberingZeroPadding, qint64(numbering.templater.zeroPadding));
    saveSoon();
}

void SettingsStore::writeExportFormat(ExportFormat format) {
    write(kExportFormat, rawValue(format));
    saveSoon();
}

void SettingsStore::writeExportQuality(double quality) {
    write(kExportQuality, quality);
    saveSoon();
}

void SettingsStore::writeExportLossless(bool lossless) {
    write(kExportLossless, lossless);
    saveSoon();
}

void SettingsStore::writeInOutPoints(const InOutPoints& points) {
    // An absent point removes its key, and readPoint() then gives none.
    const auto writePoint = [this](const QString& key, std::optional<double> seconds) {
        if (seconds)
            write(key, *seconds);
        else
            remove(key);
    };
    writePoint(kInPoint, points.inPoint);
    writePoint(kOutPoint, points.outPoint);
    saveSoon();
}

void SettingsStore::writeExportBitDepth(int bits) {
    write(kExportBitDepth, bits);
    saveSoon();
}

void SettingsStore::writeExportEffort(double effort) {
    write(kExportEffort, effort);
    saveSoon();
}

void SettingsStore::writeSceneCuts(const CutSettings& cuts) {
    write(kSceneSensitivity, cuts.sensitivity);
    write(kSceneMinimumShot, cuts.minimumShotSeconds);
    saveSoon();
}

void SettingsStore::writeSharpestNearby(bool enabled) {
    write(kSharpestNearby, enabled);
    saveSoon();
}

void SettingsStore::writeNearestKeyframes(bool enabled) {
    write(kNearestKeyframes, enabled);
    saveSoon();
}

void SettingsStore::writeSkipSimilar(bool enabled) {
    write(kSkipSimilar, enabled);
    saveSoon();
}

RecentVideos SettingsStore::loadRecentVideos() const {
    // A list of one reads back as a plain string.
    const auto list = [this](const QString& key) {
        const QVariant stored = value(key);
        // A missing key gives an invalid value, whose list is empty.
        return stored.typeId() == QMetaType::QString ? QStringList{stored.toString()}
                                                     : stored.toStringList();
    };
    const QStringList paths = list(kRecentVideos);
    const QStringList places = list(kRecentVideoPlaces);
    std::vector<RecentVideo> videos;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Places pair with paths by position: with paths [a, b, c] and places ["12.5"], a starts
        // at 12.5 s and b and c at 0. An unreadable or non-positive place also gives 0.
        const double seconds = i < places.size() ? positiveDouble(places[i], 0) : 0;
        videos.push_back({paths[i], seconds});
    }
    // The constructor drops empty paths, repeated paths and entries beyond the limit.
    return RecentVideos(std::move(videos));
}

void SettingsStore::writeRecentVideos(const RecentVideos& recent) {
    // An empty list removes both keys rather than writing empty lists.
    if (recent.videos().empty()) {
        remove(kRecentVideos);
        remove(kRecentVideoPlaces);
    } else {
        QStringList places;
        for (const RecentVideo& video : recent.videos())
            places << QString::number(video.seconds, 'g', 12);
        // Both values are lists, so sameStoredValue() compares them item by item.
        write(kRecentVideos, recent.paths());
        write(kRecentVideoPlaces, places);
    }
    saveSoon();
}

} // namespace kf
