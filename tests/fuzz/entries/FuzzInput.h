#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace kf::fuzz {

// Splits one fuzzer input into typed values, front to back. Past the end every value is zero,
// so that any input, even an empty one, is a complete case.
class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    template <typename T> T take() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        const std::size_t count = std::min(sizeof(T), rest_.size());
        std::memcpy(&value, rest_.data(), count);
        rest_ = rest_.subspan(count);
        return value;
    }

    // A UTF-8 text of up to 255 bytes, its length given by the byte in front of it.
    QString takeText() {
        const std::size_t count = std::min<std::size_t>(take<std::uint8_t>(), rest_.size());
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(rest_.data()),
                                               static_cast<qsizetype>(count));
        rest_ = rest_.subspan(count);
        return text;
    }

    // Whatever is left.
    QByteArray rest() const {
        return QByteArray(reinterpret_cast<const char*>(rest_.data()),
                          static_cast<qsizetype>(rest_.size()));
    }

private:
    std::span<const std::uint8_t> rest_;
};

} // namespace kf::fuzz
