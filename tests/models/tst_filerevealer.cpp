/*
 * Tests DesktopFileRevealer against a private D-Bus session bus, using callbacks that record what
 * the revealer passes out. With no service named org.freedesktop.FileManager1 on the bus, the
 * folder handler should get the folder's URL. When that handler reports false, the Unshown
 * callback should get the folder path. With a fake file manager registered, ShowItems should
 * receive fully encoded file URIs, and an error reply should send the revealer back to opening the
 * folder. init resets the recorded state before every test function.
 */
#include "state/FileRevealer.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// The file manager's ShowItems method, recording what it is asked to show or refusing.
class FakeFileManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Each ShowItems call appends its whole URI list as one entry, so the list's size counts
    // calls, not items.
    QList<QStringList> shown;
    // When set, ShowItems answers with a D-Bus Failed error and records nothing, which should make
    // the revealer fall back.
    bool refuses = false;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId) {
        Q_UNUSED(startupId);
        if (refuses) {
            // sendErrorReply comes from QDBusContext and is only valid inside a slot called over
            // D-Bus; the error goes back to the caller instead of the normal empty reply.
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show"));
            return;
        }
        shown << uris;
    }
};

} // namespace

class TestFileRevealer : public QObject {
    Q_OBJECT
private:
    // Every connection in these tests goes to this bus's address, so only services registered here
    // can answer.
    test::PrivateSessionBus bus_;
    QTemporaryDir dir_;
    QString file_;
    // Folder URLs handed to the folder handler, in call order.
    QList<QUrl> opened_;
    // Folder paths handed to the Unshown callback.
    QStringList unshown_;
    // Whether the desktop has a handler for folders.
    bool folderHandler_ = true;

    // Builds a revealer on a named connection to the private bus; connectToBus returns the
    // existing connection when the name is already in use, so repeated calls with "client" share
    // one connection. The folder handler records the URL and returns folderHandler_, so each test
    // decides whether opening the folder succeeds.
    DesktopFileRevealer revealer(const QString& connection) {
        return DesktopFileRevealer(QDBusConnection::connectToBus(bus_.address(), connection),
                                   [this](const QUrl& folder) {
                                       opened_ << folder;
                                       return folderHandler_;
                                   });
    }

    FileRevealer::Unshown recordUnshown() {
        return [this](const QString& folder) { unshown_ << folder; };
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(bus_.start(), "dbus-daemon is needed for this test");
        // The space and the '#' in this name are what the encoding check in
        // fileManagerSelectsTheFiles looks for.
        file_ = dir_.filePath(QStringLiteral("frame 1 #2.png"));
        QFile file(file_);
        // Opening for writing creates the empty file; it is closed when the QFile leaves scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void init() {
        opened_.clear();
        unshown_.clear();
        folderHandler_ = true;
    }

    void cleanupTestCase() {
        // Closes the named connections opened by the tests.
        QDBusConnection::disconnectFromBus(QStringLiteral("manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    // Registered first, so that the fallback tests below find no file manager.
    void withoutFileManagerTheFolderOpens() {
        revealer(QStringLiteral("client")).reveal({file_}, recordUnshown());
        // The fallback may follow an asynchronous D-Bus reply, so the comparison is retried while
        // the event loop runs, for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(opened_, QList<QUrl>{QUrl::fromLocalFile(dir_.path())}, 10'000);
        QVERIFY(unshown_.isEmpty());
    }

    // Neither a file manager nor a handler for folders: the caller hears which folder it was.
    void withNothingToShowFoldersTheCallerIsTold() {
        folderHandler_ = false;
        revealer(QStringLiteral("client")).reveal({file_}, recordUnshown());
        QTRY_COMPARE_WITH_TIMEOUT(unshown_, QStringList{dir_.path()}, 10'000);
    }

    void withoutBusTheFolderOpensAtOnce() {
        // A connection name that was never connected gives an unconnected QDBusConnection, and the
        // plain QCOMPARE below requires the handler to run before reveal returns. Revealing a
        // folder opens that folder itself, and because the handler returns false, the same path
        // also reaches Unshown.
        DesktopFileRevealer(QDBusConnection(QStringLiteral("never-connected")),
                            [this](const QUrl& folder) {
                                opened_ << folder;
                                return false;
                            })
            .reveal({dir_.path()}, recordUnshown());
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(dir_.path())});
        QCOMPARE(unshown_, QStringList{dir_.path()});
    }

    void fileManagerSelectsTheFiles() {
        FakeFileManager manager;
        // A connection of its own, separate from "client", owns the service name.
        QDBusConnection service = QDBusConnection::connectToBus(bus_.address(), "manager");
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));

        // A file and a folder in one call should reach the file manager as a single ShowItems
        // call, with both URIs in the order given.
        revealer(QStringLiteral("client")).reveal({file_, dir_.path()}, recordUnshown());
        QTRY_COMPARE_WITH_TIMEOUT(manager.shown.size(), 1, 10'000);
        // File URIs, encoded: a space or a '#' in a name must not cut the path.
        QCOMPARE(manager.shown.first(),
                 QStringList({QUrl::fromLocalFile(file_).toString(QUrl::FullyEncoded),
                              QUrl::fromLocalFile(dir_.path()).toString(QUrl::FullyEncoded)}));
        QVERIFY(manager.shown.first().first().contains(QStringLiteral("frame%201%20%232.png")));
        // A file manager that answers leaves the folder handler unused.
        QVERIFY(opened_.isEmpty());

        // A file manager that answers with an error: the folder opens instead.
        manager.refuses = true;
        revealer(QStringLiteral("client")).reveal({file_}, recordUnshown());
        QTRY_COMPARE_WITH_TIMEOUT(opened_, QList<QUrl>{QUrl::fromLocalFile(dir_.path())}, 10'000);
        // Removes the fake from the bus once the test is done.
        service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    }
};

QTEST_GUILESS_MAIN(TestFileRevealer)
#include "tst_filerevealer.moc"
