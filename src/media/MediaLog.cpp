/*
 * Gathers what FFmpeg, mpv and some Qt warnings say into the kf.media category, where fatal and
 * error lines become warnings and the rest info. How much passes is read from the environment
 * once, on first use. KF_LOG=debug lets everything through, KF_MPV_LOG only raises mpv's level,
 * and otherwise FFmpeg passes fatal lines alone. FFmpeg lines arrive through ffmpegCallback and
 * mpv messages through mpvMessage. Qt messages go through qtMessage, which passes all but the two
 * launcher warnings on to the handler installed before it.
 */
#include "media/MediaLog.h"

#include <QByteArray>
#include <atomic>
#include <cstdarg>
#include <cstring>

extern "C" {
#include <libavutil/log.h>
}

namespace kf {

Q_LOGGING_CATEGORY(mediaLog, "kf.media", QtInfoMsg)

namespace {

enum class Detail { quiet, mpvDetail, everything };

Detail detail() {
    static const Detail chosen = [] {
        if (qEnvironmentVariable("KF_LOG").compare(QLatin1String("debug"), Qt::CaseInsensitive) ==
            0)
            return Detail::everything;
        if (qEnvironmentVariableIsSet("KF_MPV_LOG"))
            return Detail::mpvDetail;
        return Detail::quiet;
    }();
    return chosen;
}

void write(bool severe, const QByteArray& line) {
    if (line.isEmpty())
        return;
    if (severe)
        qCWarning(mediaLog, "%s", line.constData());
    else
        qCInfo(mediaLog, "%s", line.constData());
}

// Runs on whichever thread FFmpeg logs from.
void ffmpegCallback(void* context, int level, const char* format, va_list arguments) {
    // FFmpeg's level numbers grow with verbosity, so anything numbered above the threshold is
    // dropped.
    const int threshold = detail() == Detail::everything ? AV_LOG_DEBUG : AV_LOG_FATAL;
    if (level > threshold)
        return;
    // A line may come in pieces; the prefix belongs to the first piece of each.
    thread_local int printPrefix = 1;
    char line[1024];
    va_list copy;
    // av_log_format_line2 consumes the list it is given, so formatting from a copy leaves the
    // caller's list untouched.
    va_copy(copy, arguments);
    av_log_format_line2(context, level, format, copy, line, int(sizeof line), &printPrefix);
    va_end(copy);
    write(level <= AV_LOG_ERROR, QByteArray("ffmpeg: ") + QByteArray(line).trimmed());
}

std::atomic<QtMessageHandler> nextHandler = nullptr;

bool isDesktopNotice(QtMsgType type, const QString& text) {
    return type == QtWarningMsg &&
           (text.startsWith(QLatin1String("Unable to detect a launcher")) ||
            text.startsWith(QLatin1String("Unable to detect a web browser")));
}

void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (isDesktopNotice(type, text)) {
        if (detail() == Detail::everything)
            write(false, QByteArray("qt: ") + text.toUtf8());
        return;
    }
    if (const QtMessageHandler next = nextHandler.load())
        next(type, context, text);
}

} // namespace

namespace MediaLog {

void captureFFmpeg() {
    av_log_set_callback(ffmpegCallback);
}

void captureDesktopNotices() {
    // The static initializer runs once, so a second call cannot install qtMessage over itself and
    // make it forward to itself.
    static const bool installed = [] {
        nextHandler = qInstallMessageHandler(qtMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

const char* mpvLevel() {
    switch (detail()) {
    case Detail::everything:
        return "debug";
    case Detail::mpvDetail:
        return "v";
    case Detail::quiet:
        break;
    }
    return "fatal";
}

void mpvMessage(const char* level, const char* prefix, const char* text) {
    const bool severe = std::strcmp(level, "fatal") == 0 || std::strcmp(level, "error") == 0;
    write(severe, QByteArray("mpv: ") + prefix + ": " + QByteArray(text).trimmed());
}

} // namespace MediaLog

} // namespace kf
