#include "media/ffmpeg/PictureFilter.h"

#include "media/MediaError.h"
#include "media/ffmpeg/FrameColour.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/mastering_display_metadata.h>
}

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <vector>

namespace kf {

namespace {

bool isHdrTransfer(int transfer) {
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

bool isWideGamut(int primaries) {
    return primaries == AVCOL_PRI_BT2020 || primaries == AVCOL_PRI_SMPTE431 ||
           primaries == AVCOL_PRI_SMPTE432;
}

// HDR video is BT.2020 by definition; a file that forgets to say so still is.
int effectivePrimaries(const AVFrame& frame) {
    if (frame.color_primaries == AVCOL_PRI_UNSPECIFIED && isHdrTransfer(frame.color_trc))
        return AVCOL_PRI_BT2020;
    return frame.color_primaries;
}

int effectiveTransfer(const AVFrame& frame) {
    switch (frame.color_trc) {
    case AVCOL_TRC_UNSPECIFIED:
    case AVCOL_TRC_RESERVED0:
    case AVCOL_TRC_RESERVED:
        return AVCOL_TRC_BT709;
    default:
        return frame.color_trc;
    }
}

int zscaleMatrix(const AVFrame& frame, int primaries) {
    if (frame.colorspace == AVCOL_SPC_UNSPECIFIED && primaries == AVCOL_PRI_BT2020)
        return AVCOL_SPC_BT2020_NCL;
    return effectiveMatrix(frame);
}

// HDR reference white (ITU-R BT.2408), in cd/m²: the level that becomes SDR white, as in mpv.
constexpr double kReferenceWhite = 203;

// The brightest light the picture holds, in cd/m²: the content light level or the mastering
// display's peak when the frame says, else the most its transfer can carry (PQ) or the nominal
// display peak (HLG).
double signalPeak(const AVFrame& frame) {
    if (const AVFrameSideData* data =
            av_frame_get_side_data(&frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL)) {
        const auto* light = reinterpret_cast<const AVContentLightMetadata*>(data->data);
        if (data->size >= sizeof(AVContentLightMetadata) && light->MaxCLL > 0)
            return light->MaxCLL;
    }
    if (const AVFrameSideData* data =
            av_frame_get_side_data(&frame, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA)) {
        const auto* display = reinterpret_cast<const AVMasteringDisplayMetadata*>(data->data);
        if (data->size >= sizeof(AVMasteringDisplayMetadata) && display->has_luminance &&
            display->max_luminance.num > 0 && display->max_luminance.den > 0)
            return av_q2d(display->max_luminance);
    }
    return frame.color_trc == AVCOL_TRC_SMPTE2084 ? 10000 : 1000;
}

QByteArray deinterlacer(const PictureCorrections& corrections, bool withNeighbour) {
    const char* parity = corrections.topFieldFirst ? "tff" : "bff";
    // bwdif compares each field with the neighbouring frames; a frame decoded on its own has
    // none, and estdif interpolates within the frame instead of weaving combed fields.
    return withNeighbour ? QByteArrayLiteral("bwdif=mode=send_frame:deint=all:parity=") + parity
                         : QByteArrayLiteral("estdif=mode=frame:deint=all:parity=") + parity;
}

} // namespace

PictureCorrections PictureCorrections::of(const AVFrame& frame, const VideoTrackInfo& track) {
    PictureCorrections c;
    const int primaries = effectivePrimaries(frame);
    if (isHdrTransfer(frame.color_trc)) {
        c.colour = Colour::toneMap;
        // In multiples of SDR white; a picture no brighter than that needs no tone curve.
        c.peak = std::max(1.0, signalPeak(frame) / kReferenceWhite);
    } else if (isWideGamut(primaries))
        c.colour = Colour::gamutMap;
    if (frame.interlaced_frame) {
        c.deinterlace = true;
        c.topFieldFirst = frame.top_field_first;
    } else if (track.coding.interlaced) {
        c.deinterlace = true;
        c.topFieldFirst = !track.coding.bottomFieldFirst;
    }
    return c;
}

void PictureFilter::build(const Setup& setup) {
    graph_.reset(avfilter_graph_alloc());
    if (!graph_)
        throw std::bad_alloc();
    source_ = sink_ = nullptr;
    reusable_ = false;
    setup_ = {};

    const auto fail = [](int rc) {
        throw MediaError(MediaError::Code::decodeFailed,
                         QCoreApplication::translate(
                             "kf::media", "The video's picture could not be prepared: %1")
                             .arg(ffmpeg::errorText(rc)));
    };

    const QByteArray sourceArguments =
        QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/1:pixel_aspect=%4/%5")
            .arg(setup.width)
            .arg(setup.height)
            .arg(setup.format)
            .arg(setup.sarNum)
            .arg(setup.sarDen)
            .toLatin1();
    int rc = avfilter_graph_create_filter(&source_, avfilter_get_by_name("buffer"), "in",
                                          sourceArguments.constData(), nullptr, graph_.get());
    if (rc < 0)
        fail(rc);
    rc = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr,
                                      nullptr, graph_.get());
    if (rc < 0)
        fail(rc);

