#pragma once

#include <functional>

namespace kf {

// The zoom commands of the thumbnail strip that has focus, as the View menu calls them.
struct StripZoom {
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
    std::function<void()> resetZoom;
};

} // namespace kf
