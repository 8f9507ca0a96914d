/*
 * Builds the list of name and version pairs for the image codec libraries. libpng, libheif and
 * both libwebp parts are asked at run time, while libjpeg-turbo is listed from its build-time
 * number, and only when that macro is defined.
 */
#include "ImageLibraryVersions.h"

#include <cstdio>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace kf {

namespace {

// libwebp packs its version as 0xMMmmpp.
QString webpVersion(int packed) {
    // For example, a packed 0x010402 reads as 1.4.2.
    return QStringLiteral("%1.%2.%3")
        .arg((packed >> 16) & 0xff)
        .arg((packed >> 8) & 0xff)
        .arg(packed & 0xff);
}

} // namespace

std::vector<LibraryVersion> imageLibraryVersions() {
    std::vector<LibraryVersion> versions{
        {QStringLiteral("libpng"), QString::fromLatin1(png_get_libpng_ver(nullptr))},
    };
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
    // libjpeg-turbo has no run-time version call; this is the version built against.
    constexpr int jpeg = LIBJPEG_TURBO_VERSION_NUMBER;
    // The number packs major × 1000000 + minor × 1000 + patch, so 3000001 splits into 3, 0 and 1,
    // giving "3.0.1".
    versions.push_back(
        {QStringLiteral("libjpeg-turbo"),
         QStringLiteral("%1.%2.%3").arg(jpeg / 1000000).arg(jpeg / 1000 % 1000).arg(jpeg % 1000)});
#endif
    versions.push_back({QStringLiteral("libheif"), QString::fromLatin1(heif_get_version())});
    versions.push_back({QStringLiteral("libwebp"), webpVersion(WebPGetEncoderVersion())});
    versions.push_back({QStringLiteral("libwebpmux"), webpVersion(WebPGetMuxVersion())});
    return versions;
}

} // namespace kf
