/*
 * Turns a frame into a finished image file. encodeImage builds the metadata from the provenance,
 * brings the pixels into sRGB and passes them to the chosen format's encoder. writeImage then
 * creates the file from the encoded bytes through writeNewFile. PNG, JPEG and HEIC get the sRGB
 * image in whatever pixel format it has, and WebP gets an 8-bit RGBA copy.
 */
#include "ImageWriter.h"
#include "ImageEncoders.h"
#include "NewFile.h"
#include "ProvenanceMetadata.h"

#include <QColorSpace>
#include <webp/encode.h>

namespace kf {

namespace {

// The image with its pixels in sRGB, in whatever pixel format suits the conversion. The
// profile embedded in every file says sRGB, so it must be true.
QImage inSRGB(const QImage& image) {
    if (image.isNull())
        throw ImageExportError::failedToWriteImage();
    const QColorSpace space = image.colorSpace();
    // An untagged image has an invalid colour space and is taken as sRGB. Such an image, or one
    // already tagged sRGB, is returned as it is, without conversion.
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return image;
    QImage converted = image.convertedToColorSpace(QColorSpace(QColorSpace::SRgb));
    if (converted.isNull())
        throw ImageExportError::failedToWriteImage();
    return converted;
}

QByteArray encodeWebPImage(const QImage& image, double quality, bool lossless,
                           const ImageMetadata& metadata) {
    // Checked before the conversion, which would allocate a full copy of an image that
    // libwebp refuses anyway.
    if (image.width() < 1 || image.height() < 1 || image.width() > WEBP_MAX_DIMENSION ||
        image.height() > WEBP_MAX_DIMENSION)
        throw ImageExportError::failedToWriteImage();
    return encoders::encodeWebP(convertToSRGB8(image), quality, lossless, metadata);
}

void commit(const std::filesystem::path& path, const QByteArray& bytes) {
    // writeNewFile returns false when the name already exists, and that case becomes
    // failedToCreateDestination here. Its own ImageExportError passes through unchanged.
    if (!writeNewFile(path, bytes))
        throw ImageExportError::failedToCreateDestination();
}

} // namespace

QImage convertToSRGB8(const QImage& image) {
    QImage converted = inSRGB(image).convertToFormat(QImage::Format_RGBA8888);
    if (converted.isNull())
        throw ImageExportError::failedToWriteImage();
    // The tag is set even when the input was untagged, so the copy always says sRGB, matching the
    // profile the encoders embed.
    converted.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return converted;
}

QByteArray encodeImage(const QImage& image, ExportFormat format, double quality, bool lossless,
                       const FrameProvenance& provenance) {
    // The metadata is built once, before the switch, for whichever encoder runs.
    const ImageMetadata metadata = imageMetadata(provenance);
    switch (format) {
    case ExportFormat::png:
        return encoders::encodePng(inSRGB(image), metadata);
    case ExportFormat::jpeg:
        return encoders::encodeJpeg(inSRGB(image), quality, metadata);
    case ExportFormat::heic:
        return encoders::encodeHeic(inSRGB(image), quality, metadata);
    case ExportFormat::webp:
        return encodeWebPImage(image, quality, lossless, metadata);
    }
    // Reached only for a format value outside the enum's listed cases.
    throw ImageExportError::failedToWriteImage();
}

void writeImage(const QImage& image, const std::filesystem::path& path, ExportFormat format,
                double quality, bool lossless, const FrameProvenance& provenance) {
    commit(path, encodeImage(image, format, quality, lossless, provenance));
}

} // namespace kf
