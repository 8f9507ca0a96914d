#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <span>

// What each fuzz target does with one input. libFuzzer's entry point and the ordinary suite's
// replay of kept inputs both call these, so a crash found once stays fixed. A fault shows as a
// crash, a sanitizer report, an exception other than the program's own errors, or an abort when
// a promise of the code under test is broken.
namespace kf::fuzz {

using Bytes = std::span<const std::uint8_t>;

struct MediaOutcome {
    bool opened = false;   // the bytes were read as a medium
    int framesDecoded = 0; // of the two asked for: the first frame and one in the middle
    QImage firstFrame;
};

// Opens the bytes as a video file in memory, probes it, and decodes its first and a middle
// frame.
MediaOutcome openAndDecode(Bytes input);
// Decodes the bytes as a help manifest and builds its sidebar sections.
void decodeHelpManifest(Bytes input);
// Parses the bytes as the update feed.
void parseUpdateFeed(Bytes input);
// Renders a file name from a pattern, numbering and a time all taken from the bytes, and makes
// it a safe name in a folder.
void renderFileName(Bytes input);
// Parses the bytes as a time given on the command line.
void parseTimeText(Bytes input);

struct Target {
    const char* name; // also the folder of its kept inputs under tests/fuzz/regressions
    void (*run)(Bytes input);
};
std::span<const Target> targets();

// Aborts, naming the broken promise, unless `holds`.
void require(bool holds, const char* promise);

} // namespace kf::fuzz
