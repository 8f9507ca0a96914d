#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kf {

// The user's choice in the Appearance menu. Stored as its raw value under "appearancePreference".
enum class AppearancePreference {
    automatic, // raw value "auto": follow the desktop's colour scheme
    light,
    dark,
};

// Menu order.
inline constexpr std::array allAppearancePreferences{
    AppearancePreference::automatic, AppearancePreference::light, AppearancePreference::dark};

QString rawValue(AppearancePreference preference);
QString label(AppearancePreference preference);

// Exact match on the raw value only: "Light" or " dark" are not preferences.
std::optional<AppearancePreference> parseAppearancePreference(const QString& raw);

// Absent, unreadable or unknown values read as dark, the look of a first launch.
AppearancePreference storedAppearancePreference();
void storeAppearancePreference(AppearancePreference preference);

} // namespace kf
