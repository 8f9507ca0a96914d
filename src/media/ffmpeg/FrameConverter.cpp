#include "media/ffmpeg/FrameConverter.h"

#include "media/MediaError.h"
#include "media/ffmpeg/FrameColour.h"
#include "media/ffmpeg/ToneMapping.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/pixdesc.h>
}

#include <QColorSpace>
#include <QCoreApplication>
#include <QTransform>
#include <cmath>

namespace kf {

namespace {

// Pictures beyond this are refused rather than allocated: 32768 pixels a side, 256 megapixels.
constexpr double kMaxSide = 32768;
constexpr double kMaxPixels = 256.0 * 1024 * 1024;
constexpr int kRowAlignment = 64; // lets swscale use its vector paths on every row
// Large images come from a pool, which hands the same warm pages to the next image: glibc maps
// blocks above its threshold (32 MiB at most) afresh each time and returns a freed heap top to
// the system, so each 4K image would fault all of its pages in again (six 4K stills: about
// 20 000 page faults fewer with the pool). Thumbnails and 1080p pictures stay on the heap.
constexpr qsizetype kPooledImageBytes = qsizetype(16) * 1024 * 1024;
// Bicubic scaling with chroma interpolated to full resolution on input and output: sharp colour
// edges, within a level or two of exact. SWS_ACCURATE_RND would gain a fraction of a level at
// ten times the cost (it turns off swscale's vector code), which a full-size export of every
// frame cannot afford.
constexpr int kScaleFlags = SWS_BICUBIC | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;

int swsColorspace(const AVFrame& frame) {
    switch (frame.colorspace) {
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return SWS_CS_ITU601;
    case AVCOL_SPC_FCC:
        return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        // Untagged video follows the convention of its size: HD is BT.709, SD BT.601.
        return frame.height > 576 || frame.width > 1024 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

// The quarter turn (clockwise, 0–3) and mirror that make up a snapped display matrix. A
// mirrored matrix M is the horizontal flip followed by the rotation M·F.
struct Orientation {
    int quarterTurns = 0;
    bool mirrored = false;
};

Orientation orientationOf(const DisplayMatrix& m) {
    Orientation o;
    o.mirrored = m.a * m.d - m.b * m.c < 0;
    const double a = o.mirrored ? -m.a : m.a;
    const double b = o.mirrored ? -m.b : m.b;
    if (a > 0.5)
        o.quarterTurns = 0;
    else if (b > 0.5)
        o.quarterTurns = 1;
    else if (a < -0.5)
        o.quarterTurns = 2;
    else
        o.quarterTurns = 3;
    return o;
}

// The picture turned and mirrored as the track says, tagged with the colours it holds.
QImage oriented(QImage image, Orientation orientation) {
    if (orientation.mirrored)
        image = std::move(image).mirrored(true, false);
    if (orientation.quarterTurns != 0)
        image = image.transformed(QTransform().rotate(90.0 * orientation.quarterTurns));
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

int roundedDimension(double value) {
    return std::max(1, static_cast<int>(std::lround(value)));
}

} // namespace

QSize FrameConverter::outputSize(QSize frameSize, AVRational aspect, const DisplayMatrix& transform,
                                 int maximumWidth) {
    double width = frameSize.width();
    double height = frameSize.height();
    if (aspect.num > 0 && aspect.den > 0) {
        if (aspect.num > aspect.den)
            width = width * aspect.num / aspect.den;
        else
            height = height * aspect.den / aspect.num;
    }
    if (transform.swapsAxes())
        std::swap(width, height);
    if (maximumWidth > 0 && width > maximumWidth) {
        height = height * maximumWidth / width;
        width = maximumWidth;
    }
    if (!(width >= 1 && height >= 1) || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The picture size %1 × %2 is not supported.")
                .arg(std::round(width))
                .arg(std::round(height)));
    return {roundedDimension(width), roundedDimension(height)};
}

QImage FrameConverter::convert(const AVFrame& frame, const VideoTrackInfo& track, int maximumWidth,
                               int bitsPerSample, FrameNeighbours neighbours) {
    const AVRational aspect = frame.sample_aspect_ratio.num > 0
                                  ? frame.sample_aspect_ratio
                                  : AVRational{track.pixelAspectNum, track.pixelAspectDen};
    const QSize upright =
        outputSize({frame.width, frame.height}, aspect, track.transform, maximumWidth);
    const Orientation orientation = orientationOf(track.transform);
    const QSize scaled = orientation.quarterTurns % 2 ? upright.transposed() : upright;

    const auto* sourceDescriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    if (!sourceDescriptor || (sourceDescriptor->flags & AV_PIX_FMT_FLAG_HWACCEL))
        throw MediaError(MediaError::Code::decodeFailed,
                         QCoreApplication::translate(
                             "kf::media", "The video's pixel format cannot be converted."));
    const bool hasAlpha = sourceDescriptor->flags & AV_PIX_FMT_FLAG_ALPHA;
    // Samples of more than 8 bits are kept only when asked for: 16-bit images take twice the
    // memory, and an 8-bit source has nothing to gain from them.
    const bool deep = bitsPerSample > 8 && sampleDepth(frame) > 8;

    // Progressive SDR frames in BT.709-like colours go straight to swscale; only what it
    // cannot do takes the filter graph first.
    const PictureCorrections corrections = PictureCorrections::of(frame, track);
    ffmpeg::FramePtr filtered;
    if (corrections.any())
        filtered = filter_.apply(frame, corrections, neighbours, scaled, deep);
    // The image owns an aligned buffer, filled directly by swscale or the tone curve.
    const int bytesPerPixel = deep ? 8 : 4;
    const qsizetype stride =
        (static_cast<qsizetype>(scaled.width()) * bytesPerPixel + kRowAlignment - 1) /
        kRowAlignment * kRowAlignment;
    const QImage::Format format =
        deep ? (hasAlpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
             : (hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    if (corrections.colour == PictureCorrections::Colour::toneMap) {
        if (filtered->format != AV_PIX_FMT_GBRPF32 || filtered->width != scaled.width() ||
            filtered->height != scaled.height())
            throw MediaError(MediaError::Code::decodeFailed,
                             QCoreApplication::translate(
                                 "kf::media", "The video's colours cannot be converted."));
        QImage image = allocateImage(scaled, stride, format);
        toneMapInto(*filtered, corrections.peak, image);
        return oriented(std::move(image), orientation);
    }

    const AVFrame& input = filtered ? *filtered : frame;
    const auto* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(input.format));
    if (!descriptor)
        throw MediaError(MediaError::Code::decodeFailed,
                         QCoreApplication::translate(
                             "kf::media", "The video's pixel format cannot be converted."));

    const Setup setup{input.width,          input.height,
                      input.format,         scaled.width(),
                      scaled.height(),      deep ? AV_PIX_FMT_RGBA64 : AV_PIX_FMT_RGBA,
                      swsColorspace(input), isFullRange(input)};
    if (!context_ || !(setup == setup_)) {
        context_.reset(sws_getContext(setup.width, setup.height,
                                      static_cast<AVPixelFormat>(setup.format), setup.outWidth,
                                      setup.outHeight, static_cast<AVPixelFormat>(setup.outFormat),
                                      kScaleFlags, nullptr, nullptr, nullptr));
        if (!context_)
            throw MediaError(MediaError::Code::decodeFailed,
                             QCoreApplication::translate(
                                 "kf::media", "The video's pixel format cannot be converted."));
        // Output is full-range RGB; brightness, contrast and saturation stay neutral. RGB input
        // keeps swscale's defaults: it goes through YUV inside, and a YUV matrix set here for
        // one direction only would mix the channels.
        const int* coefficients = sws_getCoefficients(setup.colorspace);
        if (!(descriptor->flags & AV_PIX_FMT_FLAG_RGB) &&
            sws_setColorspaceDetails(context_.get(), coefficients, setup.fullRange ? 1 : 0,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16,
                                     1 << 16) < 0) {
            context_.reset();
            throw MediaError(MediaError::Code::decodeFailed,
                             QCoreApplication::translate(
                                 "kf::media", "The video's colours cannot be converted."));
        }
        setup_ = setup;
    }

    QImage image = allocateImage(scaled, stride, format);
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(stride), 0, 0, 0};
    const int rows =
        sws_scale(context_.get(), input.data, input.linesize, 0, input.height, planes, strides);
    if (rows <= 0)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video frame could not be converted."));
    return oriented(std::move(image), orientation);
}

QImage FrameConverter::allocateImage(QSize size, qsizetype stride, QImage::Format format) {
    const qsizetype bytes = stride * size.height();
    AVBufferRef* buffer = nullptr;
    if (bytes >= kPooledImageBytes) {
        if (!pool_ || poolBytes_ != bytes) {
            pool_.reset(av_buffer_pool_init(static_cast<std::size_t>(bytes), nullptr));
            if (!pool_)
                throw std::bad_alloc();
            poolBytes_ = bytes;
        }
        buffer = av_buffer_pool_get(pool_.get());
    } else {
        buffer = av_buffer_alloc(static_cast<std::size_t>(bytes));
    }
    if (!buffer)
        throw std::bad_alloc();
    const auto release = [](void* reference) {
        auto* owned = static_cast<AVBufferRef*>(reference);
        av_buffer_unref(&owned);
    };
    QImage image(buffer->data, size.width(), size.height(), stride, format, release, buffer);
    if (image.isNull()) { // the cleanup runs only for an image that took the buffer
        av_buffer_unref(&buffer);
        throw std::bad_alloc();
    }
    return image;
}

} // namespace kf
