#include "ImageEncoders.h"
#include "ImageExportError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace kf::encoders {

namespace {

// How the rows of the image in memory map onto libjpeg-turbo's input colour spaces; the
// fourth byte of 32-bit formats (alpha or filler) is skipped by the library itself.
struct JpegLayout {
    QImage image;
    J_COLOR_SPACE colorSpace = JCS_EXT_RGB;
    int components = 3;
};

JpegLayout layoutFor(const QImage& image) {
    constexpr bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    switch (image.format()) {
    case QImage::Format_RGB888:
        return {image, JCS_EXT_RGB, 3};
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        return {image, JCS_EXT_RGBX, 4};
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return {image, littleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB, 4};
    default:
        return {image.convertToFormat(QImage::Format_RGB888), JCS_EXT_RGB, 3};
    }
}

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// The APP1 segments that carry a frame's provenance, EXIF first as readers expect. Built
// before compression starts: between setjmp and longjmp nothing may own memory.
struct JpegMarkers {
    QByteArray exif;
    QByteArray xmp;

    explicit JpegMarkers(const ImageMetadata& metadata) {
        // A segment holds at most 65533 bytes; provenance is a few hundred.
        constexpr qsizetype kMaxSegment = 65533;
        if (!metadata.exifTiff.isEmpty())
            exif = QByteArray("Exif\0\0", 6) + metadata.exifTiff;
        if (!metadata.xmp.isEmpty())
            xmp = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + metadata.xmp;
        if (exif.size() > kMaxSegment)
            exif.clear();
        if (xmp.size() > kMaxSegment)
            xmp.clear();
    }
};

void writeMarker(jpeg_compress_struct* cinfo, const QByteArray& segment) {
    if (!segment.isEmpty())
        jpeg_write_marker(cinfo, JPEG_APP0 + 1,
                          reinterpret_cast<const JOCTET*>(segment.constData()),
                          static_cast<unsigned int>(segment.size()));
}

// libjpeg reports errors by longjmp back to the setjmp here, so nothing between the two may
// own a resource; the caller owns the struct, the rows and the output buffer.
bool compress(jpeg_compress_struct* cinfo, JpegErrorManager* errors, const JpegLayout& layout,
              JSAMPROW* rows, int quality, const JpegMarkers& markers, unsigned char** buffer,
              unsigned long* size) {
    if (setjmp(errors->jump))
        return false;
    jpeg_mem_dest(cinfo, buffer, size);
    cinfo->image_width = static_cast<JDIMENSION>(layout.image.width());
    cinfo->image_height = static_cast<JDIMENSION>(layout.image.height());
    cinfo->input_components = layout.components;
    cinfo->in_color_space = layout.colorSpace;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    // Huffman tables fitted to the picture: about a tenth smaller for a quarter more time, which
    // keeps files near the size of other encoders at the same fidelity (bench/README.md).
    // Progressive coding would save a little more at well over twice the time.
    cinfo->optimize_coding = TRUE;
    jpeg_start_compress(cinfo, TRUE);
    writeMarker(cinfo, markers.exif);
    writeMarker(cinfo, markers.xmp);
    const QByteArray& profile = srgbIccProfile();
    jpeg_write_icc_profile(cinfo, reinterpret_cast<const JOCTET*>(profile.constData()),
                           static_cast<unsigned int>(profile.size()));
    while (cinfo->next_scanline < cinfo->image_height)
        jpeg_write_scanlines(cinfo, rows + cinfo->next_scanline,
                             cinfo->image_height - cinfo->next_scanline);
    jpeg_finish_compress(cinfo);
    return true;
}

struct JpegCompression {
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
    ~JpegCompression() {
        if (created)
            jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

bool create(JpegCompression* jpeg) {
    jpeg->cinfo.err = jpeg_std_error(&jpeg->errors.base);
    jpeg->errors.base.error_exit = jumpBack;
    jpeg->errors.base.emit_message = ignoreMessage;
    if (setjmp(jpeg->errors.jump))
        return false;
    jpeg_create_compress(&jpeg->cinfo);
    jpeg->created = true;
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage& image, double quality, const ImageMetadata& metadata) {
    const JpegLayout layout = layoutFor(image);
    if (layout.image.isNull())
        throw ImageExportError::failedToWriteImage();
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(layout.image.height()));
    for (int y = 0; y < layout.image.height(); ++y)
        // libjpeg only reads the rows; its interface predates const.
        rows[static_cast<std::size_t>(y)] = const_cast<JSAMPROW>(layout.image.constScanLine(y));

    const JpegMarkers markers(metadata);
    JpegCompression jpeg;
    if (!create(&jpeg) || !compress(&jpeg.cinfo, &jpeg.errors, layout, rows.data(),
                                    percentQuality(quality), markers, &jpeg.buffer, &jpeg.size))
        throw ImageExportError::failedToWriteImage();
    return QByteArray(reinterpret_cast<const char*>(jpeg.buffer),
                      static_cast<qsizetype>(jpeg.size));
}

} // namespace kf::encoders
