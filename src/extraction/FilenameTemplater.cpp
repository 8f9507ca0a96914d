#include "FilenameTemplater.h"

#include "TimeLabels.h"

#include <QDateTime>
#include <algorithm>

namespace kf {

namespace {

__extension__ typedef __int128 Int128;

// No file name can hold more digits than this; a larger padding from a damaged settings
// file would only build a huge string for the file-name shortening to throw away.
constexpr std::int64_t kMaxPadding = 255;

// printf's "%0Nd": at least `padding` characters, the sign counted, zeros between the
// sign and the digits. Unlike printf it stays exact beyond 32 bits, and a negative
// padding (which printf would read as left-justify with spaces) means no padding.
QString padded(Int128 value, std::int64_t padding) {
    QString digits;
    const bool negative = value < 0;
    // Values here are sums of two 64-bit numbers, so negating them cannot overflow.
    Int128 magnitude = negative ? -value : value;
    do {
        digits.prepend(QChar(u'0' + static_cast<char16_t>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    const qsizetype width = std::clamp<std::int64_t>(padding, 0, kMaxPadding);
    const qsizetype zeros = width - digits.size() - (negative ? 1 : 0);
    if (zeros > 0)
        digits.prepend(QString(zeros, u'0'));
    if (negative)
        digits.prepend(u'-');
    return digits;
}

} // namespace

QString FilenameTemplater::render(const QString& name, std::int64_t index, MediaTime time,
                                  float nominalFrameRate) const {
    // One reading per call: a run that crosses a second or midnight names later frames
    // with the later moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QString counter = padded(Int128(startIndex) + index, zeroPadding);
    const QString timecode = timecodeLabel(time, nominalFrameRate).replace(u':', u'-');
    const QString frame = padded(frameIndex(time, nominalFrameRate).frame, zeroPadding);
    const QString seconds = secondsLabel(time).replace(u':', u'-').replace(u'.', u'-');

    // Each token is replaced in the result of the previous step, so a value that itself
    // contains a later token (a video named "clip{date}") is expanded too.
    QString stem = pattern;
    stem.replace(QStringLiteral("{name}"), name);
    stem.replace(QStringLiteral("{counter}"), counter);
    stem.replace(QStringLiteral("{index}"), padded(Int128(index) + 1, 0));
    stem.replace(QStringLiteral("{timecode}"), timecode);
    stem.replace(QStringLiteral("{frame}"), frame);
    stem.replace(QStringLiteral("{seconds}"), seconds);
    stem.replace(QStringLiteral("{date}"), now.toString(QStringLiteral("yyyy-MM-dd")));
    stem.replace(QStringLiteral("{time}"), now.toString(QStringLiteral("HH-mm-ss")));
    return stem;
}

} // namespace kf
