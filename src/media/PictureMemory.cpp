#include "media/PictureMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kf {

void returnPictureMemoryOnFree() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Blocks of 128 KiB and more (a 480 × 270 thumbnail is 506 KiB) are mapped on their own and
    // unmapped when freed. Setting the threshold also stops glibc from raising it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace kf
