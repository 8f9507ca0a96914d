#pragma once

namespace kf::cli {

// True when the arguments ask for a command-line task (export, probe, --help, --version)
// rather than the window.
bool isCommandLineTask(int argc, char** argv);

// Runs that task and returns the process exit status.
int run(int argc, char** argv);

} // namespace kf::cli
