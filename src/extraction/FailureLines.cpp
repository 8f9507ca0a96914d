/*
 * Appends a newline, converts to UTF-8 and writes under one static mutex with a flush, so lines
 * from concurrent threads never interleave.
 */
#include "extraction/FailureLines.h"

#include <cstdio>
#include <mutex>

namespace kf {

void writeFailureLine(const QString& line) {
    static std::mutex outputMutex;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::lock_guard lock(outputMutex);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace kf
