// Cut detection over made-up frame sequences: steady change inside a shot (a pan, fast motion, a
// flash, a dissolve) cuts nothing, a change that stands out does, even between two dark shots.

#include "extraction/FrameChange.h"
#include "extraction/SceneCuts.h"

#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <random>

using kf::CutSettings;
using kf::FrameChange;
using kf::FrameChangeMeter;
using kf::LumaPicture;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 36;
constexpr double kRate = 30;

// A smooth picture, as a video shrunk to a few dozen pixels looks: a few waves of random
// direction and phase around `level`, `contrast` strong. `shift` moves it sideways (a pan).
struct Scene {
    unsigned seed = 1;
    double level = 128;
    double contrast = 60;
};

struct Wave {
    double dx, dy, phase;
};

// The waves of a seed, drawn once.
const std::array<Wave, 4>& wavesOf(unsigned seed) {
    static std::map<unsigned, std::array<Wave, 4>> drawn;
    auto found = drawn.find(seed);
    if (found != drawn.end())
        return found->second;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::array<Wave, 4> waves{};
    for (Wave& wave : waves) {
        const double angle = unit(random) * 2 * M_PI;
        const double frequency = 0.05 + 0.15 * unit(random);
        wave = {frequency * std::cos(angle), frequency * std::sin(angle), unit(random) * 2 * M_PI};
    }
    return drawn.emplace(seed, waves).first->second;
}

double sceneValue(const Scene& scene, double x, double y) {
    double value = 0;
    for (const Wave& wave : wavesOf(scene.seed))
        value += std::sin(wave.dx * x + wave.dy * y + wave.phase);
    return scene.level + scene.contrast * value / 4;
}

// A frame of the sequence: the picture, and how far it is moved or what lies over it.
using FrameMaker = std::function<double(int frame, double x, double y)>;

// Each frame drawn by `make`, with a level or so of noise as any camera or encoder adds.
std::vector<FrameChange> changesOf(int frames, const FrameMaker& make) {
    std::mt19937 noise(7);
    std::uniform_real_distribution<double> grain(-1.5, 1.5);
    FrameChangeMeter meter;
    std::vector<FrameChange> changes;
    for (int n = 0; n < frames; ++n) {
        LumaPicture picture;
        picture.width = kWidth;
        picture.height = kHeight;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture.pixels.push_back(
                    std::uint8_t(std::clamp(std::lround(make(n, x, y) + grain(noise)), 0L, 255L)));
        changes.push_back(meter.add(std::move(picture)));
    }
    return changes;
}

std::vector<double> timesOf(std::size_t frames) {
    std::vector<double> times;
    for (std::size_t n = 0; n < frames; ++n)
        times.push_back(double(n) / kRate);
    return times;
}

std::vector<std::size_t> cutsOf(int frames, const FrameMaker& make, CutSettings settings = {}) {
    const std::vector<FrameChange> changes = changesOf(frames, make);
    return kf::findCuts(changes, timesOf(changes.size()), settings);
}

// Shots of `scenes` one after another, each `length` frames long.
FrameMaker shots(std::vector<Scene> scenes, int length) {
    return [=](int n, double x, double y) {
        return sceneValue(scenes[std::size_t(std::min<int>(n / length, int(scenes.size()) - 1))], x,
                          y);
    };
}

using Cuts = std::vector<std::size_t>;

} // namespace

Q_DECLARE_METATYPE(FrameMaker)

class SceneCutsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cuts_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<FrameMaker>("make");
        QTest::addColumn<double>("minimumShot");
        QTest::addColumn<Cuts>("expected");

        const Scene a{1}, b{2}, c{3};
        QTest::newRow("hard cuts") << 180 << shots({a, b, c}, 60) << 1.0 << Cuts{0, 60, 120};
        QTest::newRow("one still shot") << 90 << shots({a}, 90) << 1.0 << Cuts{0};
        // Two dark shots: every change is small, the cut still stands out from the stillness.
        QTest::newRow("two dark shots")
            << 120 << shots({Scene{4, 18, 12}, Scene{5, 18, 12}}, 60) << 1.0 << Cuts{0, 60};
        // The same mean level and contrast on both sides: only the content changes.
        QTest::newRow("same colour, other content")
            << 120 << shots({Scene{6, 90, 20}, Scene{7, 90, 20}}, 60) << 1.0 << Cuts{0, 60};
        QTest::newRow("pan") << 150 << FrameMaker([a](int n, double x, double y) {
            return sceneValue(a, x + 0.8 * n, y);
        }) << 1.0 << Cuts{0};
        // A bright block crossing the picture a sixth of its width per frame.
        QTest::newRow("fast motion") << 150 << FrameMaker([a](int n, double x, double y) {
            const double left = std::fmod(n * 11.0, kWidth + 20) - 20;
            return x >= left && x < left + 20 && y > 8 && y < 28 ? 250.0 : sceneValue(a, x, y);
        }) << 1.0 << Cuts{0};
        QTest::newRow("cut inside a pan") << 120 << FrameMaker([a, b](int n, double x, double y) {
            return sceneValue(n < 60 ? a : b, x + 0.8 * n, y);
        }) << 1.0 << Cuts{0, 60};
        QTest::newRow("flash of one frame") << 120 << FrameMaker([a](int n, double x, double y) {
            return n == 50 ? 250.0 : sceneValue(a, x, y);
        }) << 1.0 << Cuts{0};
        QTest::newRow("flash of three frames, then a cut")
            << 150 << FrameMaker([a, b](int n, double x, double y) {
                   if (n >= 40 && n < 43)
                       return 240.0;
                   return sceneValue(n < 100 ? a : b, x, y);
               })
            << 1.0 << Cuts{0, 100};
        // Two cuts a third of a second apart, the second the weaker (the same picture losing
        // half its contrast): the minimum shot length keeps the stronger alone.
        const FrameMaker briefShot = [a, b](int n, double x, double y) {
            return sceneValue(n < 60 ? a : n < 70 ? b : Scene{b.seed, 128, 30}, x, y);
        };
        QTest::newRow("cuts closer than the minimum") << 150 << briefShot << 1.0 << Cuts{0, 60};
        QTest::newRow("a shorter minimum keeps both")
            << 150 << briefShot << 0.25 << Cuts{0, 60, 70};
        QTest::newRow("too near the end") << 80 << shots({a, b}, 60) << 1.0 << Cuts{0};
    }

    void cuts() {
        QFETCH(int, frames);
        QFETCH(FrameMaker, make);
        QFETCH(double, minimumShot);
        QFETCH(Cuts, expected);
        CutSettings settings;
        settings.minimumShotSeconds = minimumShot;
        QCOMPARE(cutsOf(frames, make, settings), expected);
    }

    // A dissolve or a fade through black changes the picture bit by bit: it may be taken for
    // one cut, never for more.
    void gradualTransitions_data() {
        QTest::addColumn<FrameMaker>("make");
        const Scene a{11}, b{12};
        // 45 frames of a, 60 of the mix, then b.
        QTest::newRow("dissolve") << FrameMaker([a, b](int n, double x, double y) {
            const double mix = std::clamp((n - 45) / 60.0, 0.0, 1.0);
            return (1 - mix) * sceneValue(a, x, y) + mix * sceneValue(b, x, y);
        });
        QTest::newRow("fade through black") << FrameMaker([a, b](int n, double x, double y) {
            const double out = std::clamp(1 - (n - 45) / 30.0, 0.0, 1.0);
            const double in = std::clamp((n - 75) / 30.0, 0.0, 1.0);
            return n < 75 ? out * sceneValue(a, x, y) : in * sceneValue(b, x, y);
        });
    }

    void gradualTransitions() {
        QFETCH(FrameMaker, make);
        const Cuts cuts = cutsOf(200, make);
        QVERIFY2(cuts.size() <= 2, qPrintable(QString::number(cuts.size() - 1) + " cuts"));
        for (std::size_t i = 1; i < cuts.size(); ++i)
            QVERIFY(cuts[i] >= 40 && cuts[i] <= 110);
    }

    // A change confined to a part of the picture is no cut, however sensitive the setting and
    // however much it stands out from the stillness around it.
    void changesInOnePartOfThePicture_data() {
        QTest::addColumn<FrameMaker>("make");
        const Scene a{13};
        // A digit of a clock in one sixteenth of the picture, ticking over once a second.
        QTest::newRow("a counter ticking over") << FrameMaker([a](int n, double x, double y) {
            if (x >= 24 && x < 40 && y >= 9 && y < 18)
                return (n / 25) % 2 ? 200.0 : 40.0;
            return sceneValue(a, x, y);
        });
        QTest::newRow("a caption appearing") << FrameMaker([a](int n, double x, double y) {
            return n >= 60 && x >= 12 && x < 52 && y >= 28 && y < 34 ? 235.0 : sceneValue(a, x, y);
        });
    }

    void changesInOnePartOfThePicture() {
        QFETCH(FrameMaker, make);
        for (const double sensitivity : {CutSettings::kDefaultSensitivity, 1.0}) {
            CutSettings settings;
            settings.sensitivity = sensitivity;
            QCOMPARE(cutsOf(150, make, settings), Cuts{0});
        }
    }

    // Sensitivity orders the findings: a lower one never finds a cut a higher one misses.
    void sensitivityOrdersCuts() {
        const FrameMaker make = [](int n, double x, double y) {
            // Cuts whose pictures differ ever less.
            const Scene scene{unsigned(20 + n / 45), 128, 60.0 - (n / 45) * 12.0};
            return sceneValue(scene, x, y);
        };
        const std::vector<FrameChange> changes = changesOf(225, make);
        const std::vector<double> times = timesOf(changes.size());
        std::size_t previous = 0;
        for (const double sensitivity : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            CutSettings settings;
            settings.sensitivity = sensitivity;
            const Cuts cuts = kf::findCuts(changes, times, settings);
            QVERIFY2(cuts.size() >= previous, qPrintable(QString::number(sensitivity)));
            previous = cuts.size();
        }
        QCOMPARE(previous, std::size_t(5));
    }

    void nothingMeasured() { QVERIFY(kf::findCuts({}, {}, {}).empty()); }
};

QTEST_GUILESS_MAIN(SceneCutsTest)
#include "tst_scenecuts.moc"
