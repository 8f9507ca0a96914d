#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace kf::test {

// Runs the ffmpeg program once per fixture (name and recipe) and caches the result under the
// build tree.
// `arguments` are everything between "ffmpeg" and the output file. Returns the file's path, or
// an empty string (after printing ffmpeg's complaint) when it could not be made.
QString fixture(const QString& fileName, const QStringList& arguments);

// A clip whose frame N shows N in binary: ten blocks across the top half, least significant
// bit on the left, white for 1 and black for 0, over a mid-grey bottom half. It survives
// scaling, compression and colour conversion, and a frame that comes out rotated or mirrored
// does not read back as a valid index.
struct IndexedClip {
    int width = 320;
    int height = 240;
    QString rate = QStringLiteral("30"); // ffmpeg rate text, e.g. "30000/1001"
    double seconds = 4;
    // Encoder arguments, e.g. {"-c:v", "libx264", "-g", "60", "-bf", "2"}.
    QStringList encoder{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-g"),
                        QStringLiteral("30"),   QStringLiteral("-bf"),     QStringLiteral("2")};
    QString pixelFormat = QStringLiteral("yuv420p");
    QStringList extraFilters;  // appended after the index is drawn
    QStringList outputOptions; // placed just before the output file
};

QString indexedClip(const QString& fileName, const IndexedClip& clip = {});
// The clip most tests need: the default IndexedClip, `seconds` long.
QString indexedClip(const QString& fileName, double seconds);

// A file with a video's name (`fileName`, such as "holiday.mp4") that holds a line of text.
QString notAVideo(const QString& fileName);

// A copy of an MP4/MOV `source` (made once, cached like every fixture) whose first track
// header carries `matrix` as its display matrix: a, b, c, d, tx, ty in the container's
// convention (x' = a·x + c·y + tx, y' = b·x + d·y + ty). Lets a test give a file any quarter turn
// or mirror, which the ffmpeg program cannot write by itself. Empty when the header is not found.
QString withTrackMatrix(const QString& source, const QString& fileName, double a, double b,
                        double c, double d, double tx, double ty);

// A copy of `source` cut `keep` bytes after the first occurrence of `marker` (cached like every
// fixture): with the marker of the media data ("mdat" in MP4, "movi" in AVI) it is a damaged file
// whose header promises frames that are not there. Empty when the marker is not found.
QString truncatedAfter(const QString& source, const QByteArray& marker, int keep,
                       const QString& fileName);

// An MP3 whose only picture is its cover art (an attached picture, not a video track).
QString audioWithCoverArt();

// The index a frame of an IndexedClip carries, or -1 when the picture does not hold one.
int frameIndexOf(const QImage& image);
// The same for a player's picture: a video of `videoSize` drawn into `picture` with its aspect
// ratio kept, centred between black bars. The index is read from the video alone: read across
// the bars, its bits would be taken from the wrong places.
int frameIndexOf(const QImage& picture, QSize videoSize);

} // namespace kf::test
