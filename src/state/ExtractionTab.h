#pragma once

#include <QString>
#include <array>

namespace kf {

// Which part of the settings describes the export: the interval modes, the manual list, or one
// still per shot.
enum class ExtractionTab { interval, manual, scenes };

inline constexpr std::array<ExtractionTab, 3> allExtractionTabs{
    ExtractionTab::interval, ExtractionTab::manual, ExtractionTab::scenes};

// "interval", "manual" or "scenes": the persisted form.
inline QString rawValue(ExtractionTab tab) {
    switch (tab) {
    case ExtractionTab::manual:
        return QStringLiteral("manual");
    case ExtractionTab::scenes:
        return QStringLiteral("scenes");
    case ExtractionTab::interval:
        break;
    }
    return QStringLiteral("interval");
}

// Anything but "manual" and "scenes" reads as interval.
inline ExtractionTab extractionTabFromRaw(const QString& raw) {
    if (raw == QLatin1String("manual"))
        return ExtractionTab::manual;
    if (raw == QLatin1String("scenes"))
        return ExtractionTab::scenes;
    return ExtractionTab::interval;
}

} // namespace kf
