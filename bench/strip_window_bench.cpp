// Drives the frame strip on screen, in a real window with a real (headless) player, and prints
// how long a person waits. Run by bench/strip_window.sh.
//
//   kf_bench_strip_window click CLIP [CLICKS]   CLICKS (20) clicks on thumbnails at random places
//       of the strip, each until the player shows the clicked frame, paired with the player's own
//       exact seek to the same time from the same place (who goes first alternates)
//   kf_bench_strip_window paint [HOURS] [ZOOM]  repaint time of the strip over a made-up video
//       of HOURS (3) at ZOOM (12), every cell with a picture: in place, and while scrolling so
//       that new rows come in, and right after jumps (then the smooth scaling that follows)
//   kf_bench_strip_window hold CLIP [ZOOM] [SECONDS] [DELAY_MS] [RATE_HZ]   Right Arrow held
//       for SECONDS (3) at the keyboard's auto-repeat DELAY_MS (660) and RATE_HZ (25): where the
//       player ends against the cell the last repeat asked for, and how many seeks went out
#include "extraction/VideoMetadata.h"
#include "media/Player.h"
#include "state/ExtractionViewModel.h"
#include "strip/CellImageChoice.h"
#include "strip/SeekCoalescer.h"
#include "strip/StripModel.h"
#include "strip/StripNavigation.h"
#include "strip/ThumbnailStream.h"
#include "strip/widgets/CellPictures.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <time.h>

using namespace kf;

namespace {

constexpr int kWaitMs = 60'000;

double median(std::vector<double> values) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

bool sameFrame(MediaTime a, MediaTime b) {
    return std::abs(a.seconds() - b.seconds()) <= 1.0 / 600 + 1e-9;
}

// A view model holding the clip in a headless player, as the window's would (without picture).
struct LoadedClip {
    QTemporaryDir home;
    std::unique_ptr<ExtractionViewModel> vm;

    bool load(const QString& clip) {
        ExtractionViewModelServices services;
        services.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        services.createPlayer = [](const std::filesystem::path& path, PlayerOptions options) {
            options.headless = true;
            return std::make_unique<Player>(path, options);
        };
        vm = std::make_unique<ExtractionViewModel>(std::move(services));
        bool finished = false;
        QObject::connect(&vm->video(), &LoadedVideo::loadFinished, [&] { finished = true; });
        vm->video().loadVideo(clip);
        return QTest::qWaitFor([&] { return finished; }, kWaitMs) && vm->video().player() &&
               vm->video().metadata() &&
               QTest::qWaitFor([&] { return vm->video().player()->isReady(); }, kWaitMs);
    }
};

// The strip in a window of the size the left pane gives it in a default window.
struct StripWindow {
    QWidget window;
    ThumbnailStripView* view;

    StripWindow(StripModel& model, ExtractionViewModel& vm, SeekCoalescer* seeker = nullptr)
        : view(new ThumbnailStripView(model, seeker)) {
        view->setPlayer(vm.video().player());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        window.resize(640, 400);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        view->focusStrip();
    }
    ThumbnailGrid& grid() const { return view->grid(); }
};

// Waits until the pre-render pass of what is on screen has stored its thumbnails.
void waitForThumbnails(StripModel& model) {
    bool done = false;
    const auto connection =
        QObject::connect(&model, &StripModel::prerenderFinished, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, kWaitMs);
    QObject::disconnect(connection);
}

// Seeks that have finished, with their times: a seek finishes when mpv has decoded the asked
// frame and restarted playback there, i.e. the frame is the one on screen. (The position mpv
// reports moves to the target as soon as a seek starts, so it cannot tell.)
struct FinishedSeeks {
    std::vector<MediaTime> times;
    std::function<void(bool)> recorder(MediaTime time, std::function<void(bool)> then = {}) {
        return [this, time, then = std::move(then)](bool finished) {
            if (finished)
                times.push_back(time);
            if (then)
                then(finished);
        };
    }
};

// Milliseconds from `start` until a seek to `target` has finished, or NaN when none does.
double untilShown(FinishedSeeks& seeks, MediaTime target, const std::function<void()>& start) {
    seeks.times.clear();
    QElapsedTimer clock;
    clock.start();
    start();
    const auto shown = [&] {
        return std::any_of(seeks.times.begin(), seeks.times.end(),
                           [&](MediaTime time) { return sameFrame(time, target); });
    };
    if (!QTest::qWaitFor(shown, kWaitMs))
        return NAN;
    return double(clock.nsecsElapsed()) / 1e6;
}

bool seekAndWait(Player& player, MediaTime time) {
    bool done = false;
    player.seek(time, [&](bool) { done = true; });
    return QTest::qWaitFor([&] { return done; }, kWaitMs);
}

int clicks(const QString& clip, int count) {
    LoadedClip loaded;
    if (!loaded.load(clip)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(clip));
        return 1;
    }
    Player& player = *loaded.vm->video().player();
    FinishedSeeks finished;
    // The strip's own coalescer, on the player's exact seek, with the finished seeks noted.
    auto* seeker = new SeekCoalescer(
        [&](Player* target, MediaTime time, std::function<void(bool)> completion) {
            target->seek(time, finished.recorder(time, std::move(completion)));
        });
    StripModel model(clip.toStdString(), *loaded.vm->video().metadata());
    StripWindow strip(model, *loaded.vm, seeker);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<qint64> anyCell(0, model.thumbnailCount() - 1);

