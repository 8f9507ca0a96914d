#pragma once

#include <QLoggingCategory>

namespace kf {

// One log for what FFmpeg and mpv have to say, so that standard error carries the program's own
// messages only. By default only their fatal messages pass (their errors come back to us as
// failures that the program reports in its own words, and the rest is chatter about codecs and
// devices); KF_LOG=debug passes every line of both, and KF_MPV_LOG=1 mpv's detailed log.
Q_DECLARE_LOGGING_CATEGORY(mediaLog)

namespace MediaLog {

// Routes FFmpeg's log here. Safe to call again; mpv puts its own route in place while it runs
// and FFmpeg's default one back when it ends, so the player calls this after both.
void captureFFmpeg();

// Routes here Qt's warnings that the desktop has nothing to open a link or a folder with ("Unable
// to detect a launcher"): the program says that in its own words where it matters. Every other
// message goes on to the handler that was in place. Safe to call again.
void captureDesktopNotices();

// The level to ask mpv for ("fatal", "v", "debug").
const char* mpvLevel();
// One message mpv sent at `level` (its level names) from its module `prefix`.
void mpvMessage(const char* level, const char* prefix, const char* text);

} // namespace MediaLog

} // namespace kf
