/*
 * Dispatches `kestrel-frames COMMAND …` through one table of commands. isCommandLineTask decides
 * from the first argument whether a command runs instead of the window. run then builds a core or
 * GUI application according to the command's drawsText, picks English or translated messages, and
 * answers --help and --version. Finally it hands the remaining arguments and the interrupt watcher
 * to the command's run function. The same table feeds the help text, the command list and the
 * sentence of names.
 */
#include "CommandLine.h"

#include "Console.h"
#include "ExitStatus.h"
#include "ExportArguments.h"
#include "ExportCommand.h"
#include "InterruptWatcher.h"
#include "ProbeCommand.h"
#include "ScenesCommand.h"
#include "SheetArguments.h"
#include "SheetCommand.h"
#include "VersionCommand.h"
#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstring>
#include <memory>

namespace kf::cli {

namespace {

// Adding a command is adding its line here.
constexpr Command commandTable[] = {
    {.name = "export",
     .arguments = "[options] VIDEO...",
     .summary = QT_TRANSLATE_NOOP("kf::cli", "write still images from videos"),
     .run = runExport,
     .drawsText = true},
    {.name = "probe",
     .arguments = "[--json] VIDEO...",
     .summary =
         QT_TRANSLATE_NOOP("kf::cli", "print what a video holds: duration, size, rate, coding"),
     .run = runProbe},
    {.name = "scenes",
     .arguments = "[options] VIDEO...",
     .summary = QT_TRANSLATE_NOOP("kf::cli", "print when each shot of a video starts"),
     .run = runScenes},
    {.name = "sheet",
     .arguments = "[options] VIDEO... -o FILE",
     .summary = QT_TRANSLATE_NOOP("kf::cli", "write a contact sheet of each video"),
     .run = runSheet,
     .drawsText = true},
    {.name = "version",
     .arguments = "[--verbose] [--json]",
     .summary = QT_TRANSLATE_NOOP("kf::cli", "print the version, build and libraries"),
     .run = runVersion},
};

// An exact, case-sensitive match against the table; an unknown name gives nullptr.
const Command* findCommand(const char* name) {
    for (const Command& command : commandTable)
        if (std::strcmp(command.name, name) == 0)
            return &command;
    return nullptr;
}

QString generalUsage() {
    QString text =
        //: The start of --help; the program's name and VIDEO stay as they are.
        QCoreApplication::translate(
            "kf::cli", "Usage:\n"
                       "  kestrel-frames [VIDEO]  open the window (with VIDEO loaded)\n");
    // One usage line per command, in table order, between the window line and the --help line.
    for (const Command& command : commandTable)
        text += QStringLiteral("  kestrel-frames %1 %2\n")
                    .arg(QString::fromLatin1(command.name), QString::fromLatin1(command.arguments));
    text +=
        QStringLiteral("  kestrel-frames --help | --version [--verbose]\n\n") +
        QCoreApplication::translate("kf::cli", "Commands:\n") + commandList() +
        QCoreApplication::translate("kf::cli", "\nkestrel-frames COMMAND --help shows a command's "
                                               "options.\n\n") +
        exportUsage();
    return text;
}

bool wantsHelp(const QStringList& arguments) {
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

} // namespace

std::span<const Command> commands() {
    return commandTable;
}

QString commandNames() {
    QStringList names;
    for (const Command& command : commandTable)
        names << QString::fromLatin1(command.name);
    // The last name is joined with a translated "and": five commands give "export, probe, scenes,
    // sheet and version", and a single command gives its name alone.
    const QString last = names.takeLast();
    //: A list of the command names: %1 is "export, probe, scenes, sheet", %2 is "version".
    return names.isEmpty() ? last
                           : QCoreApplication::translate("kf::cli", "%1 and %2")
                                 .arg(names.join(QStringLiteral(", ")), last);
}

QString commandList() {
    QString text;
    for (const Command& command : commandTable)
        text += QStringLiteral("  %1 %2\n")
                    .arg(QString::fromLatin1(command.name), -9)
                    .arg(QCoreApplication::translate("kf::cli", command.summary));
    return text;
}

bool isCommandLineTask(int argc, char** argv) {
    // Only the first argument decides: "kestrel-frames clip.mp4 --help" is not a command-line
    // task.
    if (argc < 2)
        return false;
    if (findCommand(argv[1]))
        return true;
    for (const char* option : {"--help", "-h", "--version", "-v"})
        if (std::strcmp(argv[1], option) == 0)
            return true;
    return false;
}

int run(int argc, char** argv) {
    // Before any thread exists, so that every thread inherits the blocked signals.
    const InterruptWatcher interrupt;
    // Chosen by the command alone, whatever its options: an export may draw a time label or a
    // report's sheets. Fonts need a GUI application, but never a display.
    const Command* named = findCommand(argv[1]);
    // Set before the application object exists, so that even a GUI application loads the offscreen
    // platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        named && named->drawsText ? std::make_unique<QGuiApplication>(argc, argv)
                                  : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrel-frames"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KF_VERSION));
    // Drops the program's name; the first remaining argument is the command or option.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // What programs read stays in English, the people's texts inside it included (a result's
    // status, an error with the system's reason), so that it reads the same on every machine.
    if (arguments.contains(QLatin1String("--json")) || arguments.contains(QLatin1String("--csv")))
        std::setlocale(LC_MESSAGES, "C");
    else
        i18n::installTranslations();
    QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        Console().out(generalUsage());
        return exitSuccess;
    }
    // --version becomes the version command with the other arguments, so "--version --verbose"
    // works like "version --verbose".
    if (name == QLatin1String("--version") || name == QLatin1String("-v"))
        name = QStringLiteral("version");

    const Command* command = findCommand(name.toLatin1().constData());
    // A help option anywhere after the command wins over running it. export, sheet and scenes have
    // their own usage text; the others get one line built from the table.
    if (wantsHelp(arguments)) {
        Console().out(
            name == QLatin1String("export")  ? exportUsage()
            : name == QLatin1String("sheet") ? sheetUsage()
            : name == QLatin1String("scenes")
                ? scenesUsage()
                : QCoreApplication::translate("kf::cli", "Usage: kestrel-frames %1 %2\n  %3")
                      .arg(name, QString::fromLatin1(command->arguments),
                           QCoreApplication::translate("kf::cli", command->summary)));
        return exitSuccess;
    }
    // The command's return value becomes the process exit status.
    return command->run(arguments, interrupt);
}

} // namespace kf::cli
