#include "media/PictureMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kf {

void returnFreedPictureMemory() {
#if defined(__GLIBC__)
    // Unlike a lower mapping threshold, which would give every large block a mapping of its own
    // and so fault in fresh pages for each decoded frame, this releases only what lies free now.
    malloc_trim(0);
#endif
}

} // namespace kf
