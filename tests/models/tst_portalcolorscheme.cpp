/*
 * PortalColorSchemeSource reads the desktop colour scheme from the portal Settings interface over
 * D-Bus and follows its SettingChanged signal. The tests run a private session bus. portal()
 * registers a FakePortal lazily on a connection named portal and serves it from its own thread,
 * while each source uses a connection named client. Qt Test runs slots in declaration order, so
 * the two slots without a portal run before portal() first registers it. cleanupTestCase closes
 * both connections before stopping the thread.
 */
#include "app/PortalColorSchemeSource.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace kf;

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

// The Settings interface of a desktop portal, answering what the test sets. It runs on its own
// thread because the reader blocks the test's thread while it waits for the answer.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Atomic because the test thread writes these fields while the portal thread reads them.
    std::atomic<uint> colorScheme{0};
    std::atomic<bool> hasReadOne{true};

public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        // With ReadOne missing, the source has to fall back to Read.
        if (!hasReadOne) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
            return {};
        }
        return answer(group, key);
    }
    // The old method wraps the value in one more variant.
    QDBusVariant Read(const QString& group, const QString& key) {
        return QDBusVariant(QVariant::fromValue(answer(group, key)));
    }

private:
    QDBusVariant answer(const QString& group, const QString& key) {
        // Only the appearance group's color-scheme key is known; any other pair gets a NotFound
        // error.
        if (group != "org.freedesktop.appearance" || key != "color-scheme")
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
        return QDBusVariant(uint(colorScheme));
    }
};

} // namespace

class TestPortalColorScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(bus_.start(), "dbus-daemon is needed for this test"); }

    // The fake is deleted on its own thread through deleteLater once the thread finishes.
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("client");
        portalThread_.quit();
        portalThread_.wait();
    }

    void withoutBusThereIsNoPreference() {
        // A connection name that was never connected gives a disconnected connection, so no value
        // can be read.
        PortalColorSchemeSource source(QDBusConnection("never-connected"));
        QCOMPARE(source.colorScheme(), std::nullopt);
    }

    void withoutPortalThereIsNoPreference() {
        // No service owns the portal name yet, since no earlier slot has called portal().
        PortalColorSchemeSource source(client());
        QCOMPARE(source.colorScheme(), std::nullopt);
    }

    void answers_data() {
        QTest::addColumn<bool>("hasReadOne");
        QTest::addColumn<uint>("value");
        QTest::addColumn<std::optional<ColorScheme>>("expected");
        for (bool readOne : {true, false}) {
            const char* api = readOne ? "ReadOne" : "Read";
            QTest::addRow("%s prefers dark", api)
                << readOne << 1u << std::optional(ColorScheme::dark);
            QTest::addRow("%s prefers light", api)
                << readOne << 2u << std::optional(ColorScheme::light);
            // 0 means no preference, and an unknown value such as 7 is treated the same way.
            QTest::addRow("%s no preference", api) << readOne << 0u << std::optional<ColorScheme>();
            QTest::addRow("%s unknown value", api) << readOne << 7u << std::optional<ColorScheme>();
        }
    }
    void answers() {
        QFETCH(bool, hasReadOne);
        QFETCH(uint, value);
        QFETCH(std::optional<ColorScheme>, expected);
        // Every row reuses the one fake; its fields are set before the source is built and asks
        // for the value.
        FakePortal& fake = portal();
        fake.hasReadOne = hasReadOne;
        fake.colorScheme = value;
        PortalColorSchemeSource source(client());
        QCOMPARE(source.colorScheme(), expected);
    }

    void followsSettingChanged() {
        FakePortal& fake = portal();
        fake.hasReadOne = true;
        fake.colorScheme = 2;
        PortalColorSchemeSource source(client());
        QCOMPARE(source.colorScheme(), ColorScheme::light);
        QSignalSpy changed(&source, &ColorSchemeSource::colorSchemeChanged);

        // Another setting changing is not ours to report.
        sendSettingChanged("org.freedesktop.appearance", "accent-color", 1);
        sendSettingChanged("org.freedesktop.appearance", "color-scheme", 1);
        QVERIFY(changed.wait(5000));
        // One emission though two signals were sent: the accent-color change before it was
        // ignored.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(source.colorScheme(), ColorScheme::dark);

        sendSettingChanged("org.freedesktop.appearance", "color-scheme", 0);
        QVERIFY(changed.wait(5000));
        QCOMPARE(source.colorScheme(), std::nullopt);
    }

private:
    // connectToBus with a name that is already connected returns that connection.
    QDBusConnection client() { return QDBusConnection::connectToBus(bus_.address(), "client"); }

    FakePortal& portal() {
        if (!portal_) {
            portal_ = new FakePortal;
            // Calls to the exported slots are then handled on portalThread_, so the fake can
            // answer while the source blocks this thread.
            portal_->moveToThread(&portalThread_);
            connect(&portalThread_, &QThread::finished, portal_, &QObject::deleteLater);
            portalThread_.start();
            QDBusConnection bus = QDBusConnection::connectToBus(bus_.address(), "portal");
            // QVERIFY returns from the function it is in, so it is wrapped in a lambda returning
            // void; portal() itself must return a reference.
            [&] { QVERIFY(bus.registerService(service)); }();
            [&] { QVERIFY(bus.registerObject(path, portal_, QDBusConnection::ExportAllSlots)); }();
        }
        return *portal_;
    }

    void sendSettingChanged(const QString& group, const QString& key, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, "SettingChanged");
        // The value goes out wrapped as a D-Bus variant.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        // Sent on the connection that owns the portal name.
        QDBusConnection::connectToBus(bus_.address(), "portal").send(signal);
    }

    test::PrivateSessionBus bus_;
    QThread portalThread_;
    FakePortal* portal_ = nullptr;
};

QTEST_GUILESS_MAIN(TestPortalColorScheme)
#include "tst_portalcolorscheme.moc"
