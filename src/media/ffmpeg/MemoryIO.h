#pragma once

#include "media/MediaSource.h"

extern "C" {
#include <libavformat/avio.h>
}

#include <memory>
#include <stop_token>

namespace kf::ffmpeg {

// An AVIOContext that reads bytes held in memory as if they were a seekable file, for a demuxer
// opened with custom I/O. Reads give up once the watched stop token is requested, as a file's
// reads do through the interrupt callback.
class MemoryIO {
public:
    // Throws std::bad_alloc.
    MemoryIO(std::shared_ptr<const MediaSource::Bytes> bytes, const std::stop_token* stop);
    ~MemoryIO();
    MemoryIO(const MemoryIO&) = delete;
    MemoryIO& operator=(const MemoryIO&) = delete;

    AVIOContext* context() const { return context_; }

private:
    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::shared_ptr<const MediaSource::Bytes> bytes_;
    const std::stop_token* stop_;
    std::int64_t position_ = 0;
    AVIOContext* context_ = nullptr;
};

} // namespace kf::ffmpeg
