#include "ImageEncoders.h"
#include "ImageExportError.h"

#include <csetjmp>
#include <memory>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace kf::encoders {

namespace {

// The Paeth filter followed by zlib's run-length strategy: on video frames this is faster than
// the usual level 6 without filters and gives files of about the same size on synthetic
// pictures and far smaller ones on camera footage (figures in bench/README.md). With Z_RLE the
// level only has to be above 0.
constexpr int kFilters = PNG_FILTER_PAETH;
constexpr int kStrategy = Z_RLE;
constexpr int kCompressionLevel = 1;

// How the rows of the image in memory map onto a PNG colour type.
struct PngLayout {
    QImage image;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool swapRedBlue = false; // memory order B G R
    bool dropFiller = false;  // a fourth sample that is not alpha
    int bitDepth = 8;
    bool swapBytes = false; // 16-bit samples in little-endian order; PNG stores big-endian
};

// 16-bit images are written as 16-bit PNG, so that the precision of a deep source survives.
PngLayout deepLayoutFor(const QImage& image) {
    constexpr bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if (image.hasAlphaChannel()) {
        const QImage rgba = image.format() == QImage::Format_RGBA64
                                ? image
                                : image.convertToFormat(QImage::Format_RGBA64);
        return {rgba, PNG_COLOR_TYPE_RGB_ALPHA, false, false, 16, littleEndian};
    }
    const QImage rgbx = image.format() == QImage::Format_RGBX64
                            ? image
                            : image.convertToFormat(QImage::Format_RGBX64);
    return {rgbx, PNG_COLOR_TYPE_RGB, false, true, 16, littleEndian};
}

PngLayout layoutFor(const QImage& image) {
    constexpr bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    if (image.depth() == 64)
        return deepLayoutFor(image);
    if (image.hasAlphaChannel()) {
        if (image.format() == QImage::Format_RGBA8888)
            return {image, PNG_COLOR_TYPE_RGB_ALPHA, false, false};
        if (image.format() == QImage::Format_ARGB32 && littleEndian)
            return {image, PNG_COLOR_TYPE_RGB_ALPHA, true, false};
        return {image.convertToFormat(QImage::Format_RGBA8888), PNG_COLOR_TYPE_RGB_ALPHA, false,
                false};
    }
    switch (image.format()) {
    case QImage::Format_RGB888:
        return {image, PNG_COLOR_TYPE_RGB, false, false};
    case QImage::Format_RGBX8888:
        return {image, PNG_COLOR_TYPE_RGB, false, true};
    case QImage::Format_RGB32:
        if (littleEndian)
            return {image, PNG_COLOR_TYPE_RGB, true, true};
        break;
    default:
        break;
    }
    return {image.convertToFormat(QImage::Format_RGB888), PNG_COLOR_TYPE_RGB, false, false};
}

void appendToBuffer(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    bool appended = true;
    try {
        out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (...) {
        appended = false;
    }
    // Outside the handler: png_error leaves by longjmp.
    if (!appended)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

[[noreturn]] void jumpBack(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The text chunks of a file and the bytes they point into; libpng copies both when they are set.
struct PngText {
    QByteArray software;
    QByteArray description;
    QByteArray xmp;
    std::vector<png_text> chunks;

    explicit PngText(const ImageMetadata& metadata)
        : software(metadata.software.toLatin1()), description(metadata.description.toUtf8()),
          xmp(metadata.xmp) {
        if (!software.isEmpty())
            add(PNG_TEXT_COMPRESSION_NONE, "Software", software);
        // Descriptions and XMP are UTF-8, which only iTXt chunks may hold.
        if (!description.isEmpty())
            add(PNG_ITXT_COMPRESSION_NONE, "Description", description);
        if (!xmp.isEmpty())
            add(PNG_ITXT_COMPRESSION_NONE, "XML:com.adobe.xmp", xmp);
    }
    PngText(const PngText&) = delete;
    PngText& operator=(const PngText&) = delete;

private:
    void add(int compression, const char* key, QByteArray& text) {
        png_text chunk{};
        chunk.compression = compression;
        // libpng's interface predates const; it only reads these.
        chunk.key = const_cast<png_charp>(key);
        chunk.text = text.data();
        if (compression == PNG_TEXT_COMPRESSION_NONE)
            chunk.text_length = static_cast<size_t>(text.size());
        else
            chunk.itxt_length = static_cast<size_t>(text.size());
        chunks.push_back(chunk);
    }
};

// libpng reports errors by longjmp back to the setjmp here, so nothing between the two may
// own a resource; the caller owns the structs, the image and the buffer.
bool writePng(png_structp png, png_infop info, const PngLayout& layout, PngText& text,
              QByteArray* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendToBuffer, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.image.width()),
                 static_cast<png_uint_32>(layout.image.height()), layout.bitDepth, layout.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const QByteArray& profile = srgbIccProfile();
    png_set_iCCP(png, info, "sRGB", PNG_COMPRESSION_TYPE_BASE,
                 reinterpret_cast<png_const_bytep>(profile.constData()),
                 static_cast<png_uint_32>(profile.size()));
    if (!text.chunks.empty())
        png_set_text(png, info, text.chunks.data(), static_cast<int>(text.chunks.size()));
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_strategy(png, kStrategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
    png_write_info(png, info);
    if (layout.swapRedBlue)
        png_set_bgr(png);
    if (layout.dropFiller)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    if (layout.swapBytes)
        png_set_swap(png);
    for (int y = 0; y < layout.image.height(); ++y)
        png_write_row(png, layout.image.constScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

struct PngWriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteStructs() { png_destroy_write_struct(&png, &info); }
};

} // namespace

QByteArray encodePng(const QImage& image, const ImageMetadata& metadata) {
    const PngLayout layout = layoutFor(image);
    if (layout.image.isNull())
        throw ImageExportError::failedToWriteImage();

    PngWriteStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (structs.png)
        structs.info = png_create_info_struct(structs.png);
    if (!structs.info)
        throw ImageExportError::failedToWriteImage();

    PngText text(metadata);
    QByteArray out;
    // Filtered, compressed frames rarely exceed half their raw size; one reservation saves
    // most of the regrowth.
    out.reserve(layout.image.sizeInBytes() / 2);
    if (!writePng(structs.png, structs.info, layout, text, &out))
        throw ImageExportError::failedToWriteImage();
    return out;
}

} // namespace kf::encoders
