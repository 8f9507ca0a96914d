/*
 * Reads an encoded image back into a DecodedImage, choosing a decoder from the leading bytes: Qt's
 * readers for PNG and JPEG, libheif for HEIC and libwebp for WebP. Each decoder fills in the
 * container name, an RGBA8888 image, whether the file stores alpha, and the raw ICC profile; the
 * WebP path also records whether the bitstream is lossless. For PNG and JPEG, the profile and PNG
 * alpha come from walking the file's own chunks or segments rather than from the decoded QImage.
 * Bytes that match no signature, and files that cannot be opened, give a default DecodedImage.
 */
#include "DecodedImage.h"

#include <QColorSpace>
#include <QFile>
#include <QtEndian>
#include <libheif/heif.h>
#include <memory>
#include <webp/decode.h>
#include <webp/mux.h>

namespace kf::test {

namespace {

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    // Reads four bytes at `at` as a big-endian unsigned integer; callers keep at + 4 within the
    // array.
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Qt turns an iCCP chunk into the image's colour space and keeps the profile's bytes; an sRGB
// chunk alone would give the same colour space, so the chunk itself is looked for.
bool pngHasIccpChunk(const QByteArray& bytes) {
    // Chunks start after the 8-byte signature; each is a length (4), a type (4), data (length
    // bytes) and a CRC (4), which gives the step of 12 + length.
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const quint32 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "iCCP")
            return true;
        // iCCP must come before the image data, so reaching IDAT or IEND ends the search.
        if (type == "IDAT" || type == "IEND")
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}

bool pngStoresAlpha(const QByteArray& bytes) {
    // IHDR is the first chunk; its colour type is byte 9 of its data.
    const char colorType = bytes.size() > 25 ? bytes.at(25) : 0;
    // PNG colour types 4 and 6 are the two with an alpha channel; a file of 25 bytes or fewer
    // counts as having none.
    return colorType == 4 || colorType == 6;
}

// The profile from the APP2 "ICC_PROFILE" segments, in sequence order.
QByteArray jpegIccProfile(const QByteArray& bytes) {
    QByteArray profile;
    // Segments start after the two-byte start-of-image marker; each is 0xff, a marker byte and a
    // big-endian length that counts itself but not the marker.
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes.at(at)) == 0xff) {
        const uchar marker = uchar(bytes.at(at + 1));
        if (marker == 0xda) // start of scan: no more headers
            break;
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        // The data is therefore length − 2 bytes after the length field, and the next segment
        // starts 2 + length bytes further on.
        const QByteArray segment = bytes.mid(at + 4, length - 2);
        // APP2 data opens with the 12-byte tag plus two bytes of sequence number and count, which
        // mid(14) drops; the pieces are appended in the order they appear.
        if (marker == 0xe2 && segment.startsWith(QByteArray("ICC_PROFILE\0", 12)))
            profile += segment.mid(14);
        at += 2 + length;
    }
    return profile;
}

DecodedImage decodeWithQt(const QByteArray& bytes, const char* format) {
    DecodedImage decoded;
    decoded.container = QString::fromLatin1(format);
    // Bytes Qt cannot read give a null QImage, and converting a null image leaves it null.
    decoded.image = QImage::fromData(bytes, format).convertToFormat(QImage::Format_RGBA8888);
    return decoded;
}

DecodedImage decodePng(const QByteArray& bytes) {
    DecodedImage decoded = decodeWithQt(bytes, "PNG");
    decoded.storesAlpha = pngStoresAlpha(bytes);
    // The PNG is decoded a second time to read its colour space, and only when an iCCP chunk is
    // present.
    if (pngHasIccpChunk(bytes))
        decoded.iccProfile = QImage::fromData(bytes, "PNG").colorSpace().iccProfile();
    return decoded;
}

DecodedImage decodeJpeg(const QByteArray& bytes) {
    DecodedImage decoded = decodeWithQt(bytes, "JPEG");
    decoded.iccProfile = jpegIccProfile(bytes);
    return decoded;
}

