/*
 * Encodes an RGBA image as a WebP file. encodeBitstream runs libwebp's encoder into a memory
 * buffer, then encodeWebP wraps that bitstream with libwebp's mux in the extended container,
 * adding the sRGB ICC profile and, when present, EXIF and XMP chunks. Small holders release each
 * libwebp object on every exit path, so a throw part-way through leaks nothing. Every failure,
 * from an unsupported image to a failing libwebp call, becomes the same failedToWriteImage error.
 */
#include "ImageEncoders.h"
#include "ImageExportError.h"

#include <webp/encode.h>
#include <webp/mux.h>

namespace kf::encoders {

namespace {

// Owns a WebPPicture; freeing it releases the ARGB or YUV buffers that the import allocated.
struct Picture {
    WebPPicture picture;
    Picture() { WebPPictureInit(&picture); }
    ~Picture() { WebPPictureFree(&picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

struct MemoryWriter {
    WebPMemoryWriter writer;
    MemoryWriter() { WebPMemoryWriterInit(&writer); }
    ~MemoryWriter() { WebPMemoryWriterClear(&writer); }
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;
};

struct Mux {
    WebPMux* mux = WebPMuxNew();
    Mux() = default;
    ~Mux() { WebPMuxDelete(mux); }
    Mux(const Mux&) = delete;
    Mux& operator=(const Mux&) = delete;
};

struct AssembledData {
    WebPData data;
    AssembledData() { WebPDataInit(&data); }
    ~AssembledData() { WebPDataClear(&data); }
    AssembledData(const AssembledData&) = delete;
    AssembledData& operator=(const AssembledData&) = delete;
};

// The bare VP8/VP8L bitstream at the picture's own size.
void encodeBitstream(const QImage& image, double quality, bool lossless, MemoryWriter& out) {
    WebPConfig config;
    // For lossless output libwebp reads the same number as the effort to spend.
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT,
                          static_cast<float>(100.0 * clampedQuality(quality))))
        throw ImageExportError::failedToWriteImage();
    config.lossless = lossless ? 1 : 0;
    // Method 6 is libwebp's slowest and most thorough search. With one pass and a target size of
    // 0, the encoder aims for no file size, so quality alone sets the result. A thread level of 1
    // lets libwebp use more than one thread.
    config.method = 6;
    config.pass = 1;
    config.target_size = 0;
    config.thread_level = 1;
    if (!WebPValidateConfig(&config))
        throw ImageExportError::failedToWriteImage();

    Picture picture;
    picture.picture.width = image.width();
    picture.picture.height = image.height();
    // Lossless coding works on ARGB; lossy coding takes the pixels straight to YUV.
    picture.picture.use_argb = config.lossless;
    // The encoder streams its output through WebPMemoryWrite into out.writer, which grows as
    // chunks arrive. The caller's MemoryWriter owns that buffer and frees it.
    picture.picture.writer = WebPMemoryWrite;
    picture.picture.custom_ptr = &out.writer;
    // The import can fail on allocation. An encode that reports success but writes no bytes is
    // treated as a failure too.
    if (!WebPPictureImportRGBA(&picture.picture, image.constBits(),
                               static_cast<int>(image.bytesPerLine())) ||
        !WebPEncode(&config, &picture.picture) || out.writer.size == 0)
        throw ImageExportError::failedToWriteImage();
}

} // namespace

QByteArray encodeWebP(const QImage& image, double quality, bool lossless,
                      const ImageMetadata& metadata) {
    // The import reads bytes in R, G, B, A order, so only Format_RGBA8888 is accepted. Each side
    // must be between 1 and WEBP_MAX_DIMENSION pixels.
    if (image.format() != QImage::Format_RGBA8888 || image.width() < 1 || image.height() < 1 ||
        image.width() > WEBP_MAX_DIMENSION || image.height() > WEBP_MAX_DIMENSION)
        throw ImageExportError::failedToWriteImage();

    MemoryWriter bitstream;
    encodeBitstream(image, quality, lossless, bitstream);

    // The extended container with an "ICCP" chunk carries the sRGB profile, and "EXIF" and
    // "XMP " chunks the provenance.
    Mux mux;
    // These WebPData values only point into the bitstream, the profile and the metadata. With
    // copy_data 0 the mux refers to that memory, so all of it must stay alive until
    // WebPMuxAssemble; here it lives until the function returns.
    const WebPData imageData{bitstream.writer.mem, bitstream.writer.size};
    const QByteArray& profile = srgbIccProfile();
    const WebPData iccData{reinterpret_cast<const uint8_t*>(profile.constData()),
                           static_cast<size_t>(profile.size())};
    const WebPData exifData{reinterpret_cast<const uint8_t*>(metadata.exifTiff.constData()),
                            static_cast<size_t>(metadata.exifTiff.size())};
    const WebPData xmpData{reinterpret_cast<const uint8_t*>(metadata.xmp.constData()),
                           static_cast<size_t>(metadata.xmp.size())};
    AssembledData assembled;
    // A failed WebPMuxNew leaves a null pointer, so it is checked before any mux call. EXIF and
    // XMP chunks are added only when they have bytes. The XMP FourCC keeps its trailing space.
    if (!mux.mux || WebPMuxSetImage(mux.mux, &imageData, 0) != WEBP_MUX_OK ||
        WebPMuxSetChunk(mux.mux, "ICCP", &iccData, 0) != WEBP_MUX_OK ||
        (exifData.size > 0 && WebPMuxSetChunk(mux.mux, "EXIF", &exifData, 0) != WEBP_MUX_OK) ||
        (xmpData.size > 0 && WebPMuxSetChunk(mux.mux, "XMP ", &xmpData, 0) != WEBP_MUX_OK) ||
        WebPMuxAssemble(mux.mux, &assembled.data) != WEBP_MUX_OK || assembled.data.size == 0)
        throw ImageExportError::failedToWriteImage();
    // The assembled bytes are copied out before AssembledData clears them on return.
    return QByteArray(reinterpret_cast<const char*>(assembled.data.bytes),
                      static_cast<qsizetype>(assembled.data.size));
}

} // namespace kf::encoders
