#pragma once

namespace kf {

// Hands the memory of pictures freed since the last call back to the system. Thumbnails made on
// a renderer's thread and freed on another (when the cache evicts them) leave holes across the
// heap that glibc keeps resident: a strip rendered at zoom 12 over 3 minutes of 1080p grew to
// 1 GB with 300 MB of live thumbnails. Called between passes of such work; a decoder's own churn
// of frames stays on the heap, whose warm pages it reuses. Costs a walk over the free blocks.
void returnFreedPictureMemory();

} // namespace kf
