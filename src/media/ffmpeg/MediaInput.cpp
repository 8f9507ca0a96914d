#include "media/ffmpeg/MediaInput.h"

#include "media/MediaError.h"
#include "media/MediaLog.h"

#include <new>

namespace kf {

MediaInput::MediaInput(const std::filesystem::path& path, std::stop_token stop)
    : stop_(std::move(stop)) {
    MediaLog::captureFFmpeg();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        throw std::bad_alloc();
    raw->interrupt_callback = {&MediaInput::interruptCallback, this};

    // The "file:" prefix keeps a name such as "http:clip.mp4" a local file, and the whitelist
    // keeps a crafted file (a playlist, a reference movie) from reaching anything but files.
    AVDictionary* options = nullptr;
    if (av_dict_set(&options, "protocol_whitelist", "file", 0) < 0) {
        avformat_free_context(raw);
        throw std::bad_alloc();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string url = "file:" + (error ? path : absolute).string();
    const int opened = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) { // avformat_open_input has freed the context
        throwIfStopped();
        throw MediaError(MediaError::Code::openFailed,
                         QStringLiteral("The file could not be opened: ") +
                             ffmpeg::errorText(opened));
    }
    context_.reset(raw);

    const int probed = avformat_find_stream_info(raw, nullptr);
    if (probed < 0) {
        throwIfStopped();
        throw MediaError(MediaError::Code::openFailed,
                         QStringLiteral("The file could not be read as a video: ") +
                             ffmpeg::errorText(probed));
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
