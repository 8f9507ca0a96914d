/*
 * Writes a session bus configuration into a temporary directory and runs dbus-daemon on it in the
 * foreground. start() reads back the address the daemon prints, and the destructor kills the
 * daemon if it is still running.
 */
#include "PrivateSessionBus.h"

#include <QFile>

namespace kf::test {

PrivateSessionBus::~PrivateSessionBus() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

bool PrivateSessionBus::start() {
    if (!configDir_.isValid())
        return false;
    const QString config = configDir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The configuration names no service directory, so nothing is activatable. Any client may send
    // to, own or eavesdrop on any name.
    file.write(R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>)");
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                   QStringLiteral("--config-file=") + config});
    // --print-address=1 makes the daemon print its address on stdout; the first line read is that
    // address.
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10'000)) {
        qWarning("dbus-daemon could not be started");
        return false;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return !address_.isEmpty();
}

} // namespace kf::test
