#pragma once

#include "media/Error.h"

namespace kf {

// A failure of the frame source: opening, reading or decoding a media file.
class MediaError : public Error {
public:
    enum class Code {
        openFailed,     // the file is missing, unreadable or not a media file
        noVideoStream,  // the file holds no video (cover art does not count)
        decodeFailed,   // the video could not be read or decoded at the requested time
        timeOutOfRange, // the requested time lies past the video's last frame
        interrupted,    // the request was stopped before it finished
    };

    // `reason` is the library's own words for what went wrong, when it gave any.
    MediaError(Code code, QString text, QString reason = {})
        : Error(std::move(text)), code_(code), reason_(std::move(reason)) {}

    Code code() const { return code_; }
    const QString& reason() const { return reason_; }

    static MediaError interruptedError();

private:
    Code code_;
    QString reason_;
};

} // namespace kf
