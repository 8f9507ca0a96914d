#pragma once

// Runs the real kestrel-frames executable (KF_EXECUTABLE, or a copy) and collects what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kf::test {

struct ProgramRun {
    int exitCode = -1;
    bool crashed = false; // ended by a signal (an abort, a core dump) or did not end
    QString out;
    QString err;
};

struct ProgramOptions {
    QString program = QStringLiteral(KF_EXECUTABLE);
    QByteArray input; // standard input, closed after it
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingDirectory;
};

inline ProgramRun runProgram(const QStringList& arguments, const ProgramOptions& options = {}) {
    QProcess process;
    process.setProcessEnvironment(options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    process.start(options.program, arguments);
    process.waitForStarted();
    process.write(options.input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(300'000);
    ProgramRun run;
    run.crashed = !finished || process.exitStatus() != QProcess::NormalExit;
    run.exitCode = run.crashed ? -1 : process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// An environment in which no display can be found: no platform chosen, no X or Wayland display
// named, no Wayland socket in the runtime folder `runtimeDir`.
inline QProcessEnvironment withoutDisplay(const QString& runtimeDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
    environment.insert(QStringLiteral("DISPLAY"), QString());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    return environment;
}

} // namespace kf::test
