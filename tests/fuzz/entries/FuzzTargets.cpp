/*
 * Lists the fuzz targets by name for both libFuzzer and the regression replay, and supplies
 * require, which prints the broken promise to stderr and aborts so a fuzzer reports it as a crash.
 */
#include "fuzz/entries/FuzzEntries.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kf::fuzz {

namespace {
// Adapts openAndDecode, which returns an outcome, to the void signature a Target needs.
void openAndDecodeOnly(Bytes input) {
    openAndDecode(input);
}
} // namespace

std::span<const Target> targets() {
    static constexpr std::array<Target, 5> all{{
        {"media_open", &openAndDecodeOnly},
        {"help_manifest", &decodeHelpManifest},
        {"update_feed", &parseUpdateFeed},
        {"file_name", &renderFileName},
        {"time_text", &parseTimeText},
    }};
    return all;
}

void require(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

} // namespace kf::fuzz