    QList<QByteArray> chain;
    if (setup.corrections.deinterlace)
        chain << deinterlacer(setup.corrections, setup.withNeighbour);
    if (setup.corrections.colour != PictureCorrections::Colour::asIs) {
        // zimg reads the source's colours as we resolved them (untagged values included) and
        // scales in the same pass.
        const QByteArray input = QStringLiteral("zscale=w=%1:h=%2:filter=bicubic:pin=%3:tin=%4:"
                                                "min=%5:rin=%6")
                                     .arg(setup.outWidth)
                                     .arg(setup.outHeight)
                                     .arg(setup.primaries)
                                     .arg(setup.transfer)
                                     .arg(setup.matrix)
                                     .arg(setup.fullRange ? "full" : "limited")
                                     .toLatin1();
        // zimg maps the primaries in linear light within the pass that linearises; the tone
        // curve and the encoding follow in one pass into the image (toneMapInto).
        if (setup.corrections.colour == PictureCorrections::Colour::toneMap) {
            chain << input + ":p=bt709:t=linear:npl=" + QByteArray::number(kReferenceWhite)
                  << "format=gbrpf32le";
        } else {
            // Eight bits where the image has eight: zimg rounds once, and a frame half the size
            // goes on to swscale.
            chain << input + ":p=bt709:t=bt709:r=full"
                  << (setup.deep ? "format=gbrp16le" : "format=gbrp");
        }
    }

    ffmpeg::FilterInOutPtr outputs(avfilter_inout_alloc());
    ffmpeg::FilterInOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs)
        throw std::bad_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink_;
    AVFilterInOut* outputList = outputs.release();
    AVFilterInOut* inputList = inputs.release();
    rc = avfilter_graph_parse_ptr(graph_.get(), chain.join(',').constData(), &inputList,
                                  &outputList, nullptr);
    avfilter_inout_free(&inputList);
    avfilter_inout_free(&outputList);
    if (rc < 0)
        fail(rc);
    rc = avfilter_graph_config(graph_.get(), nullptr);
    if (rc < 0)
        fail(rc);
    setup_ = setup;
    reusable_ = true;
}

void PictureFilter::push(const AVFrame& frame) {
    ffmpeg::FramePtr copy = ffmpeg::allocFrame();
    int rc = av_frame_ref(copy.get(), &frame);
    if (rc >= 0) {
        // The filters only need increasing times; the caller keeps the frame's own.
        copy->pts = nextPts_++;
        rc = av_buffersrc_add_frame_flags(source_, copy.get(), 0);
    }
    if (rc < 0)
        throw MediaError(MediaError::Code::decodeFailed,
                         QCoreApplication::translate(
                             "kf::media", "The video's picture could not be prepared: %1")
                             .arg(ffmpeg::errorText(rc)));
}

ffmpeg::FramePtr PictureFilter::apply(const AVFrame& frame, const PictureCorrections& corrections,
                                      FrameNeighbours neighbours, QSize size, bool deep) {
    // Only a neighbour of the same shape can be compared field by field; one is enough.
    const auto sameShape = [&](const AVFrame* other) {
        return other && other->width == frame.width && other->height == frame.height &&
               other->format == frame.format;
    };
    const AVFrame* neighbour = nullptr;
    bool neighbourFirst = false;
    if (corrections.deinterlace) {
        if (sameShape(neighbours.next))
            neighbour = neighbours.next;
        else if (sameShape(neighbours.previous)) {
            neighbour = neighbours.previous;
            neighbourFirst = true;
        }
    }

    const int primaries = effectivePrimaries(frame);
    Setup setup;
    setup.width = frame.width;
    setup.height = frame.height;
    setup.format = frame.format;
    setup.primaries = primaries;
    setup.transfer = effectiveTransfer(frame);
    setup.matrix = zscaleMatrix(frame, primaries);
    setup.fullRange = isFullRange(frame);
    setup.sarNum = frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio.num : 1;
    setup.sarDen = frame.sample_aspect_ratio.num > 0 ? frame.sample_aspect_ratio.den : 1;
    setup.outWidth = size.width();
    setup.outHeight = size.height();
    setup.corrections = corrections;
    setup.deep = deep;
    setup.withNeighbour = neighbour != nullptr;
    if (!graph_ || !reusable_ || !(setup == setup_))
        build(setup);

    std::vector<const AVFrame*> sequence;
    if (neighbour && neighbourFirst)
        sequence.push_back(neighbour);
    const std::size_t wanted = sequence.size();
    sequence.push_back(&frame);
    if (neighbour && !neighbourFirst)
        sequence.push_back(neighbour);

    // Until the picture is out, a failure leaves frames inside: the graph is built afresh then.
    reusable_ = false;
    for (const AVFrame* each : sequence)
        push(*each);
    if (corrections.deinterlace) {
        // The deinterlacer holds a frame back until it has seen the next; the end releases it.
        const int rc = av_buffersrc_add_frame_flags(source_, nullptr, 0);
        if (rc < 0)
            throw MediaError(MediaError::Code::decodeFailed,
                             QCoreApplication::translate(
                                 "kf::media", "The video's picture could not be prepared: %1")
                                 .arg(ffmpeg::errorText(rc)));
    }

    ffmpeg::FramePtr found;
    std::size_t produced = 0;
    for (;;) {
        ffmpeg::FramePtr out = ffmpeg::allocFrame();
        const int rc = av_buffersink_get_frame(sink_, out.get());
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            break;
        if (rc < 0)
            throw MediaError(MediaError::Code::decodeFailed,
                             QCoreApplication::translate(
                                 "kf::media", "The video's picture could not be prepared: %1")
                                 .arg(ffmpeg::errorText(rc)));
        if (produced++ == wanted)
            found = std::move(out);
    }
    if (!found)
        throw MediaError(
            MediaError::Code::decodeFailed,
            QCoreApplication::translate("kf::media", "The video's picture could not be prepared."));
    // A graph that deinterlaced has been drained to its end and takes no more frames.
    reusable_ = !corrections.deinterlace && produced == 1;
    return found;
}

} // namespace kf
