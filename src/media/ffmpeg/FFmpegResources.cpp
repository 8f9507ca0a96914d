/*
 * Allocates FFmpeg frames and packets into owning pointers, turning a null result into
 * std::bad_alloc, and turns FFmpeg error codes into text.
 */
#include "media/ffmpeg/FFmpegResources.h"

extern "C" {
#include <libavutil/error.h>
}

#include <QCoreApplication>
#include <new>

namespace kf::ffmpeg {

FramePtr allocFrame() {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        throw std::bad_alloc();
    return frame;
}

PacketPtr allocPacket() {
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        throw std::bad_alloc();
    return packet;
}

QString errorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    // When FFmpeg has no description, a translated "error N" shows the raw code.
    if (av_strerror(code, buffer, sizeof buffer) < 0)
        return QCoreApplication::translate("kf::media", "error %1").arg(code);
    return QString::fromUtf8(buffer);
}

} // namespace kf::ffmpeg