    std::vector<double> ours, theirs;
    MediaTime from = player.currentTime();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("click  cell    time_s   strip_ms  player_seek_ms\n");
    for (int i = 0; i < count; ++i) {
        const qint64 cell = anyCell(random);
        strip.grid().scrollToCell(cell, false);
        // A person clicks a thumbnail once it shows; the rest of the screen may still be
        // rendering, for the player's own seek as much as for the click.
        const MediaTime cellTime = model.geometry().sampleTime(cell);
        (void)QTest::qWaitFor(
            [&] {
                return chooseCellImage(model.cache(), cellTime, model.widthBucket(), {}).source ==
                       CellImageSource::ownBucket;
            },
            kWaitMs);
        const MediaTime target = *strip.grid().frameTimeOf(cell);
        const QPoint at = strip.grid().cellRect(cell).center().toPoint();
        const auto click = [&] {
            return untilShown(finished, target, [&] {
                QTest::mouseClick(strip.grid().viewport(), Qt::LeftButton, {}, at);
            });
        };
        const auto seek = [&] {
            return untilShown(finished, target,
                              [&] { player.seek(target, finished.recorder(target)); });
        };
        double clickMs = 0, seekMs = 0;
        // Both start from where the previous round ended.
        if (i % 2 == 0) {
            clickMs = click();
            seekAndWait(player, from);
            seekMs = seek();
        } else {
            seekMs = seek();
            seekAndWait(player, from);
            clickMs = click();
        }
        from = target;
        ours.push_back(clickMs);
        theirs.push_back(seekMs);
        std::printf("%5d %6lld %9.3f %10.1f %15.1f\n", i + 1, static_cast<long long>(cell),
                    target.seconds(), clickMs, seekMs);
    }
    std::printf("median click-to-frame %.1f ms, player's own seek %.1f ms, ratio %.2f; "
                "worst %.1f / %.1f ms\n",
                median(ours), median(theirs), median(ours) / median(theirs),
                *std::max_element(ours.begin(), ours.end()),
                *std::max_element(theirs.begin(), theirs.end()));
    return 0;
}

// Hands out a distinct picture for every asked time at once, as a renderer that never waits
// would: the paint sees a full cache and real scaling work.
class InstantThumbnails : public ThumbnailProducer {
public:
    std::unique_ptr<ThumbnailStream> thumbnails(std::vector<MediaTime> times, int widthBucket,
                                                std::vector<MediaTime>,
                                                std::optional<MediaTime>) override {
        auto stream = std::make_unique<ThumbnailStream>();
        QTimer::singleShot(
            0, stream.get(), [stream = stream.get(), times = std::move(times), widthBucket] {
                for (const MediaTime& time : times) {
                    QImage image(2 * widthBucket, 2 * widthBucket * 9 / 16,
                                 QImage::Format_RGBX8888);
                    image.fill(QColor::fromHsv(int(time.seconds() * 37) % 360, 160, 200));
                    stream->deliver(time, {image, time});
                }
                stream->finish();
            });
        return stream;
    }
};

