/*
 * Makes test media on demand and caches it under KF_FIXTURE_DIR, in a folder named after a digest
 * of the recipe that produced it. fixture() runs ffmpeg into a private temporary name and then
 * renames the result into place, so test programs running in parallel see either no file or a
 * complete one; saveFixture writes given bytes the same way, and the other makers build on one of
 * the two. indexedClip draws each frame's number as a row of black and white bars above a grey
 * lower half, and frameIndexOf reads that number back from a decoded picture. Failures return an
 * empty path.
 */
#include "Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace kf::test {

namespace {
// There are ten bars per frame, so frame numbers 0 to 1023 can be read before they wrap.
constexpr int kBits = 10;

// The cached file of a fixture: it lies in a folder named by a digest of the whole recipe, so
// two tests that ask for one name with different recipes never share a file, and the file keeps
// the name the test gave it (exported names are made from it).
QString cachedPath(const QString& fileName, const QStringList& recipe) {
    // Joining with the 0x1f separator keeps argument boundaries, so ["a b"] and ["a", "b"] hash
    // differently; only the first 12 hex characters of the SHA-1 are used.
    const QByteArray digest =
        QCryptographicHash::hash(recipe.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    const QDir dir(QStringLiteral(KF_FIXTURE_DIR) + QLatin1Char('/') + QString::fromLatin1(digest));
    // The folder is created on every lookup, so it exists before anything is written into it.
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}

} // namespace

QString fixture(const QString& fileName, const QStringList& arguments) {
    const QString target = cachedPath(fileName, arguments);
    const QDir dir = QFileInfo(target).dir();
    // An existing file is reused unchecked; files only ever reach this name through a rename of a
    // finished file.
    if (QFileInfo::exists(target))
        return target;

    // Tests run in parallel: build under a private name, then move into place.
    const QString temp = dir.filePath(
        QStringLiteral(".%1-%2").arg(QUuid::createUuid().toString(QUuid::Id128), fileName));
    QProcess ffmpeg;
    // -nostdin keeps ffmpeg away from the terminal, -y lets it overwrite, and the log level limits
    // output to errors.
    QStringList args{QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"),
                     QStringLiteral("error")};
    args << arguments << temp;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // Waits up to five minutes; a timeout, a crash or a non-zero exit removes the partial file and
    // returns empty.
    if (!ffmpeg.waitForFinished(300'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg failed for %s: %s", qPrintable(fileName),
                 ffmpeg.readAllStandardError().constData());
        QFile::remove(temp);
        return {};
    }
    // If the rename fails but the target now exists, another process finished first and its file
    // is used.
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        if (!QFileInfo::exists(target))
            return {};
    }
    return target;
}

QString indexedClip(const QString& fileName, const IndexedClip& clip) {
    // The index is drawn per pixel, which is slow: large clips are drawn small and enlarged
    // without smoothing, so that making a 1080p fixture on a busy machine takes seconds.
    constexpr int kDrawWidth = 320;
    // Example: a 1920×1080 clip is drawn at 320 wide and 1080·320/1920/2 = 90, doubled to 180
    // high, then scaled up with nearest-neighbour; the height stays even and at least 2.
    const bool enlarge = clip.width > kDrawWidth;
    const int drawWidth = enlarge ? kDrawWidth : clip.width;
    const int drawHeight =
        enlarge
            ? std::max(2, int(std::lround(clip.height * double(kDrawWidth) / clip.width / 2)) * 2)
            : clip.height;
    const QString source = QStringLiteral("color=c=gray:s=%1x%2:r=%3:d=%4")
                               .arg(drawWidth)
                               .arg(drawHeight)
                               .arg(clip.rate)
                               .arg(clip.seconds);
    QStringList filters{
        QStringLiteral("format=gray"),
        QStringLiteral(
            "geq=lum='if(lt(Y,H/2),if(mod(floor(N/pow(2,floor(X*%1/W))),2),235,16),128)'")
            .arg(kBits)};
    if (enlarge)
        filters << QStringLiteral("scale=%1:%2:flags=neighbor").arg(clip.width).arg(clip.height);
    filters << QStringLiteral("format=%1").arg(clip.pixelFormat);
    filters << clip.extraFilters;
    QStringList args{QStringLiteral("-f"),  QStringLiteral("lavfi"),
                     QStringLiteral("-i"),  source,
                     QStringLiteral("-vf"), filters.join(QLatin1Char(','))};
    // The encoder and output options go after the filters, so they apply to the output file.
    args << clip.encoder << clip.outputOptions;
    return fixture(fileName, args);
}

QString indexedClip(const QString& fileName, double seconds) {
    IndexedClip clip;
    clip.seconds = seconds;
    return indexedClip(fileName, clip);
}

namespace {

// Writes `bytes` to `target` through a private name, as fixture() does.
QString saveFixture(const QString& target, const QString& fileName, const QByteArray& bytes) {
    const QString temp = QFileInfo(target).dir().filePath(
        QStringLiteral(".%1-%2").arg(QUuid::createUuid().toString(QUuid::Id128), fileName));
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        QFile::remove(temp);
        return {};
    }
    out.close();
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        if (!QFileInfo::exists(target))
            return {};
    }
    return target;
}

} // namespace

