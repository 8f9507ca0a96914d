/*
 * Turns the stored preference and the desktop's reported scheme into one effective scheme, which
 * is worked out again on each preference change and each desktop change signal. The application
 * palette is only touched once applyToApplication() has been called; until then resolve() just
 * updates scheme_ and emits.
 */
#include "ui/AppearanceController.h"

#include <QGuiApplication>

namespace kf {

AppearanceController::AppearanceController(ColorSchemeSource& system, QObject* parent)
    : QObject(parent), system_(system), preference_(storedAppearancePreference()) {
    connect(&system_, &ColorSchemeSource::colorSchemeChanged, this, &AppearanceController::resolve);
    // scheme_ starts out light, so a light result here emits nothing, and a dark one emits before
    // any outside listener can be connected.
    resolve();
}

void AppearanceController::setPreference(AppearancePreference preference) {
    if (preference == preference_)
        return;
    preference_ = preference;
    storeAppearancePreference(preference);
    Q_EMIT preferenceChanged(preference);
    resolve();
}

void AppearanceController::applyToApplication() {
    applying_ = true;
    QGuiApplication::setPalette(palette().toQPalette(scheme_));
}

void AppearanceController::resolve() {
    ColorScheme scheme = ColorScheme::light;
    switch (preference_) {
    case AppearancePreference::automatic:
        // Only asked while it matters: reading the desktop portal costs a bus round trip.
        scheme = system_.colorScheme().value_or(ColorScheme::light);
        break;
    case AppearancePreference::light:
        scheme = ColorScheme::light;
        break;
    case AppearancePreference::dark:
        scheme = ColorScheme::dark;
        break;
    }
    // When the scheme is unchanged, the palette is not reset and no signal is sent.
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    if (applying_)
        QGuiApplication::setPalette(palette().toQPalette(scheme_));
    Q_EMIT effectiveSchemeChanged(scheme_);
}

} // namespace kf
