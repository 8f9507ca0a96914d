#pragma once

#include "media/Error.h"
#include "media/LibraryVersions.h"

#include <QString>

namespace kf::cli {

// The window is a module of its own, installed beside the program and opened only when the
// window is asked for: a command's run then loads none of the window's libraries (Qt Widgets,
// OpenGL, Svg, Network, D-Bus, cmark, libmpv and theirs), which were most of what it spent
// starting.

// What the module offers the program, one table behind one name.
struct WindowModule {
    // `kestrel-frames [VIDEO]` once the program has checked the arguments: runs the window until
    // it closes and returns the exit status.
    int (*runWindow)(int argc, char** argv) = nullptr;
    // The player's library (libmpv), as it reports itself.
    LibraryVersion (*playerVersion)() = nullptr;
};

// The name the module exports its table under, as a function that returns it.
inline constexpr char windowModuleSymbol[] = "kf_window_module";

// The module could not be opened; the text says why, in the system's words.
class WindowModuleError : public Error {
public:
    explicit WindowModuleError(const QString& systemReason);
};

// Opens the module, found at the same place relative to the program's folder whether built or
// installed, and returns its table; it stays loaded for the rest of the process, so later calls
// return the same table. Throws WindowModuleError.
const WindowModule& openWindowModule();

} // namespace kf::cli

// Defined by the module alone, its one exported name; the program looks it up
// (windowModuleSymbol).
extern "C" Q_DECL_EXPORT const kf::cli::WindowModule* kf_window_module();
