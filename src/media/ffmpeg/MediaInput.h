#pragma once

#include "media/MediaSource.h"
#include "media/ffmpeg/FFmpegResources.h"
#include "media/ffmpeg/MemoryIO.h"

#include <memory>
#include <stop_token>

namespace kf {

// An open demuxer for one local file or one file in memory. Its blocking reads give up as soon as
// the watched stop token is requested, so a stop reaches FFmpeg's I/O and not only our own loops.
class MediaInput {
public:
    // Opens and probes the file. Throws MediaError (openFailed) or CancelledError.
    MediaInput(const MediaSource& source, std::stop_token stop);
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* context() const { return context_.get(); }

    // The token FFmpeg's I/O watches from now on.
    void watch(std::stop_token stop) { stop_ = std::move(stop); }
    const std::stop_token& token() const { return stop_; }
    bool stopRequested() const { return stop_.stop_requested(); }

    // Throws CancelledError when the watched token is requested.
    void throwIfStopped() const;

private:
    static int interruptCallback(void* opaque);
    // Opens `url` (through the custom I/O already set on `raw`, if any); takes `options`.
    void openInput(AVFormatContext* raw, const std::string& url, AVDictionary* options);

    std::stop_token stop_;
    std::unique_ptr<ffmpeg::MemoryIO> memory_; // outlives the demuxer reading through it
    ffmpeg::FormatContextPtr context_;
};

} // namespace kf
