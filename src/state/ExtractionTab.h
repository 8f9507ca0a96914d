#pragma once

#include <QString>
#include <array>

namespace kf {

// Which part of the settings describes the export: the interval modes or the manual list.
enum class ExtractionTab { interval, manual };

inline constexpr std::array<ExtractionTab, 2> allExtractionTabs{ExtractionTab::interval,
                                                                ExtractionTab::manual};

// "interval" or "manual": the persisted form.
inline QString rawValue(ExtractionTab tab) {
    return tab == ExtractionTab::manual ? QStringLiteral("manual") : QStringLiteral("interval");
}

// Anything but "manual" reads as interval.
inline ExtractionTab extractionTabFromRaw(const QString& raw) {
    return raw == QLatin1String("manual") ? ExtractionTab::manual : ExtractionTab::interval;
}

} // namespace kf
