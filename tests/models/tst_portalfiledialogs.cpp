/*
 * Two start-up checks are tested. preferPortalFileDialogs uses the environment and D-Bus service
 * files to decide whether to choose the xdgdesktopportal platform theme.
 * keepFileDialogsWithoutPortal asks a bus for the portal's file chooser and turns native dialogs
 * off when none answers. ScopedEnvironment sets the XDG variables and the theme for one row and
 * restores them afterwards. portalAnswered waits for the asynchronous question to finish before
 * the application attribute is checked.
 */
#include "app/PortalFileDialogs.h"
#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// The version of a portal's file chooser: all the window asks it before it opens a dialog.
class FakeFileChooser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)
public:
    // Exported as a readable D-Bus property when the object is registered with
    // ExportAllProperties.
    uint version() const { return 3; }
};

// Sets an environment variable (empty: unsets it) until it goes.
class ScopedEnvironment {
public:
    // had_ is kept apart from old_ because an empty old value cannot tell unset from set to empty.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnvironment() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    // Copies are deleted, since each copy would restore the variable again.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// Waits until every question to the portal has been answered.
bool portalAnswered() {
    // Counts pending-call watchers that are children of the application. Returns true once none is
    // left, or false after ten seconds.
    return QTest::qWaitFor(
        [] {
            return QCoreApplication::instance()->findChildren<QDBusPendingCallWatcher*>().isEmpty();
        },
        10'000);
}

} // namespace

class TestPortalFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesThePortalsThemeOnlyWhereItMay_data() {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<QString>("serviceIn");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QByteArray>("themeAfter");
        // A service file for org.freedesktop.portal.Desktop in XDG_DATA_DIRS or XDG_DATA_HOME
        // leads to the portal theme. A theme the user set is kept even when a portal is present.
        QTest::newRow("a portal in the data folders")
            << QByteArray() << "data" << true << QByteArray("xdgdesktopportal");
        QTest::newRow("a portal in the user's data")
            << QByteArray() << "home" << true << QByteArray("xdgdesktopportal");
        QTest::newRow("no portal") << QByteArray() << "" << false << QByteArray();
        QTest::newRow("the user's theme")
            << QByteArray("gtk3") << "data" << false << QByteArray("gtk3");
    }
    void choosesThePortalsThemeOnlyWhereItMay() {
        QFETCH(QByteArray, theme);
        QFETCH(QString, serviceIn);
        QFETCH(bool, chosen);
        QFETCH(QByteArray, themeAfter);
        QTemporaryDir data;
        QTemporaryDir home;
        for (QTemporaryDir* folder : {&data, &home})
            QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("dbus-1/services")));
        if (!serviceIn.isEmpty()) {
            QFile service((serviceIn == "data" ? data : home)
                              .filePath("dbus-1/services/org.freedesktop.portal.Desktop.service"));
            // Opening for writing creates the file; its content is not needed.
            QVERIFY(service.open(QIODevice::WriteOnly));
        }
        const ScopedEnvironment dataDirs("XDG_DATA_DIRS", QFile::encodeName(data.path()));
        const ScopedEnvironment dataHome("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", {});
        const ScopedEnvironment themeChosen("QT_QPA_PLATFORMTHEME", theme);

        QCOMPARE(preferPortalFileDialogs(), chosen);
        // Where no portal is chosen and no theme was set, the variable stays unset.
        QCOMPARE(qgetenv("QT_QPA_PLATFORMTHEME"), themeAfter);
    }

    // Without a file chooser to answer, the portal's theme would show no dialog at all.
    void keepsQtsOwnDialogsOnlyWithoutAFileChooser() {
        test::PrivateSessionBus bus;
        QVERIFY2(bus.start(), "dbus-daemon is needed for this test");
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
        // Cleared first so the check below sees only what the call set.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);

        // No service owns the portal name on this private bus yet.
        keepFileDialogsWithoutPortal(client);
        QVERIFY(portalAnswered());
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
        FakeFileChooser chooser;
        QDBusConnection portal = QDBusConnection::connectToBus(bus.address(), "portal");
        QVERIFY(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &chooser,
                                      QDBusConnection::ExportAllProperties));
        keepFileDialogsWithoutPortal(client);
        QVERIFY(portalAnswered());
        // With a file chooser answering, native dialogs stay allowed.
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("client");
    }
};

QTEST_GUILESS_MAIN(TestPortalFileDialogs)
#include "tst_portalfiledialogs.moc"
