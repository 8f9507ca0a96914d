#include "CommandLine.h"

#include "Console.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "ExportCommand.h"
#include "InterruptWatcher.h"
#include "ProbeCommand.h"
#include "SheetArguments.h"
#include "SheetCommand.h"

#include <QGuiApplication>
#include <cstring>

namespace kf::cli {

namespace {

QString generalUsage() {
    return QStringLiteral(
               "Usage:\n"
               "  kestrel-frames [VIDEO]                  open the window (with VIDEO loaded)\n"
               "  kestrel-frames export [options] VIDEO...  write still images from videos\n"
               "  kestrel-frames probe [--json] VIDEO...    print duration, size and frame rate\n"
               "  kestrel-frames sheet [options] VIDEO... -o FILE  write a contact sheet\n"
               "  kestrel-frames --help | --version\n\n") +
           exportUsage();
}

bool wantsHelp(const QStringList& arguments) {
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

} // namespace

bool isCommandLineTask(int argc, char** argv) {
    if (argc < 2)
        return false;
    for (const char* task : {"export", "probe", "sheet", "--help", "-h", "--version", "-v"})
        if (std::strcmp(argv[1], task) == 0)
            return true;
    return false;
}

int run(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the blocked signals.
    const InterruptWatcher interrupt;
    // Drawing the time overlay needs fonts, and so a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kestrel-frames"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KF_VERSION));

    Console console;
    QStringList arguments = QGuiApplication::arguments().mid(1);
    const QString task = arguments.takeFirst();
    if (task == QLatin1String("--version") || task == QLatin1String("-v")) {
        console.out(QStringLiteral("kestrel-frames ") + QStringLiteral(KF_VERSION));
        return exitSuccess;
    }
    if (task == QLatin1String("--help") || task == QLatin1String("-h")) {
        console.out(generalUsage());
        return exitSuccess;
    }
    if (task == QLatin1String("export")) {
        if (wantsHelp(arguments)) {
            console.out(exportUsage());
            return exitSuccess;
        }
        return runExport(arguments, interrupt);
    }
    if (task == QLatin1String("sheet")) {
        if (wantsHelp(arguments)) {
            console.out(sheetUsage());
            return exitSuccess;
        }
        return runSheet(arguments, interrupt);
    }
    if (wantsHelp(arguments)) {
        console.out(QStringLiteral("Usage: kestrel-frames probe [--json] VIDEO..."));
        return exitSuccess;
    }
    return runProbe(arguments);
}

} // namespace kf::cli
