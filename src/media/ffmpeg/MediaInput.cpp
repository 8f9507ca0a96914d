#include "media/ffmpeg/MediaInput.h"

#include "media/MediaError.h"
#include "media/MediaLog.h"

#include <QCoreApplication>
#include <new>
#include <string>

namespace kf {

namespace {

// A file in memory has no neighbours: a crafted one naming other files (a playlist, a reference
// movie, an image sequence) opens nothing.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

} // namespace

MediaInput::MediaInput(const MediaSource& source, std::stop_token stop) : stop_(std::move(stop)) {
    MediaLog::captureFFmpeg();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        throw std::bad_alloc();
    raw->interrupt_callback = {&MediaInput::interruptCallback, this};

    if (source.bytes()) {
        try {
            memory_ = std::make_unique<ffmpeg::MemoryIO>(source.bytes(), &stop_);
        } catch (...) {
            avformat_free_context(raw);
            throw;
        }
        raw->pb = memory_->context();
        raw->flags |= AVFMT_FLAG_CUSTOM_IO;
        raw->io_open = &refuseNestedOpen;
        // The name only hints at the format, as a file's extension does.
        openInput(raw, source.path().filename().string(), nullptr);
        return;
    }

    // The "file:" prefix keeps a name such as "http:clip.mp4" a local file, and the whitelist
    // keeps a crafted file (a playlist, a reference movie) from reaching anything but files.
    AVDictionary* options = nullptr;
    if (av_dict_set(&options, "protocol_whitelist", "file", 0) < 0) {
        avformat_free_context(raw);
        throw std::bad_alloc();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(source.path(), error);
    openInput(raw, "file:" + (error ? source.path() : absolute).string(), options);
}

void MediaInput::openInput(AVFormatContext* raw, const std::string& url, AVDictionary* options) {
    const int opened = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) { // avformat_open_input has freed the context
        throwIfStopped();
        const QString reason = ffmpeg::errorText(opened);
        throw MediaError(
            MediaError::Code::openFailed,
            QCoreApplication::translate("kf::media", "The file could not be opened: %1")
                .arg(reason),
            reason);
    }
    context_.reset(raw);

    const int probed = avformat_find_stream_info(raw, nullptr);
    if (probed < 0) {
        throwIfStopped();
        const QString reason = ffmpeg::errorText(probed);
        throw MediaError(
            MediaError::Code::openFailed,
            QCoreApplication::translate("kf::media", "The file could not be read as a video: %1")
                .arg(reason),
            reason);
    }
    throwIfStopped();
}

void MediaInput::throwIfStopped() const {
    if (stop_.stop_requested())
        throw CancelledError();
}

int MediaInput::interruptCallback(void* opaque) {
    return static_cast<const MediaInput*>(opaque)->stop_.stop_requested() ? 1 : 0;
}

} // namespace kf
