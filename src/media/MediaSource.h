#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kf {

// Where a medium's bytes come from: a local file, or bytes already held in memory (read by other
// means, or handed over whole by a test or a fuzzer). Cheap to copy: memory is shared, not copied.
class MediaSource {
public:
    using Bytes = std::vector<std::uint8_t>;

    static MediaSource file(std::filesystem::path path) { return MediaSource(std::move(path), {}); }
    // `name` only names the medium in messages; nothing is read from it.
    static MediaSource memory(std::shared_ptr<const Bytes> bytes, std::filesystem::path name = {}) {
        return MediaSource(std::move(name), std::move(bytes));
    }

    // The file, or the name given to bytes in memory.
    const std::filesystem::path& path() const { return path_; }
    // The bytes of a medium in memory; null for a file.
    const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }

private:
    MediaSource(std::filesystem::path path, std::shared_ptr<const Bytes> bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}

    std::filesystem::path path_;
    std::shared_ptr<const Bytes> bytes_;
};

} // namespace kf
