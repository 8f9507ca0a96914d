#pragma once

#include "app/AppearancePreference.h"
#include "app/ColorSchemeSource.h"
#include "ui/AppPalette.h"

#include <QObject>

namespace kf {

// Owns the appearance preference for the process: reads it at start, stores each change, and
// keeps the application palette on the scheme in effect (the preference itself, or the
// desktop's for "Match System", which is light when the desktop states nothing).
class AppearanceController : public QObject {
    Q_OBJECT
public:
    // `system` answers "Match System"; it must outlive the controller.
    explicit AppearanceController(ColorSchemeSource& system, QObject* parent = nullptr);

    AppearancePreference preference() const { return preference_; }
    void setPreference(AppearancePreference preference);

    ColorScheme effectiveScheme() const { return scheme_; }
    AppPalette palette() const { return AppPalette::forScheme(scheme_); }

    // Puts the palette of the scheme in effect on the whole application; done again on every
    // change of scheme from then on.
    void applyToApplication();

Q_SIGNALS:
    void preferenceChanged(kf::AppearancePreference preference);
    void effectiveSchemeChanged(kf::ColorScheme scheme);

private:
    void resolve();

    ColorSchemeSource& system_;
    AppearancePreference preference_;
    ColorScheme scheme_ = ColorScheme::light;
    bool applying_ = false;
};

} // namespace kf