int paint(double hours, double zoom) {
    QTemporaryDir home;
    ExtractionViewModelServices services;
    services.settingsFile = home.filePath(QStringLiteral("settings.ini"));
    ExtractionViewModel vm(std::move(services));
    StripModel model(hours * 3600, 30,
                     {std::make_shared<InstantThumbnails>(), StripClock::system(),
                      ThumbnailCache::defaultCostLimit()});
    model.setZoom(zoom);
    StripWindow strip(model, vm);
    ThumbnailGrid& grid = strip.grid();
    QScrollBar& bar = *grid.verticalScrollBar();
    // Wall time, and the GUI thread's processor time, which other programs on a busy machine
    // do not inflate.
    std::vector<double> cpu;
    const auto repaintMs = [&] {
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        grid.viewport()->repaint();
        const double wall = double(clock.nsecsElapsed()) / 1e6;
        cpu.push_back(threadCpuMs() - cpuBefore);
        return wall;
    };

    // Halfway through the video, every cell of a long stretch rendered.
    bar.setValue(bar.maximum() / 2);
    waitForThumbnails(model);
    std::vector<double> still;
    cpu.clear();
    for (int i = 0; i < 200; ++i)
        still.push_back(repaintMs());

    const std::vector<double> stillCpu = cpu;
    // Scrolling down half a row at a time: new rows come in and are scaled once.
    std::vector<double> scrolling;
    cpu.clear();
    const int start = bar.value();
    for (int i = 0; i < 120; ++i) {
        bar.setValue(start + i * bar.singleStep());
        scrolling.push_back(repaintMs());
    }
    const std::vector<double> scrollingCpu = cpu;
    // A jump to places far apart: every visible cell is new to the pixmap cache. The first
    // repaint shows the pictures quickly scaled; their smooth forms follow between events, each
    // turn of the event loop timed until none is left.
    std::vector<double> jumps;
    std::vector<double> smoothingTurns;
    std::vector<double> smoothingTotals;
    cpu.clear();
    const CellPictures& pictures = *grid.findChild<CellPictures*>();
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> anywhere(0, bar.maximum());
    for (int i = 0; i < 20; ++i) {
        // Nothing is painted until the pictures are in, so that the measured repaint meets them
        // all for the first time.
        grid.viewport()->setUpdatesEnabled(false);
        bar.setValue(anywhere(random));
        waitForThumbnails(model);
        grid.viewport()->setUpdatesEnabled(true);
        jumps.push_back(repaintMs());
        double total = 0;
        while (pictures.hasPending()) {
            const double before = threadCpuMs();
            QCoreApplication::processEvents();
            smoothingTurns.push_back(threadCpuMs() - before);
            total += smoothingTurns.back();
        }
        smoothingTotals.push_back(total);
    }
    const std::vector<double> jumpsCpu = cpu;
    const auto report = [](const char* name, const std::vector<double>& ms,
                           const std::vector<double>& cpuMs) {
        std::printf("%-30s wall median %6.2f p95 %6.2f max %6.2f ms | CPU median %6.2f p95 %6.2f "
                    "max %6.2f ms (%zu repaints)\n",
                    name, median(ms), percentile(ms, 0.95), *std::max_element(ms.begin(), ms.end()),
                    median(cpuMs), percentile(cpuMs, 0.95),
                    *std::max_element(cpuMs.begin(), cpuMs.end()), ms.size());
    };
    std::printf("%.1f h video at zoom %.1f: %lld cells, %d columns, viewport %dx%d, platform %s\n",
                hours, zoom, static_cast<long long>(model.thumbnailCount()), grid.columns(),
                grid.viewport()->width(), grid.viewport()->height(),
                qPrintable(QGuiApplication::platformName()));
    report("in place", still, stillCpu);
    report("scrolling half a row a time", scrolling, scrollingCpu);
    report("after a jump (all cells new)", jumps, jumpsCpu);
    std::printf("%-30s CPU per turn of the event loop median %6.2f p95 %6.2f max %6.2f ms (%zu "
                "turns); per jump median %6.2f ms\n",
                "  then smoothing", median(smoothingTurns), percentile(smoothingTurns, 0.95),
                *std::max_element(smoothingTurns.begin(), smoothingTurns.end()),
                smoothingTurns.size(), median(smoothingTotals));
    return 0;
}

