#pragma once

#include "media/LibraryVersions.h"

namespace kf {

// The encoders' libraries: libpng, libjpeg-turbo, libheif and libwebp.
std::vector<LibraryVersion> imageLibraryVersions();

} // namespace kf
