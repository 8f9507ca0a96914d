/*
 * Presents a shared block of bytes to libavformat as a readable, seekable stream. The constructor
 * gives an AVIOContext a 64 KiB buffer and the read and seek callbacks, with this object as their
 * opaque pointer; both callbacks move position_ through the bytes. Reads end with AVERROR_EXIT
 * once the watched token is requested, and the destructor frees the context's current buffer, then
 * the context itself.
 */
#include "media/ffmpeg/MemoryIO.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace kf::ffmpeg {

namespace {
constexpr int kBufferSize = 64 * 1024;
}

MemoryIO::MemoryIO(std::shared_ptr<const MediaSource::Bytes> bytes, const std::stop_token* stop)
    : bytes_(std::move(bytes)), stop_(stop) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer)
        throw std::bad_alloc();
    context_ =
        avio_alloc_context(buffer, kBufferSize, 0, this, &MemoryIO::read, nullptr, &MemoryIO::seek);
    // The context was not made, so the buffer is still ours to free.
    if (!context_) {
        av_free(buffer);
        throw std::bad_alloc();
    }
}

MemoryIO::~MemoryIO() {
    // The context may have swapped in a buffer of its own; free whichever it holds now.
    av_freep(&context_->buffer);
    avio_context_free(&context_);
}

int MemoryIO::read(void* opaque, std::uint8_t* buffer, int size) {
    auto* self = static_cast<MemoryIO*>(opaque);
    if (self->stop_ && self->stop_->stop_requested())
        return AVERROR_EXIT;
    const auto total = static_cast<std::int64_t>(self->bytes_->size());
    // A read at or past the end, or of nothing, reports end of file rather than zero bytes.
    if (size <= 0 || self->position_ >= total)
        return AVERROR_EOF;
    // With 100 bytes, position 90 and size 64, count is 10 and position becomes 100, so the next
    // read returns end of file.
    const auto count = static_cast<int>(std::min<std::int64_t>(size, total - self->position_));
    std::memcpy(buffer, self->bytes_->data() + self->position_, static_cast<std::size_t>(count));
    self->position_ += count;
    return count;
}

std::int64_t MemoryIO::seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemoryIO*>(opaque);
    const auto total = static_cast<std::int64_t>(self->bytes_->size());
    std::int64_t base = 0;
    // AVSEEK_FORCE is masked off so that a forced seek is handled like a plain one.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return total;
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = self->position_;
        break;
    case SEEK_END:
        base = total;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // Offsets come from the file being read; compare before adding, so that none overflows.
    if (offset < -base || offset > total - base)
        return AVERROR(EINVAL);
    // The check above keeps the position within 0 to total; total itself is allowed, and a read
    // there returns end of file.
    self->position_ = base + offset;
    return self->position_;
}

} // namespace kf::ffmpeg
