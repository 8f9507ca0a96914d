#pragma once

#include "media/MediaTime.h"

#include <QImage>

namespace kf {

// A strip bitmap and the time of the very frame it shows, which is what a click on it seeks to
// and captures.
struct Thumbnail {
    QImage image;
    MediaTime frameTime;
};

} // namespace kf
