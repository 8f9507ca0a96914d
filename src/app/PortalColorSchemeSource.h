#pragma once

#include "app/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace kf {

// Reads org.freedesktop.appearance color-scheme from the desktop portal's Settings interface
// and follows its SettingChanged signal. Without a bus or a portal it reports no preference.
class PortalColorSchemeSource : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit PortalColorSchemeSource(QDBusConnection bus = QDBusConnection::sessionBus(),
                                     QObject* parent = nullptr);

    // Asks the portal once (blocking, briefly) and then answers from what its signal reported.
    std::optional<ColorScheme> colorScheme() override;

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::optional<ColorScheme> readFromPortal();
    void update(std::optional<ColorScheme> scheme);

    QDBusConnection bus_;
    bool asked_ = false;
    std::optional<ColorScheme> scheme_;
};

} // namespace kf
