/*
 * Builds the dropped-file set in order: three one-second indexed MP4 clips, a Matroska clip and a
 * PNG still through cached ffmpeg fixtures, then a text file and a new folder inside `dir`. The
 * media files live in the shared fixture cache, while the text file and folder live in the
 * temporary directory.
 */
#include "DropFixtures.h"

#include "Fixtures.h"

#include <QDir>
#include <QFile>

namespace kf::test {

bool DropFixtures::make() {
    IndexedClip clip;
    clip.seconds = 1;
    for (const char* name : {"drop-1.mp4", "drop-2.mp4", "drop-3.mp4"})
        videos << indexedClip(QString::fromLatin1(name), clip);
    matroskaVideo = fixture(QStringLiteral("drop.mkv"),
                            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc2=size=64x48:rate=10:duration=1"),
                             QStringLiteral("-c:v"), QStringLiteral("libx264")});
    image = fixture(QStringLiteral("drop-still.png"),
                    {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=64x48"), QStringLiteral("-frames:v"),
                     QStringLiteral("1")});
    // The fixture makers return an empty path on failure, so one empty entry ends make() before
    // anything is written to `dir`.
    if (videos.contains(QString()) || matroskaVideo.isEmpty() || image.isEmpty())
        return false;

    text = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(text);
    if (!notes.open(QIODevice::WriteOnly) || notes.write("not a movie\n") < 0)
        return false;
    folder = dir.filePath(QStringLiteral("stills"));
    return QDir().mkdir(folder);
}

} // namespace kf::test
