/*
 * Drives the seat's X server from outside the test by running X client programs with DISPLAY set
 * to the seat's display. runOnSeat is the one path every helper takes: it waits for the program
 * while the event loop keeps running, and turns a timeout, a crash or a nonzero exit into an empty
 * result. typeOnSeat and pointOnSeat call xdotool, and screenOfSeat reads the root window back as
 * PNG bytes through the import program.
 */
#include "WestonSeat.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace kf::test {

namespace {

constexpr int kTimeout = 20'000;

} // namespace

QString seatDisplay() {
    return qEnvironmentVariable("KF_WESTON_SEAT_DISPLAY");
}

std::optional<QByteArray> runOnSeat(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), seatDisplay());
    process.setProcessEnvironment(environment);
    // Standard error goes straight to the test's own output, so only standard output is captured
    // as the result.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // If the program is still running after 20 seconds, it is killed and reaped before the
    // QProcess goes out of scope.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kTimeout)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool typeOnSeat(const QString& keys) {
    return runOnSeat(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}).has_value();
}

// The pointer move comes first and `then` follows in the same xdotool command line, so the
// follow-up action happens at the new position.
bool pointOnSeat(QPoint point, const QStringList& then) {
    return runOnSeat(QStringLiteral("xdotool"),
                     QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                                 QString::number(point.y())} +
                         then)
        .has_value();
}

QImage screenOfSeat() {
    const auto png =
        runOnSeat(QStringLiteral("import"),
                  {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    // The result is a null image when the program failed or its output is not a valid PNG.
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

} // namespace kf::test
