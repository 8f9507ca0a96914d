// Times the image writer on one frame: for each case, REPETITIONS files written one after the
// other (encode plus write, as an export does), with the wall and processor time per file.
//
// Usage: kf_bench_encode FRAME OUTPUT_FOLDER REPETITIONS QUALITY EFFORT [CASE...]
// Cases: png png-alpha jpeg heic webp webp-lossless (all when none are named).
// Prints one line per case: NAME WALL_MS_PER_FILE CPU_MS_PER_FILE BYTES_PER_FILE
// (processor time counts every thread of the process).

#include "extraction/ImageWriter.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    kf::ExportFormat format;
    bool lossless;
    // A frame as it leaves the decoder has no alpha; a stamped frame has an opaque one.
    QImage::Format pixelFormat;
};

const Case kCases[] = {
    {"png", kf::ExportFormat::png, false, QImage::Format_RGBX8888},
    {"png-alpha", kf::ExportFormat::png, false, QImage::Format_RGBA8888},
    {"jpeg", kf::ExportFormat::jpeg, false, QImage::Format_RGBX8888},
    {"heic", kf::ExportFormat::heic, false, QImage::Format_RGBX8888},
    {"webp", kf::ExportFormat::webp, false, QImage::Format_RGBX8888},
    {"webp-lossless", kf::ExportFormat::webp, true, QImage::Format_RGBX8888},
};

double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

int usage() {
    std::fprintf(stderr, "usage: kf_bench_encode FRAME OUTPUT_FOLDER REPETITIONS QUALITY EFFORT "
                         "[png|png-alpha|jpeg|heic|webp|webp-lossless ...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6)
        return usage();
    const QImage frame(QString::fromLocal8Bit(argv[1]));
    const std::filesystem::path folder = argv[2];
    const int repetitions = std::stoi(argv[3]);
    const double quality = std::stod(argv[4]);
    const double effort = std::stod(argv[5]);
    if (frame.isNull() || repetitions < 1)
        return usage();
    std::vector<std::string> wanted(argv + 6, argv + argc);

    for (const Case& c : kCases) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end())
            continue;
        const QImage image = frame.convertToFormat(c.pixelFormat);
        const double q = kf::tunedByEffort(c.format, c.lossless) ? effort : quality;
        const std::string extension = kf::fileExtension(c.format).toStdString();
        try {
            const auto start = std::chrono::steady_clock::now();
            const double processorStart = processorMilliseconds();
            for (int i = 0; i < repetitions; ++i)
                kf::writeImage(
                    image,
                    folder / (std::string(c.name) + "-" + std::to_string(i) + "." + extension),
                    c.format, q, c.lossless);
            const std::chrono::duration<double, std::milli> elapsed =
                std::chrono::steady_clock::now() - start;
            const double processor = processorMilliseconds() - processorStart;
            const auto bytes =
                std::filesystem::file_size(folder / (std::string(c.name) + "-0." + extension));
            std::printf("%s %.2f %.2f %llu\n", c.name, elapsed.count() / repetitions,
                        processor / repetitions, static_cast<unsigned long long>(bytes));
        } catch (const kf::Error& error) {
            std::fprintf(stderr, "%s: %s\n", c.name, error.what());
            return 1;
        }
        std::fflush(stdout);
    }
    return 0;
}
