#!/usr/bin/python3
"""The program through the desktop's accessibility bus, as a screen reader meets it.

Run on a virtual X display inside a private session bus (see tests/CMakeLists.txt):
    atspi_keyboard.py PROGRAM

It starts the accessibility bus, turns accessibility on as a screen reader does, opens a video in
the program and then, through the bus alone, fails on any shown control without a name or role,
reads the strip's cells, and with the keyboard alone moves along the strip, captures a frame and
exports it. Every wait is bounded; a bus or a window that does not come up fails the test with
what was waited for.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

BUS_TIMEOUT = 20
APP_TIMEOUT = 60
STEP_TIMEOUT = 30

# Roles a person operates or reads item by item: each needs a name of its own.
NAMED_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text", "entry",
    "spin button", "slider", "list", "list item", "table", "tree", "page tab", "menu item",
    "link", "frame", "dialog",
}
# Lists can hold a cell per frame: their first items stand for the rest.
LIST_SAMPLE = 40
CELL_NAME = re.compile(r"^\d\d:\d\d:\d\d\.\d{3}(, captured)?(, outside the in and out points)?$")


class Failure(Exception):
    pass


def deliver_events():
    """Hands the bus's queued events to their listeners."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, timeout, probe, interval=0.1):
    """The first true answer of probe(), polled until the bound; a failure naming `what` after."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        deliver_events()
        try:
            answer = probe()
            if answer:
                return answer
        except Exception as error:  # the bus answers errors while things start
            last_error = error
        time.sleep(interval)
    detail = f" (last error: {last_error})" if last_error else ""
    raise Failure(f"gave up after {timeout} s waiting for {what}{detail}")


def start_accessibility_bus():
    """Starts the accessibility bus on this session and turns accessibility on."""
    try:
        from gi.repository import Gio, GLib
    except ImportError as error:
        raise Failure(f"no GObject bindings ({error}): install python3-pyatspi "
                      "(scripts/install-deps --tests)")

    launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.access(launcher, os.X_OK):
        raise Failure(f"{launcher} is missing: install at-spi2-core (scripts/install-deps --tests)")
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    except GLib.Error as error:
        raise Failure(f"no session bus to start the accessibility bus on: {error.message}")
    process = subprocess.Popen([launcher, "--launch-immediately"])

    def address():
        if process.poll() is not None:
            raise Failure(f"{launcher} ended with status {process.returncode}")
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                                  1000, None)
        return reply.unpack()[0]

    bus_address = wait_for("the accessibility bus (org.a11y.Bus) on the session bus",
                           BUS_TIMEOUT, address)
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          "Set", GLib.Variant("(ssv)", ("org.a11y.Status", flag,
                                                        GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, 1000, None)
    return process, bus_address


def make_clip(folder):
    clip = os.path.join(folder, "keyboard.mp4")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    "testsrc=size=320x240:rate=30:duration=6", "-c:v", "libx264",
                    "-pix_fmt", "yuv420p", clip], check=True)
    return clip


def write_settings(config_home, output):
    folder = os.path.join(config_home, "kestrel-frames")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "settings.ini"), "w") as settings:
        settings.write(f"[General]\noutputFolderPath={output}\ntab=manual\n")


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def showing(node, pyatspi):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    count = node.childCount
    if node.getRoleName() == "list":
        count = min(count, LIST_SAMPLE)
    for index in range(count):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(node, pyatspi, faults, path="", depth=0):
    if depth > 60 or not showing(node, pyatspi):
        return
    role = node.getRoleName()
    here = f"{path}/{role}"
    if node.getRole() in (pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN):
        faults.append(f"no role: {here} named {node.name!r}")
    elif role in NAMED_ROLES and not node.name.strip():
        faults.append(f"no name: {here}")
    for child in children(node):
        walk(child, pyatspi, faults, f"{here}[{node.name}]" if node.name else here, depth + 1)


def find(node, pyatspi, test, depth=0):
    if depth > 60 or not showing(node, pyatspi):
        return None
    if test(node):
        return node
    for child in children(node):
        found = find(child, pyatspi, test, depth + 1)
        if found is not None:
            return found
    return None


def focus_path(node, pyatspi, path=(), depth=0):
    """Where the focused control is, as the child indices from `node`; None when none is."""
    if depth > 60 or not showing(node, pyatspi):
        return None
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        inner = focus_path_in_children(node, pyatspi, path, depth)
        return inner if inner is not None else path
    return focus_path_in_children(node, pyatspi, path, depth)


def focus_path_in_children(node, pyatspi, path, depth):
    for index, child in enumerate(children(node)):
        found = focus_path(child, pyatspi, path + (index,), depth + 1)
        if found is not None:
            return found
    return None


def focused_cell(strip, pyatspi):
    for index in range(strip.childCount):
        cell = strip.getChildAtIndex(index)
        if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
            return index, cell.name
    return None


def main(program):
    bus, _ = start_accessibility_bus()
    work = tempfile.mkdtemp(prefix="kf-atspi-")
    output = os.path.join(work, "out")
    os.makedirs(output)
    config_home = os.path.join(work, "config")
    write_settings(config_home, output)
    clip = make_clip(work)

    try:
        import pyatspi
    except ImportError as error:
        raise Failure(f"no accessibility client ({error}): install python3-pyatspi "
                      "(scripts/install-deps --tests)")

    # What a screen reader is told: the controls that gain the focus, by role and name.
    focus_events = []

    def on_focus(event):
        if event.detail1 == 1:
            focus_events.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    environment = dict(os.environ, XDG_CONFIG_HOME=config_home, QT_QPA_PLATFORM="xcb")
    app_process = subprocess.Popen([program, clip], env=environment)
    try:
        def application():
            if app_process.poll() is not None:
                raise Failure(f"the program ended with status {app_process.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == app_process.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", APP_TIMEOUT, application)
        frame = wait_for("the program's window", APP_TIMEOUT, lambda: find(
            app, pyatspi, lambda n: n.getRoleName() == "frame"))
        strip = wait_for("the strip's list of cells", APP_TIMEOUT, lambda: find(
            frame, pyatspi, lambda n: n.getRoleName() == "list" and n.name == "Frames"
            and n.childCount > 0))

        faults = []
        walk(frame, pyatspi, faults)
        if faults:
            raise Failure("controls that a screen reader cannot tell apart:\n  " +
                          "\n  ".join(faults))

        cells = [strip.getChildAtIndex(i).name for i in range(min(strip.childCount, 5))]
        wrong = [name for name in cells if not CELL_NAME.match(name)]
        if wrong:
            raise Failure(f"cells not read as a time: {wrong}")
        print(f"strip: {strip.childCount} cells, the first read {cells}")

        # The keyboard from here on: the window gets the keyboard, Tab leads to the strip.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(app_process.pid)], check=True, capture_output=True,
                                text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        # Each Tab is read back before the next: the focus has gone somewhere else.
        for _ in range(80):
            if strip.getState().contains(pyatspi.STATE_FOCUSED):
                break
            before = focus_path(frame, pyatspi)
            key("Tab")
            wait_for("Tab to move the focus", STEP_TIMEOUT,
                     lambda: focus_path(frame, pyatspi) not in (before, None))
        if not strip.getState().contains(pyatspi.STATE_FOCUSED):
            raise Failure("Tab never reached the strip")
        start = wait_for("a focused cell in the strip", STEP_TIMEOUT,
                         lambda: focused_cell(strip, pyatspi))
        key("Right")
        moved = wait_for(f"the focus to move on from cell {start[0]}", STEP_TIMEOUT,
                         lambda: (lambda now: now if now and now[0] == start[0] + 1 else None)(
                             focused_cell(strip, pyatspi)))
        wait_for(f"a screen reader to be told that {moved[1]!r} has the focus", STEP_TIMEOUT,
                 lambda: ("list item", moved[1]) in focus_events)
        print(f"Right moved the focus from {start[1]!r} to {moved[1]!r}")

        key("q")
        captured = wait_for("the focused cell to read captured", STEP_TIMEOUT,
                            lambda: (lambda now: now if now and now[1].endswith(", captured")
                                     else None)(focused_cell(strip, pyatspi)))
        print(f"Q: {captured[1]!r}")
        wait_for("the capture count to read 1 captured", STEP_TIMEOUT, lambda: find(
            frame, pyatspi, lambda n: n.name == "1 captured"))

        key("ctrl+Return")
        written = wait_for("the exported image in the output folder", APP_TIMEOUT,
                           lambda: [f for f in os.listdir(output) if not f.startswith(".")])
        print(f"Ctrl+Return wrote {written}")
        if len(written) != 1:
            raise Failure(f"one capture exported {len(written)} files: {written}")
    finally:
        app_process.terminate()
        try:
            app_process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            app_process.kill()
        bus.terminate()
        bus.wait()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        main(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")
