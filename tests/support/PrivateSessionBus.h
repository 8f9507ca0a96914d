#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kf::test {

// A D-Bus session bus of the test's own, with nothing activatable on it, so that no real desktop
// service can answer. Stopped when it goes.
class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts dbus-daemon; false (after a warning) when it cannot.
    bool start();
    QString address() const { return address_; }

private:
    QTemporaryDir configDir_;
    QProcess daemon_;
    QString address_;
};

} // namespace kf::test
