#include "media/DecoderBudget.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <mutex>
#include <thread>

namespace kf {

namespace {

std::mutex budgetMutex;
int limit = 0;
int inUse = 0;

int effectiveLimit() {
    return limit > 0 ? limit : processorCores();
}

int threadsInsideEach(int decoders, int cores) {
    return decoders > 1 ? std::max(1, cores / decoders) : 0;
}

// Reference frames a decoder keeps: what the common profiles allow at their usual sizes (H.264
// level 4 at 1080p keeps 4, HEVC level 5 at 2160p 6).
constexpr std::int64_t kReferenceFrames = 6;
// The frame chosen for a time and the one after it, which the source keeps for the next time.
constexpr std::int64_t kKeptFrames = 2;
// One image waits for its turn in the plan's order, one is in its encoder.
constexpr std::int64_t kDeliveredImages = 2;

struct DecodedFormat {
    std::int64_t frameBytes = 0;
    int bitsPerSample = 8;
};

DecodedFormat decodedFormat(const VideoTrackInfo& track) {
    const QSize size = track.codedSize;
    const AVPixelFormat format = av_get_pix_fmt(track.coding.pixelFormat.toLatin1().constData());
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    const int bytes =
        descriptor ? av_image_get_buffer_size(format, size.width(), size.height(), 1) : -1;
    if (bytes < 0) // unknown to this FFmpeg: the commonest, 8-bit 4:2:0
        return {.frameBytes = std::int64_t(size.width()) * size.height() * 3 / 2,
                .bitsPerSample = 8};
    return {.frameBytes = bytes, .bitsPerSample = descriptor->comp[0].depth};
}

} // namespace

void setDecoderLimit(int decoders) {
    const std::lock_guard lock(budgetMutex);
    limit = std::max(decoders, 0);
}

int decoderLimit() {
    const std::lock_guard lock(budgetMutex);
    return effectiveLimit();
}

DecoderClaim::DecoderClaim(int wanted) {
    const std::lock_guard lock(budgetMutex);
    count_ = std::clamp(effectiveLimit() - inUse, 1, std::max(wanted, 1));
    inUse += count_;
}

DecoderClaim::~DecoderClaim() {
    const std::lock_guard lock(budgetMutex);
    inUse -= count_;
}

int threadsPerDecoder(int decoders) {
    return threadsInsideEach(decoders, processorCores());
}

int processorCores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::int64_t pictureMemoryPerDecoder(const VideoTrackInfo& track, const FrameRequest& request,
                                     int threadsInside, int cores) {
    const DecodedFormat decoded = decodedFormat(track);
    // FFmpeg's automatic count is one thread per core and one more.
    const int threads = threadsInside > 0 ? threadsInside : cores + 1;
    const std::int64_t frames = kReferenceFrames + threads + kKeptFrames;

    QSize out = track.displaySize();
    if (request.maximumWidth > 0 && out.width() > request.maximumWidth)
        out = {request.maximumWidth,
               std::max(1, out.height() * request.maximumWidth / out.width())};
    const std::int64_t pixels = std::int64_t(out.width()) * out.height();
    const bool deep = request.bitsPerSample > 8 && decoded.bitsPerSample > 8;
    // Planar RGB out of the picture filter, as the image wants it.
    const std::int64_t filteredRgb = pixels * (deep ? 6 : 3);
    std::int64_t filter = 0;
    if (track.coding.isHdr())
        // The linear-light frame (32-bit float RGB), counted twice to cover what these counts
        // leave out (the decoder's tables for each frame, zimg's and the encoders' buffers): a
        // 4K HDR export on one decoder peaks at 470-500 MB where they make 440 MB without it.
        filter = 2 * pixels * 12;
    else if (track.coding.hasWideGamut())
        filter = filteredRgb;
    const std::int64_t images = kDeliveredImages * pixels * (deep ? 8 : 4);
    return decoded.frameBytes * frames + filter + images;
}

int decodersFor(const VideoTrackInfo& track, const FrameRequest& request, std::size_t runs, int cap,
                int cores, std::int64_t budget) {
    int decoders =
        static_cast<int>(std::min<std::size_t>(std::max(cap, 1), std::max<std::size_t>(runs, 1)));
    for (; decoders > 1; --decoders) {
        const std::int64_t each =
            pictureMemoryPerDecoder(track, request, threadsInsideEach(decoders, cores), cores);
        if (each * decoders <= budget)
            break;
    }
    return decoders;
}

} // namespace kf