int hold(const QString& clip, double zoom, double seconds, int delayMs, double rateHz) {
    LoadedClip loaded;
    if (!loaded.load(clip)) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(clip));
        return 1;
    }
    Player& player = *loaded.vm->video().player();
    int issued = 0, completed = 0, inFlight = 0, mostInFlight = 0;
    auto* seeker = new SeekCoalescer(
        [&](Player* target, MediaTime time, std::function<void(bool)> completion) {
            ++issued;
            mostInFlight = std::max(mostInFlight, ++inFlight);
            target->seek(time, [&, completion = std::move(completion)](bool finished) {
                ++completed;
                --inFlight;
                completion(finished);
            });
        });
    StripModel model(clip.toStdString(), *loaded.vm->video().metadata());
    model.setZoom(zoom);
    StripWindow strip(model, *loaded.vm, seeker);
    QWidget& target = strip.grid();

    int presses = 0;
    std::optional<MediaTime> lastAsked;
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&target, &event);
        if (type == QEvent::KeyPress) {
            ++presses;
            lastAsked = seeker->pendingTime(&player);
        }
    };
    QElapsedTimer held;
    held.start();
    send(QEvent::KeyPress, false);
    // X repeats a held key as release-press pairs marked as repeats.
    const auto repeatMs = 1000.0 / rateHz;
    for (int n = 0;; ++n) {
        const double at = delayMs + n * repeatMs;
        if (at > seconds * 1000)
            break;
        const auto wait = qint64(at) - held.elapsed();
        if (wait > 0)
            QTest::qWait(int(wait));
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QTest::qWait(std::max(0, int(seconds * 1000 - double(held.elapsed()))));
    send(QEvent::KeyRelease, false);
    const double heldMs = double(held.elapsed());
    const bool settled =
        QTest::qWaitFor([&] { return inFlight == 0 && !seeker->pendingTime(&player); }, kWaitMs);
    const double settleMs = double(held.elapsed()) - heldMs;

    const auto cellOf = [&](MediaTime time) {
        return StripNavigation::cellIndexAt(time, model.thumbnailCount(), model.duration(),
                                            model.density());
    };
    const qint64 askedCell = lastAsked ? cellOf(*lastAsked) : -1;
    const qint64 playerCell = cellOf(player.currentTime());
    std::printf("zoom %.1f (%.3f s a cell), held %.0f ms, repeat delay %d ms at %.1f Hz\n", zoom,
                model.secondsPerThumbnail(), heldMs, delayMs, rateHz);
    std::printf("key presses %d; seeks issued %d, completed %d, most in flight %d; "
                "settled %s %.0f ms after release\n",
                presses, issued, completed, mostInFlight, settled ? "" : "NOT", settleMs);
    std::printf("last repeat asked cell %lld (%.3f s); player on cell %lld (%.3f s): %s\n",
                static_cast<long long>(askedCell), lastAsked ? lastAsked->seconds() : NAN,
                static_cast<long long>(playerCell), player.currentTime().seconds(),
                askedCell == playerCell ? "same" : "DIFFERENT");
    std::printf("coalescer bound (one in flight, issued <= completed + 1): %s\n",
                mostInFlight <= 1 && issued <= completed + 1 ? "held" : "BROKEN");
    return askedCell == playerCell && settled ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto number = [&](int index, double fallback) {
        return arguments.size() > index ? arguments[index].toDouble() : fallback;
    };
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("click") && arguments.size() >= 3)
        return clicks(arguments[2], int(number(3, 20)));
    if (mode == QLatin1String("paint"))
        return paint(number(2, 3), number(3, 12));
    if (mode == QLatin1String("hold") && arguments.size() >= 3)
        return hold(arguments[2], number(3, 1), number(4, 3), int(number(5, 660)), number(6, 25));
    std::fprintf(stderr, "usage: kf_bench_strip_window click CLIP [CLICKS] | paint [HOURS] "
                         "[ZOOM] | hold CLIP [ZOOM] [SECONDS] [DELAY_MS] [RATE_HZ]\n");
    return 2;
}
