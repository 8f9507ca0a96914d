#pragma once

#include <filesystem>

namespace kf {

// A shared hold on a folder, taken by every writer of ours for as long as it may have a hidden
// temporary there. While any writer holds it, no temporary of ours in the folder can be called
// stale; a writer only waits while a cleanup runs.
class FolderHold {
public:
    explicit FolderHold(const std::filesystem::path& folder);
    FolderHold(FolderHold&& other) noexcept;
    FolderHold& operator=(FolderHold&& other) noexcept;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
    ~FolderHold();

private:
    int folder_ = -1;
};

// Removes the hidden temporaries that a crashed writer of ours left in `folder`, where the file
// system had no unnamed files: only while no writer of ours holds the folder, and only regular
// files of this user named as our temporaries are. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder);

} // namespace kf
