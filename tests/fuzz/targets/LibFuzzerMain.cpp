// libFuzzer's entry points for one target, chosen when the target is built (KF_FUZZ_TARGET).
#include "fuzz/entries/FuzzEntries.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstring>

namespace {
const kf::fuzz::Target& chosenTarget() {
    static const kf::fuzz::Target* chosen = [] {
        for (const kf::fuzz::Target& target : kf::fuzz::targets()) {
            if (std::strcmp(target.name, KF_FUZZ_TARGET) == 0)
                return &target;
        }
        return static_cast<const kf::fuzz::Target*>(nullptr);
    }();
    kf::fuzz::require(chosen != nullptr, "the target is one of the fuzz targets");
    return *chosen;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files make FFmpeg complain on every frame; the fuzzer's own output matters here.
    av_log_set_level(AV_LOG_QUIET);
    chosenTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosenTarget().run(kf::fuzz::Bytes(data, size));
    return 0;
}
