#pragma once

#include "media/FrameRequest.h"
#include "media/VideoTrackInfo.h"

#include <cstddef>
#include <cstdint>

namespace kf {

// Caps the video decoders that run at once in this process, all exports and batches together,
// so that several videos exported at once share the cores instead of each taking all of them.
// 0, the default, allows one decoder per core.
void setDecoderLimit(int decoders);
int decoderLimit();

// A share of the decoder budget, held for as long as the decoders run. One decoder is always
// granted, even beyond the limit, so that every export makes progress; more only while the
// budget has them.
class DecoderClaim {
public:
    explicit DecoderClaim(int wanted);
    ~DecoderClaim();
    DecoderClaim(const DecoderClaim&) = delete;
    DecoderClaim& operator=(const DecoderClaim&) = delete;

    int count() const { return count_; }

private:
    int count_;
};

// How many threads each of `decoders` decoders running at once should use inside it: 0 lets a
// lone decoder thread as it likes (one per core); several decoders split the cores between them.
int threadsPerDecoder(int decoders);

// What the pictures of all the decoders of one batch may take, in bytes. A 4K HDR picture needs
// its float RGB frames for the tone curve, and two such decoders would take the process past
// 900 MB; at 1080p the budget still holds one decoder per core up to 16 cores.
inline constexpr std::int64_t kDecoderPictureBudget = std::int64_t(768) << 20;

// The memory one decoder of `track` holds in pictures while it serves `request` with
// `threadsInside` threads (0: FFmpeg's own count for `cores`): the decoded frames (its reference
// frames, one more per thread, and the frames kept around the chosen one), the picture filter's
// frames where the colours need tone or gamut mapping, and the delivered images (one waiting
// for its turn, one in its encoder).
std::int64_t pictureMemoryPerDecoder(const VideoTrackInfo& track, const FrameRequest& request,
                                     int threadsInside, int cores);

// How many decoders a batch of `runs` independent runs of `track` should start on a machine of
// `cores` cores: no more than the runs, nor `cap` (what a person allows, else one per core), nor
// what `budget` holds in pictures; at least one.
int decodersFor(const VideoTrackInfo& track, const FrameRequest& request, std::size_t runs, int cap,
                int cores, std::int64_t budget = kDecoderPictureBudget);

// The processor cores this machine offers, at least one.
int processorCores();

} // namespace kf
