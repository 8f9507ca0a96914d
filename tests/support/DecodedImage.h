#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kf::test {

// A written image file read back with decoders independent of the writer's code paths: Qt's
// readers for PNG and JPEG, libheif for HEIC, libwebp for WebP.
struct DecodedImage {
    QString container;        // "PNG", "JPEG", "HEIC", "WebP", or empty when unrecognised
    QImage image;             // RGBA8888, null when decoding failed
    bool storesAlpha = false; // the file itself has an alpha channel
    bool lossless = false;    // WebP only: a VP8L bitstream
    // The raw ICC profile as stored in the file's own profile chunk (PNG iCCP, JPEG APP2,
    // HEIC colr "prof", WebP "ICCP"); empty when there is none.
    QByteArray iccProfile;
};

DecodedImage decodeImage(const QByteArray& bytes);
DecodedImage decodeImageFile(const QString& path);

} // namespace kf::test
