#pragma once

// The keyboard, pointer and screen of the compositor a Wayland test runs in, when it has a seat
// (tests/wayland/run-in-weston --seat): Weston on its X11 back end inside an X server of its own,
// whose display KF_WESTON_SEAT_DISPLAY names. Keys and clicks sent to that X server reach the
// window through the compositor, as a person's would, and its screen holds the compositor's
// output.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

namespace kf::test {

// The X display whose keyboard and pointer are the compositor's seat; empty without a seat.
QString seatDisplay();

// Runs `program` as a client of the seat's X server and gives what it wrote, or nothing when it
// failed. The event loop runs meanwhile: what the program does may need this one to answer.
std::optional<QByteArray> runOnSeat(const QString& program, const QStringList& arguments);

// Types `keys` (xdotool's names, such as "ctrl+o") on the compositor's keyboard. What they do
// arrives later, through the compositor.
bool typeOnSeat(const QString& keys);

// Moves the compositor's pointer to `point` on its output, then does `then` (xdotool's commands,
// such as "mousedown 1").
bool pointOnSeat(QPoint point, const QStringList& then = {});

// What the compositor shows: the seat's X screen, which holds the compositor's output at its
// origin. Null when it cannot be read.
QImage screenOfSeat();

// A key as a person presses it: typed on the seat (`keyName`, xdotool's name) where there is
// one, else sent straight to `target`, a widget (a shortcut then runs before this returns).
template <typename Widget>
bool press(Widget& target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& keyName) {
    if (!seatDisplay().isEmpty())
        return typeOnSeat(keyName);
    QTest::keyClick(&target, key, modifiers);
    return true;
}

} // namespace kf::test
