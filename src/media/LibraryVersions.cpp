/*
 * Reports FFmpeg's build string and the run-time versions of libavformat, libavcodec, libavutil
 * and libswscale, as name and version pairs.
 */
#include "LibraryVersions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswscale/swscale.h>
}

namespace kf {

namespace {

// Splits a packed version integer with FFmpeg's own macros; for example, major 60, minor 3 and
// micro 100 give "60.3.100".
QString dotted(unsigned version) {
    return QStringLiteral("%1.%2.%3")
        .arg(AV_VERSION_MAJOR(version))
        .arg(AV_VERSION_MINOR(version))
        .arg(AV_VERSION_MICRO(version));
}

} // namespace

std::vector<LibraryVersion> mediaLibraryVersions() {
    return {
        {QStringLiteral("FFmpeg"), QString::fromUtf8(av_version_info())},
        {QStringLiteral("libavformat"), dotted(avformat_version())},
        {QStringLiteral("libavcodec"), dotted(avcodec_version())},
        {QStringLiteral("libavutil"), dotted(avutil_version())},
        {QStringLiteral("libswscale"), dotted(swscale_version())},
    };
}

} // namespace kf
