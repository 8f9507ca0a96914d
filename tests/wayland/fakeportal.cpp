// A stand-in for the desktop portal (org.freedesktop.portal.Desktop), for the window's tests on a
// session bus of their own, which starts it on demand as a desktop starts the real one. It offers
// what the window asks a portal for:
//   - org.freedesktop.portal.FileChooser (version 3, so folders too): OpenFile and SaveFile answer
//     through a Request object's Response signal with the files the test chose beforehand, or
//     "cancelled" when it chose none;
//   - org.freedesktop.portal.Settings (version 2): the appearance's color-scheme, and
//     SettingChanged when it changes;
// and, for the test, app.kestrelframes.test.FakePortal: ChooseNext(as uris) sets what the next
// dialog answers, SetColorScheme(u) changes the colour scheme, Dialogs() lists the dialogs asked
// for so far ("OpenFile: <title>", with " [multiple]" or " [directory]" where asked).
//
// Qt listens for a Request's Response only once it has the Request's path, that is after the
// reply to OpenFile; a person takes longer than that to choose, a fake does not. So the answer
// waits until the bus holds the caller's match rule for that path (the bus's Debug.Stats
// interface lists every rule).
//
// It ends when its bus goes away.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
constexpr int kAnswerTimeoutMs = 20'000;

// What the test set and what was asked; the interfaces below share it.
class PortalState : public QObject {
    Q_OBJECT
public:
    QStringList nextChoice;
    uint colorScheme = 0;
    QStringList dialogs;
    int requests = 0;

    // Answers the dialog of Request `path` with the test's choice once the caller listens.
    void answerWhenListenedTo(const QString& path) {
        QStringList uris = std::exchange(nextChoice, {});
        auto* poll = new QTimer(this);
        poll->setInterval(10);
        const QDeadlineTimer deadline(kAnswerTimeoutMs);
        connect(poll, &QTimer::timeout, this, [poll, path, uris, deadline] {
            if (!someoneListensTo(path) && !deadline.hasExpired())
                return;
            poll->stop();
            poll->deleteLater();
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            // 0: chosen; 1: cancelled by the user.
            QVariantMap results;
            if (!uris.isEmpty())
                results.insert(QStringLiteral("uris"), uris);
            response << uint(uris.isEmpty() ? 1 : 0) << results;
            QDBusConnection::sessionBus().send(response);
        });
        poll->start();
    }

private:
    static bool someoneListensTo(const QString& path) {
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Debug.Stats"), QStringLiteral("GetAllMatchRules"));
        const QDBusMessage reply = QDBusConnection::sessionBus().call(ask);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            std::fprintf(stderr, "fakeportal: the bus lists no match rules: %s\n",
                         qPrintable(reply.errorMessage()));
            return true;
        }
        const QString quoted = QStringLiteral("path='%1'").arg(path);
        const auto rules = qdbus_cast<QMap<QString, QStringList>>(reply.arguments().constFirst());
        for (const QStringList& ofOneClient : std::as_const(rules))
            for (const QString& rule : ofOneClient)
                if (rule.contains(quoted))
                    return true;
        return false;
    }
};

class FileChooser : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)
public:
    explicit FileChooser(PortalState& state) : QDBusAbstractAdaptor(&state), state_(state) {}
    uint version() const { return 3; }

public Q_SLOTS:
    QDBusObjectPath OpenFile(const QString& parentWindow, const QString& title,
                             const QVariantMap& options) {
        return ask(QStringLiteral("OpenFile"), parentWindow, title, options);
    }
    QDBusObjectPath SaveFile(const QString& parentWindow, const QString& title,
                             const QVariantMap& options) {
        return ask(QStringLiteral("SaveFile"), parentWindow, title, options);
    }

private:
    QDBusObjectPath ask(const QString& method, const QString&, const QString& title,
                        const QVariantMap& options) {
        QString entry = method + QStringLiteral(": ") + title;
        if (options.value(QStringLiteral("multiple")).toBool())
            entry += QStringLiteral(" [multiple]");
        if (options.value(QStringLiteral("directory")).toBool())
            entry += QStringLiteral(" [directory]");
        state_.dialogs << entry;
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        const QString path = portalPath + QStringLiteral("/request/fake/") +
                             (token.isEmpty() ? QString::number(++state_.requests) : token);
        state_.answerWhenListenedTo(path);
        return QDBusObjectPath(path);
    }

    PortalState& state_;
};

class Settings : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version)
public:
    explicit Settings(PortalState& state) : QDBusAbstractAdaptor(&state), state_(state) {}
    uint version() const { return 2; }

    void setColorScheme(uint scheme) {
        if (scheme == state_.colorScheme)
            return;
        state_.colorScheme = scheme;
        Q_EMIT SettingChanged(appearanceGroup, colorSchemeKey, QDBusVariant(scheme));
    }

public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key, const QDBusMessage& message) {
        if (group != appearanceGroup || key != colorSchemeKey) {
            message.setDelayedReply(true);
            QDBusConnection::sessionBus().send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                         QStringLiteral("Requested setting not found")));
            return {};
        }
        return QDBusVariant(state_.colorScheme);
    }
    // The older method wraps the value in one more variant.
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message) {
        return QDBusVariant(QVariant::fromValue(ReadOne(group, key, message)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    PortalState& state_;
};

class TestControl : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.kestrelframes.test.FakePortal")
public:
    TestControl(PortalState& state, Settings& settings)
        : QDBusAbstractAdaptor(&state), state_(state), settings_(settings) {}

public Q_SLOTS:
    void ChooseNext(const QStringList& uris) { state_.nextChoice = uris; }
    void SetColorScheme(uint scheme) { settings_.setColorScheme(scheme); }
    QStringList Dialogs() const { return state_.dialogs; }

private:
    PortalState& state_;
    Settings& settings_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    PortalState state;
    new FileChooser(state);
    auto* settings = new Settings(state);
    new TestControl(state, *settings);
    if (!bus.registerObject(portalPath, &state) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fakeportal: cannot take the portal's name: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [] {
        if (!QDBusConnection::sessionBus().isConnected())
            QCoreApplication::quit();
    });
    busWatch.start(200);
    return QCoreApplication::exec();
}

#include "fakeportal.moc"