QString notAVideo(const QString& fileName) {
    // The recipe is a fixed string, so every call with the same name shares one file.
    const QString target = cachedPath(fileName, {QStringLiteral("not a video")});
    return QFileInfo::exists(target) ? target
                                     : saveFixture(target, fileName, "this is not a video\n");
}

QString truncatedAfter(const QString& source, const QByteArray& marker, int keep,
                       const QString& fileName) {
    const QString target = cachedPath(
        fileName, {source, QString::fromLatin1(marker), QString::number(keep), "truncated"});
    if (QFileInfo::exists(target))
        return target;
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        return {};
    // Keeps everything up to the first occurrence of the marker, plus the marker and `keep` more
    // bytes: a 4-byte marker at offset 100 with keep 8 leaves 112 bytes.
    return saveFixture(target, fileName, bytes.left(at + marker.size() + keep));
}

QString withTrackMatrix(const QString& source, const QString& fileName, double a, double b,
                        double c, double d, double tx, double ty) {
    const QString target =
        cachedPath(fileName, {source, QString::number(a), QString::number(b), QString::number(c),
                              QString::number(d), QString::number(tx), QString::number(ty)});
    if (QFileInfo::exists(target))
        return target;
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.readAll();
    // The track header: size, "tkhd", version and flags, then times, ids and duration (32- or
    // 64-bit by version), 8 reserved bytes, layer, group, volume, 2 reserved, then the matrix.
    const qsizetype type = bytes.indexOf("tkhd");
    // Only the first "tkhd" in the file is edited, and it must have its 4-byte size field in front
    // of it.
    if (type < 4 || type + 8 >= bytes.size())
        return {};
    const int version = static_cast<unsigned char>(bytes[type + 4]);
    // Version 1 uses 64-bit times, which puts the matrix 52 bytes after the type instead of 40;
    // the matrix is nine 32-bit values, 36 bytes.
    const qsizetype matrix = type + 4 + (version == 1 ? 52 : 40);
    if (matrix + 36 > bytes.size())
        return {};
    // Writes round(value·one) into matrix slot `slot` as a big-endian 32-bit integer.
    const auto put = [&](int slot, double value, double one) {
        const auto fixed = static_cast<qint32>(std::lround(value * one));
        for (int i = 0; i < 4; ++i)
            bytes[matrix + 4 * slot + i] = static_cast<char>((fixed >> (24 - 8 * i)) & 0xff);
    };
    // a, b, c, d, tx and ty go into slots 0, 1, 3, 4, 6 and 7 as 16.16 fixed point, so 1.0 is
    // stored as 65536; slots 2, 5 and 8 keep their bytes.
    constexpr double k16 = 65536.0;
    put(0, a, k16);
    put(1, b, k16);
    put(3, c, k16);
    put(4, d, k16);
    put(6, tx, k16);
    put(7, ty, k16);
    return saveFixture(target, fileName, bytes);
}

QString audioWithCoverArt() {
    const QString cover = fixture(QStringLiteral("cover.png"),
                                  {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                   QStringLiteral("-i"), QStringLiteral("color=c=red:s=64x64"),
                                   QStringLiteral("-frames:v"), QStringLiteral("1")});
    if (cover.isEmpty())
        return {};
    // Mixes one second of sine audio with the cover PNG, stored as an attached picture in ID3v2.3
    // tags.
    return fixture(QStringLiteral("song-with-cover.mp3"),
                   {"-f", "lavfi", "-i", "sine=d=1", "-i", cover, "-map", "0:a", "-map", "1:v",
                    "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v", "attached_pic",
                    "-id3v2_version", "3"});
}

int frameIndexOf(const QImage& image) {
    // Returns -1 for a null picture or one too narrow or too short to sample.
    if (image.isNull() || image.width() < kBits || image.height() < 4)
        return -1;
    const int w = image.width();
    const int h = image.height();
    // The lower half must be mid grey (90–170); otherwise the picture is not an indexed frame.
    const int grey = qGray(image.pixel(w / 2, h * 3 / 4));
    if (grey < 90 || grey > 170)
        return -1;
    int index = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // Samples the centre of each bar in the upper half: above 170 is a set bit, 85 or below a
        // clear bit, and anything between rejects the picture.
        const int level = qGray(image.pixel((2 * bit + 1) * w / (2 * kBits), h / 4));
        if (level > 170)
            index |= 1 << bit;
        else if (level > 85)
            return -1;
    }
    return index;
}

int frameIndexOf(const QImage& picture, QSize videoSize) {
    // The video is fitted into the picture with its aspect ratio kept and centred, so margins are
    // cut off before reading: 1920×1080 in a 200×200 picture leaves 200×112 with a 44-pixel margin
    // at the top.
    const QSize fitted = videoSize.scaled(picture.size(), Qt::KeepAspectRatio);
    const QPoint margin((picture.width() - fitted.width()) / 2,
                        (picture.height() - fitted.height()) / 2);
    return frameIndexOf(picture.copy(QRect(margin, fitted)));
}

} // namespace kf::test
