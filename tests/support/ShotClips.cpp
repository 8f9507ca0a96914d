/*
 * Builds ffmpeg filter graphs for the shot-analysis clips and caches each through fixture();
 * indexedShotsClip goes through indexedClip. Inputs that are joined by concat or xfade are first
 * brought to one pixel format and a square sample aspect ratio. Cut frames and durations follow
 * from the 25 fps rate and the trims.
 */
#include "ShotClips.h"

#include "Fixtures.h"

#include <QStringList>

namespace kf::test {

QString sixShotsClip() {
    // Appended to every source so that the joined streams match in pixel format and sample aspect
    // ratio.
    const QString common = QStringLiteral(",format=yuv420p,setsar=1");
    // mandelbrot and life get no duration here, so trim cuts them to 2 s, and lutyuv scales their
    // luma to 18 %. The pan crops a 640-wide testsrc at 50 pixels a second. The flash fills frames
    // 37–38 of the last shot, which starts at frame 250, so at frame 287 ≈ 11.5 s.
    const QStringList sources{
        QStringLiteral("testsrc2=s=320x180:r=25:d=2"),
        QStringLiteral("smptebars=s=320x180:r=25:d=2"),
        QStringLiteral("mandelbrot=s=320x180:r=25,trim=duration=2,lutyuv=y=val*0.18"),
        QStringLiteral("life=s=320x180:r=25:mold=10:ratio=0.3:seed=5,trim=duration=2,"
                       "lutyuv=y=val*0.18"),
        QStringLiteral("testsrc=s=640x180:r=25:d=2,crop=320:180:x=t*50:y=0,"
                       "fade=t=out:st=1:d=1"),
        QStringLiteral("testsrc2=s=320x180:r=25:d=2,fade=t=in:d=1,"
                       "drawbox=c=white:t=fill:enable='between(n,37,38)'"),
    };
    QStringList arguments;
    QString graph;
    // Input i becomes [i:v] in order, so six sources give "[0:v]…[5:v]concat=n=6:v=1:a=0".
    for (int i = 0; i < sources.size(); ++i) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << sources[i] + common;
        graph += QStringLiteral("[%1:v]").arg(i);
    }
    graph += QStringLiteral("concat=n=%1:v=1:a=0").arg(sources.size());
    arguments << QStringLiteral("-filter_complex") << graph << QStringLiteral("-c:v")
              << QStringLiteral("libx264") << QStringLiteral("-preset")
              << QStringLiteral("veryfast") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p");
    return fixture(QStringLiteral("six-shots.mp4"), arguments);
}

QString stillWithGrainClip() {
    // allf=t draws new noise on every frame, over a picture that never changes.
    return fixture(QStringLiteral("still-with-grain.mp4"),
                   {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("smptebars=s=320x240:r=25:d=5.5,noise=alls=10:allf=t"),
                    QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p")});
}

namespace {

// Three seconds of `from` dissolving over the third into three seconds of `to`.
QString dissolve(const QString& fileName, const QString& from, const QString& to) {
    // xfade starts at 2 s and lasts 1 s; the output ends when the second input does, at 2 + 3 = 5
    // s.
    const QString common = QStringLiteral(",format=yuv420p,setsar=1");
    return fixture(fileName,
                   {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    from + common, QStringLiteral("-f"), QStringLiteral("lavfi"),
                    QStringLiteral("-i"), to + common, QStringLiteral("-filter_complex"),
                    QStringLiteral("[0:v][1:v]xfade=transition=dissolve:duration=1:offset=2"),
                    QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                    QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p")});
}

} // namespace

QString dissolveClip() {
    return dissolve(QStringLiteral("dissolve.mp4"), QStringLiteral("testsrc2=s=320x180:r=25:d=3"),
                    QStringLiteral("mandelbrot=s=320x180:r=25,trim=duration=3"));
}

QString barsDissolveClip() {
    return dissolve(QStringLiteral("bars-dissolve.mp4"),
                    QStringLiteral("smptebars=s=320x180:r=25:d=3"),
                    QStringLiteral("testsrc=s=320x180:r=25:d=3"));
}

QString bFrameCutClip(int cutFrame) {
    // trim end_frame=N keeps frames 0 to N−1, so the two shots hold cutFrame and 100 − cutFrame
    // frames, 4 s at 25 fps. With cutFrame 40, the bars begin at frame 40.
    const QString shot = QStringLiteral(",trim=end_frame=%1,format=yuv420p,setsar=1");
    return fixture(QStringLiteral("b-frame-cut-%1.mp4").arg(cutFrame),
                   {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc2=s=320x180:r=25") + shot.arg(cutFrame),
                    QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("smptebars=s=320x180:r=25") + shot.arg(100 - cutFrame),
                    QStringLiteral("-filter_complex"),
                    QStringLiteral("[0:v][1:v]concat=n=2:v=1:a=0"), QStringLiteral("-c:v"),
                    QStringLiteral("libx264"), QStringLiteral("-x264-params"),
                    QStringLiteral("bframes=2:b-adapt=0:b-pyramid=none:scenecut=0:keyint=250"),
                    QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
}

QString indexedShotsClip() {
    IndexedClip clip;
    clip.width = 160;
    clip.height = 120;
    clip.rate = QStringLiteral("25");
    clip.seconds = 4;
    // Frames 3k are I or P, the others B-frames that no frame refers to.
    clip.encoder =
        QStringList{"-c:v", "libx264", "-g",           "30",
                    "-bf",  "2",       "-x264-params", "b-adapt=0:b-pyramid=none:scenecut=0"};
    // From frame 45 on, each box using these options fills with one colour: that is the cut.
    const QString secondShot = QStringLiteral("color=0x2060c0:t=fill:enable='gte(n,45)'");
    // The pad puts the 160 × 120 index in the top-left of 640 × 480. The two boxes cover
    // everything else: the full-width bottom 360 rows, and the top 120 rows right of the index.
    clip.extraFilters = {
        QStringLiteral("pad=640:480:0:0:color=0x303030"),
        QStringLiteral("drawbox=x=0:y=120:w=640:h=360:") + secondShot,
        QStringLiteral("drawbox=x=160:y=0:w=480:h=120:") + secondShot,
        QStringLiteral("boxblur=4:1:enable='not(eq(n,51))'"),
    };
    return indexedClip(QStringLiteral("indexed-shots.mp4"), clip);
}

} // namespace kf::test
