#pragma once

// The four encoders behind ImageWriter. Each takes a picture whose pixels are already sRGB,
// returns the whole file in memory and throws ImageExportError::failedToWriteImage when its
// library fails. None keeps state between calls, so frames can be encoded on any thread.
// Each embeds `metadata` (the frame's provenance) in its format's usual places.

#include "ProvenanceMetadata.h"

#include <QByteArray>
#include <QImage>

namespace kf::encoders {

// The ICC profile embedded in every file, so that viewers show the pixels as sRGB for certain.
const QByteArray& srgbIccProfile();

// Quality clamped to 0–1 and mapped linearly onto an encoder's 0–100 scale. A quality that is
// not a number is taken as the best: losing detail on bad input is worse than a larger file.
double clampedQuality(double quality);
int percentQuality(double quality);

// Keeps the alpha channel when the image has one; a 16-bit image (Format_RGBX64, RGBA64)
// gives a 16-bit PNG, any other an 8-bit one.
QByteArray encodePng(const QImage& image, const ImageMetadata& metadata = {});
// Drops alpha.
QByteArray encodeJpeg(const QImage& image, double quality, const ImageMetadata& metadata = {});
// Keeps alpha only when some pixel is not opaque: an opaque alpha plane would double the work.
QByteArray encodeHeic(const QImage& image, double quality, const ImageMetadata& metadata = {});
// `image` must be RGBA8888 (not premultiplied). For lossless output `quality` is the effort.
QByteArray encodeWebP(const QImage& image, double quality, bool lossless,
                      const ImageMetadata& metadata = {});

} // namespace kf::encoders
