#pragma once

#include <QString>
#include <optional>

namespace kf::cli {

// Checks the arguments of `kestrel-frames [VIDEO]` before anything of the window exists: Qt's
// own window options (-platform, -style, …) and an existing file are fine. Returns the refusal
// to print (exit status 2) for anything else, such as a mistyped command.
std::optional<QString> refuseWindowArguments(int argc, char** argv);

// The platform named by a -platform option, if any.
std::optional<QString> platformArgument(int argc, char** argv);
// The platform theme named by a -platformtheme option, if any.
std::optional<QString> platformThemeArgument(int argc, char** argv);
// True when a -display option names the X display.
bool hasDisplayArgument(int argc, char** argv);

} // namespace kf::cli
