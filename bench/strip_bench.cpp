// Drives the strip model and its renderer headless, as the strip view would, and prints how long
// the thumbnails took. Run by bench/strip.sh.
//
//   kf_bench_strip first-screen CLIP   90 cells (9 × 10) at zoom 1 from the start: seconds until
//                                      every cell shows a picture and until every cell has its
//                                      own thumbnail
//   kf_bench_strip whole CLIP ZOOM     every thumbnail of the video at ZOOM, pass after pass:
//                                      seconds, thumbnails, and the cache's bytes at the end
#include "extraction/VideoMetadata.h"
#include "strip/CellImageChoice.h"
#include "strip/StripModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace kf;

namespace {

int cellsWith(StripModel& model, const std::vector<MediaTime>& times, bool ownOnly) {
    int count = 0;
    for (const MediaTime& time : times) {
        const CellImage image = chooseCellImage(model.cache(), time, model.widthBucket(), {});
        if (ownOnly ? image.source == CellImageSource::ownBucket
                    : image.source != CellImageSource::placeholder)
            ++count;
    }
    return count;
}

int firstScreen(const std::filesystem::path& clip) {
    QElapsedTimer clock;
    clock.start();
    const VideoMetadata metadata = VideoMetadata::load(clip);
    StripModel model(clip, metadata);
    constexpr int cells = 90;
    const double last = (cells - 1) / model.density();
    std::vector<MediaTime> times = model.timesIn({0, last});
    times.resize(std::min<std::size_t>(times.size(), cells));

    double anyPicture = -1;
    double ownPicture = -1;
    const auto check = [&] {
        const double now = clock.nsecsElapsed() / 1e9;
        if (anyPicture < 0 && cellsWith(model, times, false) == int(times.size()))
            anyPicture = now;
        if (ownPicture < 0 && cellsWith(model, times, true) == int(times.size())) {
            ownPicture = now;
            QCoreApplication::quit();
        }
    };
    QObject::connect(&model, &StripModel::cacheVersionChanged, check);
    QObject::connect(&model, &StripModel::prerenderFinished, [&] {
        check();
        QCoreApplication::quit();
    });
    // What the strip does when it first shows: report what is visible, then render.
    model.setVisibleTimeRange({0, last});
    model.scheduleRender();
    QCoreApplication::exec();
    std::printf("cells %zu any %.3f own %.3f\n", times.size(), anyPicture, ownPicture);
    return ownPicture < 0 ? 1 : 0;
}

int whole(const std::filesystem::path& clip, double zoom) {
    QElapsedTimer clock;
    clock.start();
    const VideoMetadata metadata = VideoMetadata::load(clip);
    StripModel model(clip, metadata);
    model.setZoom(zoom);
    const qint64 count = model.thumbnailCount();
    // Like a person scrolling through at the pace of the renderer: one visible range after the
    // other, each as wide as one pass covers with its margins.
    const double span = 256 / (1.4 * model.density()) * 0.95;
    int passes = 0;
    qint64 peakCachedBytes = 0;
    const auto next = [&] {
        peakCachedBytes = std::max<qint64>(peakCachedBytes, model.cache().totalCost());
        const double lower = passes * span;
        if (lower > model.duration()) {
            QCoreApplication::quit();
            return;
        }
        ++passes;
        model.setVisibleTimeRange({lower, std::min(lower + span, model.duration())});
        model.scheduleRender();
    };
    QObject::connect(&model, &StripModel::prerenderFinished, [&] { QTimer::singleShot(0, next); });
    next();
    QCoreApplication::exec();
    std::printf("thumbnails %lld passes %d seconds %.3f peak_cached_bytes %lld limit %lld\n",
                static_cast<long long>(count), passes, clock.nsecsElapsed() / 1e9,
                static_cast<long long>(peakCachedBytes),
                static_cast<long long>(model.cache().costLimit()));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("first-screen"))
        return firstScreen(arguments[2].toStdString());
    if (arguments.size() >= 4 && arguments[1] == QLatin1String("whole"))
        return whole(arguments[2].toStdString(), arguments[3].toDouble());
    std::fprintf(stderr, "usage: kf_bench_strip first-screen CLIP | whole CLIP ZOOM\n");
    return 2;
}
