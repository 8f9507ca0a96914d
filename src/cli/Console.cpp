/*
 * Writes the command line's output under one mutex, so lines from several threads never interleave
 * and each goes out whole and flushed. Text and JSON lines go to stdout and error lines to stderr.
 * progress() redraws one bar in place on stderr, and out() and error() erase a showing bar first
 * so their text never lands on it. The bar is drawn only when stderr was a terminal when the
 * Console was built.
 */
#include "Console.h"

#include <QJsonDocument>
#include <cstdio>
#include <unistd.h>

namespace kf::cli {

namespace {
void writeLine(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
} // namespace

Console::Console() : errorIsTerminal_(::isatty(STDERR_FILENO) == 1) {}

void Console::out(const QString& line) {
    const std::lock_guard lock(mutex_);
    clearProgressLocked();
    writeLine(stdout, line.toUtf8());
}

void Console::error(const QString& line) {
    const std::lock_guard lock(mutex_);
    clearProgressLocked();
    writeLine(stderr, line.toUtf8());
}

void Console::json(const QJsonObject& object) {
    const std::lock_guard lock(mutex_);
    writeLine(stdout, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void Console::videoFailed(const QString& video, const QString& reason, bool asJson) {
    if (asJson)
        json({{QStringLiteral("video"), video}, {QStringLiteral("error"), reason}});
    error(video + QStringLiteral(": ") + reason);
}

void Console::progress(qint64 completed, qint64 total, const QString& label) {
    if (!errorIsTerminal_ || total <= 0)
        return;
    constexpr int width = 30;
    // Computed in 64-bit integers and truncated: 7 of 20 done gives 30 * 7 / 20 = 10, so the bar
    // is ten '#' followed by twenty '.'.
    const int filled = static_cast<int>(width * completed / total);
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    const QString text =
        QStringLiteral("\r\033[K[%1] %2/%3 %4").arg(bar).arg(completed).arg(total).arg(label);
    const std::lock_guard lock(mutex_);
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
    progressShown_ = true;
}

void Console::clearProgress() {
    const std::lock_guard lock(mutex_);
    clearProgressLocked();
}

// Callers must already hold mutex_; clearProgress() is the form that takes the lock itself.
void Console::clearProgressLocked() {
    if (!progressShown_)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    progressShown_ = false;
}

} // namespace kf::cli
