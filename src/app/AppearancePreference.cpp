/*
 * Maps each appearance choice to the string kept in settings and to a translated menu label, and
 * reads and writes that string under one settings key. Parsing tries each choice of
 * allAppearancePreferences against its rawValue, so rawValue is the only spelling both ways. Any
 * stored value that is not one of those exact strings reads back as dark.
 */
#include "app/AppearancePreference.h"

#include "app/AppSettings.h"

#include <QCoreApplication>

namespace kf {

namespace {
const QString settingsKey = QStringLiteral("appearancePreference");
}

QString rawValue(AppearancePreference preference) {
    switch (preference) {
    case AppearancePreference::automatic:
        return QStringLiteral("auto");
    case AppearancePreference::light:
        return QStringLiteral("light");
    case AppearancePreference::dark:
        return QStringLiteral("dark");
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return {};
}

QString label(AppearancePreference preference) {
    switch (preference) {
    case AppearancePreference::automatic:
        return QCoreApplication::translate("kf::AppearancePreference", "Match System");
    case AppearancePreference::light:
        return QCoreApplication::translate("kf::AppearancePreference", "Light");
    case AppearancePreference::dark:
        return QCoreApplication::translate("kf::AppearancePreference", "Dark");
    }
    return {};
}

// A choice added to the enum also needs a case in rawValue and an entry in
// allAppearancePreferences, or this never returns it.
std::optional<AppearancePreference> parseAppearancePreference(const QString& raw) {
    for (AppearancePreference preference : allAppearancePreferences) {
        if (raw == rawValue(preference))
            return preference;
    }
    return std::nullopt;
}

AppearancePreference storedAppearancePreference() {
    const QVariant stored = openSettings()->value(settingsKey);
    // A hand-edited file may hold a list or a number here; only a string can name a choice.
    if (stored.typeId() != QMetaType::QString)
        return AppearancePreference::dark;
    // For example "auto" gives automatic, while "Auto" or "" gives nullopt and so dark.
    return parseAppearancePreference(stored.toString()).value_or(AppearancePreference::dark);
}

void storeAppearancePreference(AppearancePreference preference) {
    // Stored as the raw string, the only type storedAppearancePreference accepts when reading
    // back.
    saveSetting(settingsKey, rawValue(preference));
}

} // namespace kf
