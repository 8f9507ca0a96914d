/*
 * Opens a media source and builds a VideoTrackInfo for each video stream that is not an attached
 * picture, then makes the MediaAsset from those tracks and the container duration. trackInfoOf
 * brings together the coded size, a reduced pixel aspect ratio, a display matrix snapped to
 * quarter turns and mirrors, the nominal frame rate, a start and duration converted through the
 * stream clock, and the coding names.
 */
#include "MediaAsset.h"

#include "media/ffmpeg/MediaInput.h"
#include "media/ffmpeg/StreamClock.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>

namespace kf {

namespace {

// FFmpeg's display matrix is the container's: 16.16 fixed point a, b, c, d, tx, ty with the
// same row-vector convention as DisplayMatrix. The 2×2 part is reduced to its quarter turn or
// mirror; any scale is already in the pixel aspect ratio.
DisplayMatrix displayMatrixOf(const AVStream* stream) {
    size_t size = 0;
    const auto* data = reinterpret_cast<const std::int32_t*>(
        av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
    // Without all nine 32-bit values there is no usable matrix, and the default DisplayMatrix is
    // returned.
    if (!data || size < 9 * sizeof(std::int32_t))
        return {};
    const auto fixed = [](std::int32_t v) { return v / 65536.0; };
    // Entries 0, 1, 3 and 4 of the row-major 3×3 matrix are a, b, c and d; entries 6 and 7 are the
    // translation.
    const double a = fixed(data[0]), b = fixed(data[1]), c = fixed(data[3]), d = fixed(data[4]);
    const auto snap = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    DisplayMatrix m;
    // A dominant diagonal gives the identity or a mirror; for example, a = 0.99, b = 0.1, d = 0.99
    // snaps to a = 1, d = 1. Otherwise the matrix is treated as a quarter turn.
    if (std::abs(a) >= std::abs(b)) {
        m.a = snap(a);
        m.b = 0;
        m.c = 0;
        // A zero d would make the matrix singular, so it falls back to 1.
        m.d = snap(d) != 0 ? snap(d) : 1;
    } else {
        m.a = 0;
        m.b = snap(b);
        // A zero c takes the sign that makes a rotation: b = 1 gives c = -1.
        m.c = snap(c) != 0 ? snap(c) : -m.b;
        m.d = 0;
    }
    // Reached only when a and b are both zero, which leaves no orientation, so the matrix is
    // ignored.
    if (m.a == 0 && m.b == 0)
        return {};
    // The translation keeps its fixed-point value and is not snapped.
    m.tx = fixed(data[6]);
    m.ty = fixed(data[7]);
    return m;
}

float nominalRateOf(const AVStream* stream) {
    // avg_frame_rate is preferred and r_frame_rate is the fallback; the result is 0 when neither
    // is a positive fraction.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0)
            return static_cast<float>(av_q2d(rate));
    }
    return 0;
}

QString nameOrEmpty(const char* name) {
    return name ? QString::fromUtf8(name) : QString();
}

VideoCoding codingOf(const AVStream* stream) {
    const AVCodecParameters* p = stream->codecpar;
    VideoCoding coding;
    coding.codec = nameOrEmpty(avcodec_get_name(p->codec_id));
    coding.pixelFormat = nameOrEmpty(av_get_pix_fmt_name(static_cast<AVPixelFormat>(p->format)));
    // Colour fields left unspecified by the container stay empty rather than taking FFmpeg's name
    // for "unspecified".
    if (p->color_primaries != AVCOL_PRI_UNSPECIFIED)
        coding.colorPrimaries = nameOrEmpty(av_color_primaries_name(p->color_primaries));
    if (p->color_trc != AVCOL_TRC_UNSPECIFIED)
        coding.colorTransfer = nameOrEmpty(av_color_transfer_name(p->color_trc));
    if (p->color_space != AVCOL_SPC_UNSPECIFIED)
        coding.colorMatrix = nameOrEmpty(av_color_space_name(p->color_space));
    if (p->color_range != AVCOL_RANGE_UNSPECIFIED)
        coding.colorRange = nameOrEmpty(av_color_range_name(p->color_range));
    // A frame count of zero or less means the container does not know it, so the count is left
    // unset.
    if (stream->nb_frames > 0)
        coding.frameCount = stream->nb_frames;
    coding.interlaced =
        p->field_order != AV_FIELD_UNKNOWN && p->field_order != AV_FIELD_PROGRESSIVE;
    // In FFmpeg's field orders, BB and TB are the two that display the bottom field first.
    coding.bottomFieldFirst = p->field_order == AV_FIELD_BB || p->field_order == AV_FIELD_TB;
    return coding;
}

VideoTrackInfo trackInfoOf(AVFormatContext* format, AVStream* stream) {
    VideoTrackInfo track;
    track.streamIndex = stream->index;
    track.codedSize = QSize(stream->codecpar->width, stream->codecpar->height);
    const AVRational aspect = av_guess_sample_aspect_ratio(format, stream, nullptr);
    if (aspect.num > 0 && aspect.den > 0) {
        AVRational reduced{};
        // The ratio is reduced with components up to 2^20; for example, 64:48 becomes 4:3.
        av_reduce(&reduced.num, &reduced.den, aspect.num, aspect.den, 1 << 20);
        track.pixelAspectNum = reduced.num;
        track.pixelAspectDen = reduced.den;
    }
    track.transform = displayMatrixOf(stream);
    track.nominalFrameRate = nominalRateOf(stream);
    // A missing start time is taken as zero on the media timeline.
    if (stream->start_time != AV_NOPTS_VALUE)
        track.startTime = StreamClock::of(format, stream).mediaTime(stream->start_time);
    else
        track.startTime = MediaTime::zero();
    // An unknown or negative duration leaves the track's duration at its default.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration >= 0)
        track.duration = StreamClock::span(stream->duration, stream->time_base);
    track.coding = codingOf(stream);
    return track;
}

} // namespace

std::shared_ptr<const MediaAsset> MediaAsset::open(const std::filesystem::path& path,
                                                   std::stop_token stop) {
    return open(MediaSource::file(path), std::move(stop));
}

std::shared_ptr<const MediaAsset> MediaAsset::open(MediaSource source, std::stop_token stop) {
    MediaInput input(source, std::move(stop));
    AVFormatContext* format = input.context();

    std::vector<VideoTrackInfo> tracks;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        // Streams that are not video are skipped, and so are video streams marked as attached
        // pictures.
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO ||
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        tracks.push_back(trackInfoOf(format, stream));
    }
    // format->duration is counted in AV_TIME_BASE units; an unknown or negative value gives an
    // indefinite duration.
    const MediaTime duration = format->duration != AV_NOPTS_VALUE && format->duration >= 0
                                   ? MediaTime(format->duration, AV_TIME_BASE)
                                   : MediaTime::indefinite();
    return std::make_shared<const MediaAsset>(std::move(source), duration, std::move(tracks));
}

} // namespace kf
