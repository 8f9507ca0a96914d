#pragma once

#include <QString>
#include <optional>

namespace kf::cli {

// Why the window could not be shown here, when the environment makes that plain before Qt
// starts: every platform Qt would try needs a display server and none is named (DISPLAY,
// WAYLAND_DISPLAY, -display). Returns the one line to print (exit status 3); nothing when a
// display may be there or the platform needs none (offscreen, vnc, …).
std::optional<QString> missingDisplay(int argc, char** argv);

// Where neither -platform nor QT_QPA_PLATFORM chose a platform, has Qt try the ones
// missingDisplay() looks at, in its order: in a Wayland session Wayland and then X11, so the
// window is a native Wayland client and still opens through XWayland where Qt's Wayland platform
// is not installed or cannot start; elsewhere X11. Call before the QApplication.
void choosePlatformOrder(int argc, char** argv);

// The line printed when the window cannot start for `reason`; it points to the commands.
QString windowCannotStart(const QString& reason);

// Guards the construction of the QApplication: should Qt still find no usable platform (a
// DISPLAY that names no running server, say), the process prints one line and ends with exit
// status 3 instead of aborting with a core dump. Qt's messages meanwhile are held back and
// passed on unchanged once the application stands, so a working start looks as before.
class WindowStartGuard {
public:
    WindowStartGuard();
    ~WindowStartGuard();
    WindowStartGuard(const WindowStartGuard&) = delete;
    WindowStartGuard& operator=(const WindowStartGuard&) = delete;

    // The application stands: restores Qt's message handler and replays what was held back.
    void release();

private:
    bool active_ = true;
};

} // namespace kf::cli
