#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QtGlobal>

namespace kf::test {

namespace {
constexpr int kBits = 10;
} // namespace

QString fixture(const QString& fileName, const QStringList& arguments) {
    const QDir dir(QStringLiteral(KF_FIXTURE_DIR));
    dir.mkpath(QStringLiteral("."));
    const QString target = dir.filePath(fileName);
    if (QFileInfo::exists(target))
        return target;

    // Tests run in parallel: build under a private name, then move into place.
    const QString temp = dir.filePath(QStringLiteral(".%1-%2").arg(
        QUuid::createUuid().toString(QUuid::Id128), fileName));
    QProcess ffmpeg;
    QStringList args{QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"),
                     QStringLiteral("error")};
    args << arguments << temp;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(300'000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg failed for %s: %s", qPrintable(fileName),
                 ffmpeg.readAllStandardError().constData());
        QFile::remove(temp);
        return {};
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        if (!QFileInfo::exists(target))
            return {};
    }
    return target;
}

QString indexedClip(const QString& fileName, const IndexedClip& clip) {
    const QString source = QStringLiteral("color=c=gray:s=%1x%2:r=%3:d=%4")
                               .arg(clip.width)
                               .arg(clip.height)
                               .arg(clip.rate)
                               .arg(clip.seconds);
    QStringList filters{
        QStringLiteral("format=gray"),
        QStringLiteral("geq=lum='if(lt(Y,H/2),if(mod(floor(N/pow(2,floor(X*%1/W))),2),235,16),128)'")
            .arg(kBits),
        QStringLiteral("format=%1").arg(clip.pixelFormat)};
    filters << clip.extraFilters;
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source,
                     QStringLiteral("-vf"), filters.join(QLatin1Char(','))};
    args << clip.encoder << clip.outputOptions;
    return fixture(fileName, args);
}

int frameIndexOf(const QImage& image) {
    if (image.isNull() || image.width() < kBits || image.height() < 4)
        return -1;
    const int w = image.width();
    const int h = image.height();
    const int grey = qGray(image.pixel(w / 2, h * 3 / 4));
    if (grey < 90 || grey > 170)
        return -1;
    int index = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const int level = qGray(image.pixel((2 * bit + 1) * w / (2 * kBits), h / 4));
        if (level > 170)
            index |= 1 << bit;
        else if (level > 85)
            return -1;
    }
    return index;
}

} // namespace kf::test