DecodedImage decodeHeic(const QByteArray& bytes) {
    DecodedImage decoded;
    decoded.container = QStringLiteral("HEIC");
    // Each libheif object is held by a unique_ptr with its release function, so every early return
    // frees whatever was made before it.
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(),
                                                                        heif_context_free);
    // The context reads `bytes` without copying, which is fine because both live until this
    // function returns.
    if (heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                   size_t(bytes.size()), nullptr)
            .code != heif_error_Ok)
        return decoded;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return decoded;
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(
        rawHandle, heif_image_handle_release);
    decoded.storesAlpha = heif_image_handle_has_alpha_channel(handle.get());
    // The buffer is sized to the reported raw profile and filled only when that size is not zero.
    decoded.iccProfile.resize(
        qsizetype(heif_image_handle_get_raw_color_profile_size(handle.get())));
    if (!decoded.iccProfile.isEmpty())
        heif_image_handle_get_raw_color_profile(handle.get(), decoded.iccProfile.data());

    heif_image* rawImage = nullptr;
    // Interleaved RGBA output has the byte layout of Format_RGBA8888.
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          heif_chroma_interleaved_RGBA, nullptr)
            .code != heif_error_Ok)
        return decoded;
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
    int stride = 0;
    const uint8_t* plane =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    decoded.image = QImage(plane, heif_image_get_width(image.get(), heif_channel_interleaved),
                           heif_image_get_height(image.get(), heif_channel_interleaved), stride,
                           QImage::Format_RGBA8888)
                        .copy();
    return decoded;
}

DecodedImage decodeWebP(const QByteArray& bytes) {
    DecodedImage decoded;
    decoded.container = QStringLiteral("WebP");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK)
        return decoded;
    decoded.storesAlpha = features.has_alpha;
    // In libwebp's features, format 2 means a lossless bitstream.
    decoded.lossless = features.format == 2;

    const WebPData whole{data, size};
    // The mux is created with copy_data 0, so it reads straight from `bytes`; the ICCP chunk is
    // fetched only when the mux flags report one.
    std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&whole, 0), WebPMuxDelete);
    uint32_t flags = 0;
    WebPData chunk;
    if (mux && WebPMuxGetFeatures(mux.get(), &flags) == WEBP_MUX_OK && (flags & ICCP_FLAG) &&
        WebPMuxGetChunk(mux.get(), "ICCP", &chunk) == WEBP_MUX_OK)
        decoded.iccProfile =
            QByteArray(reinterpret_cast<const char*>(chunk.bytes), qsizetype(chunk.size));

    int width = 0;
    int height = 0;
    uint8_t* pixels = WebPDecodeRGBA(data, size, &width, &height);
    if (pixels) {
        // The buffer from WebPDecodeRGBA is copied into the QImage before WebPFree releases it.
        decoded.image = QImage(pixels, width, height, QImage::Format_RGBA8888).copy();
        WebPFree(pixels);
    }
    return decoded;
}

} // namespace

DecodedImage decodeImage(const QByteArray& bytes) {
    // Formats are told apart by their signatures: PNG's eight bytes, JPEG's start-of-image marker,
    // an ftyp box with the heic brand, or a RIFF file of type WEBP.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return decodePng(bytes);
    if (bytes.startsWith("\xff\xd8"))
        return decodeJpeg(bytes);
    // HEIF files with any brand other than heic fall through to the empty result.
    if (bytes.size() >= 12 && bytes.mid(4, 4) == "ftyp" && bytes.mid(8, 4) == "heic")
        return decodeHeic(bytes);
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return decodeWebP(bytes);
    return {};
}

DecodedImage decodeImageFile(const QString& path) {
    QFile file(path);
    // An unreadable path gives an empty DecodedImage, the same as unrecognised bytes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeImage(file.readAll());
}

} // namespace kf::test
