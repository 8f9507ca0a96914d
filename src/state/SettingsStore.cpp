#include "state/SettingsStore.h"

#include "app/AppSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <cmath>
#include <optional>

namespace kf {

namespace {

const QString kOutputFolderPath = QStringLiteral("outputFolderPath");
const QString kTab = QStringLiteral("tab");
const QString kIntervalUnit = QStringLiteral("intervalUnit");
const QString kIntervalSeconds = QStringLiteral("intervalSeconds");
const QString kIntervalFrames = QStringLiteral("intervalFrames");
const QString kOverlayEnabled = QStringLiteral("overlay.enabled");
const QString kOverlayPosition = QStringLiteral("overlay.position");
const QString kOverlayFontPercent = QStringLiteral("overlay.fontPercent");
const QString kNumberingEnabled = QStringLiteral("numbering.enabled");
const QString kNumberingPattern = QStringLiteral("numbering.pattern");
const QString kNumberingStartIndex = QStringLiteral("numbering.startIndex");
const QString kNumberingZeroPadding = QStringLiteral("numbering.zeroPadding");
const QString kExportFormat = QStringLiteral("exportFormat");
const QString kExportQuality = QStringLiteral("exportQuality");
const QString kExportLossless = QStringLiteral("exportLossless");
const QString kExportBitDepth = QStringLiteral("exportBitDepth");
const QString kExportEffort = QStringLiteral("exportEffort");

// The file holds text, while values written in this process stay typed in QSettings' cache
// until it is read again, so each reader accepts both forms and nothing else.

std::optional<QString> readString(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<double> readDouble(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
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

std::optional<std::int64_t> readInteger(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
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

std::optional<bool> readBool(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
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
double positiveDouble(const QSettings& settings, const QString& key, double fallback) {
    const std::optional<double> value = readDouble(settings, key);
    return value && std::isfinite(*value) && *value > 0 ? *value : fallback;
}

std::int64_t integerAtLeast(const QSettings& settings, const QString& key, std::int64_t minimum,
                            std::int64_t fallback) {
    const std::optional<std::int64_t> value = readInteger(settings, key);
    return value && *value >= minimum ? *value : fallback;
}

} // namespace

QString SettingsStore::defaultFilePath() {
    return settingsFilePath();
}

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

ExportSettings SettingsStore::load() const {
    const QSettings& s = *settings_;
    const ExportSettings defaults;
    ExportSettings result;

    const QString folder = readString(s, kOutputFolderPath).value_or(QString());
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        result.outputFolder = folder;

    result.tab = extractionTabFromRaw(readString(s, kTab).value_or(QString()));
    result.intervalUnit = intervalUnitFromRaw(readString(s, kIntervalUnit).value_or(QString()));
    result.intervalSeconds = positiveDouble(s, kIntervalSeconds, defaults.intervalSeconds);
    result.intervalFrames = integerAtLeast(s, kIntervalFrames, 1, defaults.intervalFrames);

    result.overlay.enabled = readBool(s, kOverlayEnabled).value_or(defaults.overlay.enabled);
    result.overlay.position =
        overlayPositionFromRaw(readString(s, kOverlayPosition).value_or(QString()));
    result.overlay.fontPercent =
        positiveDouble(s, kOverlayFontPercent, defaults.overlay.fontPercent);

    result.numbering.enabled = readBool(s, kNumberingEnabled).value_or(defaults.numbering.enabled);
    const QString pattern = readString(s, kNumberingPattern).value_or(QString());
    if (!pattern.isEmpty())
        result.numbering.templater.pattern = pattern;
    // A start of 0 or 1 and every negative start all mean "count from 1".
    result.numbering.templater.startIndex =
        integerAtLeast(s, kNumberingStartIndex, 2, defaults.numbering.templater.startIndex);
    result.numbering.templater.zeroPadding =
        integerAtLeast(s, kNumberingZeroPadding, 1, defaults.numbering.templater.zeroPadding);

    result.exportFormat = exportFormatFromRaw(readString(s, kExportFormat).value_or(QString()))
                              .value_or(defaults.exportFormat);
    result.exportQuality = positiveDouble(s, kExportQuality, defaults.exportQuality);
    result.exportLossless = readBool(s, kExportLossless).value_or(defaults.exportLossless);
    result.exportEffort = positiveDouble(s, kExportEffort, defaults.exportEffort);
    // Only 16 means 16-bit; anything else stored there is the default.
    result.exportBitDepth = readInteger(s, kExportBitDepth) == 16 ? 16 : defaults.exportBitDepth;
    return result;
}

void SettingsStore::writeOutputFolder(const QString& path) {
    if (path.isEmpty())
        settings_->remove(kOutputFolderPath);
    else
        settings_->setValue(kOutputFolderPath, path);
}

void SettingsStore::writeTab(ExtractionTab tab) {
    settings_->setValue(kTab, rawValue(tab));
}

void SettingsStore::writeIntervalUnit(IntervalUnit unit) {
    settings_->setValue(kIntervalUnit, rawValue(unit));
}

void SettingsStore::writeIntervalSeconds(double seconds) {
    settings_->setValue(kIntervalSeconds, seconds);
}

void SettingsStore::writeIntervalFrames(std::int64_t frames) {
    settings_->setValue(kIntervalFrames, qint64(frames));
}

void SettingsStore::writeOverlay(const OverlaySettings& overlay) {
    settings_->setValue(kOverlayEnabled, overlay.enabled);
    settings_->setValue(kOverlayPosition, rawValue(overlay.position));
    settings_->setValue(kOverlayFontPercent, overlay.fontPercent);
}

void SettingsStore::writeNumbering(const NumberingSettings& numbering) {
    settings_->setValue(kNumberingEnabled, numbering.enabled);
    settings_->setValue(kNumberingPattern, numbering.templater.pattern);
    settings_->setValue(kNumberingStartIndex, qint64(numbering.templater.startIndex));
    settings_->setValue(kNumberingZeroPadding, qint64(numbering.templater.zeroPadding));
}

void SettingsStore::writeExportFormat(ExportFormat format) {
    settings_->setValue(kExportFormat, rawValue(format));
}

void SettingsStore::writeExportQuality(double quality) {
    settings_->setValue(kExportQuality, quality);
}

void SettingsStore::writeExportLossless(bool lossless) {
    settings_->setValue(kExportLossless, lossless);
}

void SettingsStore::writeExportBitDepth(int bits) {
    settings_->setValue(kExportBitDepth, bits);
}

void SettingsStore::writeExportEffort(double effort) {
    settings_->setValue(kExportEffort, effort);
}

} // namespace kf
