/*
 * Encodes a QImage as an HEVC-compressed HEIF file with libheif. The pixels are copied into an
 * 8-bit interleaved RGB or RGBA libheif image tagged with the sRGB ICC profile. That image is
 * encoded at the given lossy quality, the Exif and XMP blocks are attached to the encoded handle,
 * and the whole context is written into a QByteArray. Each libheif object is held by a unique_ptr
 * with its matching release function, so a thrown ImageExportError frees what was already made.
 * Every libheif error becomes failedToWriteImage with no system error.
 */
#include "ImageEncoders.h"
#include "ImageExportError.h"

#include <cstring>
#include <libheif/heif.h>
#include <memory>

namespace kf::encoders {

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct EncoderRelease {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct OptionsFree {
    void operator()(heif_encoding_options* options) const { heif_encoding_options_free(options); }
};

void check(const heif_error& error) {
    if (error.code != heif_error_Ok)
        throw ImageExportError::failedToWriteImage();
}

void initialiseLibheifOnce() {
    // The static runs heif_init once, on the first call; a failure is kept, so every later call
    // throws as well.
    static const bool initialised = heif_init(nullptr).code == heif_error_Ok;
    if (!initialised)
        throw ImageExportError::failedToWriteImage();
}

bool hasTranslucentPixel(const QImage& rgba8888) {
    for (int y = 0; y < rgba8888.height(); ++y) {
        const uchar* pixel = rgba8888.constScanLine(y);
        // Stepping 4 bytes per pixel, with alpha at offset 3, holds only because the caller
        // converted to RGBA8888.
        for (int x = 0; x < rgba8888.width(); ++x, pixel += 4)
            if (pixel[3] != 0xff)
                return true;
    }
    return false;
}

// Copies the pixels into a libheif picture, interleaved RGB(A) at 8 bits per sample.
std::unique_ptr<heif_image, ImageRelease> heifPicture(const QImage& image) {
    QImage source = image;
    bool alpha = false;
    // Images without an alpha channel skip the scan; one whose pixels are all opaque falls back to
    // RGB, so no alpha plane is encoded.
    if (image.hasAlphaChannel()) {
        source = image.convertToFormat(QImage::Format_RGBA8888);
        alpha = hasTranslucentPixel(source);
    }
    if (!alpha)
        source = image.convertToFormat(QImage::Format_RGB888);
    // A failed conversion gives a null image, which is turned into the export error here.
    if (source.isNull())
        throw ImageExportError::failedToWriteImage();

    heif_image* created = nullptr;
    check(heif_image_create(source.width(), source.height(), heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                            &created));
    std::unique_ptr<heif_image, ImageRelease> picture(created);
    check(heif_image_add_plane(picture.get(), heif_channel_interleaved, source.width(),
                               source.height(), alpha ? 32 : 24));
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(picture.get(), heif_channel_interleaved, &stride);
    if (!plane)
        throw ImageExportError::failedToWriteImage();
    // Only the visible bytes of each row are copied, because libheif's stride and QImage's
    // scan-line length may both exceed width × 3 or width × 4.
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * (alpha ? 4 : 3);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(plane + static_cast<std::ptrdiff_t>(y) * stride, source.constScanLine(y),
                    rowBytes);

    // Attached as a raw ICC profile of type "prof", so viewers read the pixels as sRGB.
    const QByteArray& profile = srgbIccProfile();
    check(heif_image_set_raw_color_profile(picture.get(), "prof", profile.constData(),
                                           static_cast<std::size_t>(profile.size())));
    return picture;
}

// libheif's output callback, with `userdata` the QByteArray given to heif_context_write. A failed
// append is caught and returned as an encoding error, because a C++ exception must not unwind
// through the C library.
heif_error appendToBuffer(heif_context*, const void* data, size_t size, void* userdata) {
    try {
        static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data),
                                                   static_cast<qsizetype>(size));
    } catch (...) {
        return {heif_error_Encoding_error, heif_suberror_Unspecified, "out of memory"};
    }
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

QByteArray encodeHeic(const QImage& image, double quality, const ImageMetadata& metadata) {
    initialiseLibheifOnce();
    const auto picture = heifPicture(image);

    std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        throw ImageExportError::failedToWriteImage();
    heif_encoder* created = nullptr;
    check(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &created));
    std::unique_ptr<heif_encoder, EncoderRelease> encoder(created);
    // Quality 0–1 becomes libheif's 0–100 scale, so 0.85 gives 85.
    check(heif_encoder_set_lossy_quality(encoder.get(), percentQuality(quality)));

    std::unique_ptr<heif_encoding_options, OptionsFree> options(heif_encoding_options_alloc());
    if (!options)
        throw ImageExportError::failedToWriteImage();
    heif_image_handle* encoded = nullptr;
    check(heif_context_encode_image(context.get(), picture.get(), encoder.get(), options.get(),
                                    &encoded));
    // Exif and XMP attach to the encoded image's handle, so they must come after encoding and
    // before the context is written.
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(encoded);
    if (!metadata.exifTiff.isEmpty())
        check(heif_context_add_exif_metadata(context.get(), handle.get(),
                                             metadata.exifTiff.constData(),
                                             static_cast<int>(metadata.exifTiff.size())));
    if (!metadata.xmp.isEmpty())
        check(heif_context_add_XMP_metadata(context.get(), handle.get(), metadata.xmp.constData(),
                                            static_cast<int>(metadata.xmp.size())));

    QByteArray out;
    // Writer version 1 with appendToBuffer as its callback; `out` is passed as the userdata that
    // collects the file.
    heif_writer writer{1, appendToBuffer};
    check(heif_context_write(context.get(), &writer, &out));
    return out;
}

} // namespace kf::encoders
