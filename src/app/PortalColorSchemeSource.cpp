#include "app/PortalColorSchemeSource.h"

#include <QDBusError>
#include <QDBusMessage>

namespace kf {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// Long enough for a portal that is being started on demand, short enough not to stall launch
// for long when the bus knows the name but nothing answers.
constexpr int callTimeoutMs = 1500;

// The portal's answer: 1 prefers dark, 2 prefers light, 0 (or anything else) states nothing.
// Read wraps the value in one more variant than ReadOne does, so unwrap them all.
std::optional<ColorScheme> schemeFromValue(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    if (value.metaType() != QMetaType::fromType<uint>() &&
        value.metaType() != QMetaType::fromType<int>())
        return std::nullopt;
    const uint code = value.toUInt();
    if (code == 1)
        return ColorScheme::dark;
    if (code == 2)
        return ColorScheme::light;
    return std::nullopt;
}

} // namespace

PortalColorSchemeSource::PortalColorSchemeSource(QDBusConnection bus, QObject* parent)
    : ColorSchemeSource(parent), bus_(std::move(bus)) {
    if (bus_.isConnected()) {
        bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                     this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }
}

std::optional<ColorScheme> PortalColorSchemeSource::colorScheme() {
    if (!asked_) {
        asked_ = true;
        scheme_ = readFromPortal();
    }
    return scheme_;
}

std::optional<ColorScheme> PortalColorSchemeSource::readFromPortal() {
    if (!bus_.isConnected())
        return std::nullopt;
    const QVariantList arguments{appearanceGroup, colorSchemeKey};
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("ReadOne"));
    call.setArguments(arguments);
    QDBusMessage reply = bus_.call(call, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QDBusError::errorString(QDBusError::UnknownMethod)) {
        // Portals before version 2 of the interface only have the deprecated Read.
        call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                              QStringLiteral("Read"));
        call.setArguments(arguments);
        reply = bus_.call(call, QDBus::Block, callTimeoutMs);
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return schemeFromValue(reply.arguments().constFirst());
}

void PortalColorSchemeSource::onSettingChanged(const QString& group, const QString& key,
                                               const QDBusVariant& value) {
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    asked_ = true;
    update(schemeFromValue(value.variant()));
}

void PortalColorSchemeSource::update(std::optional<ColorScheme> scheme) {
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    Q_EMIT colorSchemeChanged();
}

} // namespace kf
