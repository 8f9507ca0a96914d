#pragma once

namespace kf {

// Makes the process hand the memory of large pictures (decoded frames, thumbnails, images being
// encoded) back to the system as soon as each is freed. By default glibc raises its threshold for
// mapping blocks of their own after the first such block is freed, and later pictures come from
// the heap instead, where a long run of pictures made on one thread and freed on another leaves
// the heap fragmented: a strip rendered at zoom 12 over 3 minutes of 1080p grew to 1 GB resident
// with 300 MB of live thumbnails. Called once, first thing in main.
void returnPictureMemoryOnFree();

} // namespace kf
