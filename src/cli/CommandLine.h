#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace kf::cli {

class InterruptWatcher;

// One command of `kestrel-frames COMMAND …`. None of them needs a display.
struct Command {
    const char* name = nullptr;
    const char* arguments = nullptr; // as --help shows them after the name
    const char* summary = nullptr;
    int (*run)(const QStringList& arguments, const InterruptWatcher& interrupt) = nullptr;
    // Draws text into what it writes (a time label, a sheet's labels, a report's sheets): that
    // needs fonts, and so a GUI application. The others run on a core application, which loads
    // no platform plugin and reads no font configuration.
    bool drawsText = false;
};

// Every command, in the order --help lists them.
std::span<const Command> commands();

// "export, probe and version": the names for a sentence.
QString commandNames();
// One line per command, name and summary, for a refusal or --help.
QString commandList();

// True when the arguments ask for a command (or --help, --version) rather than the window.
bool isCommandLineTask(int argc, char** argv);

// Runs that task and returns the process exit status.
int run(int argc, char** argv);

} // namespace kf::cli
