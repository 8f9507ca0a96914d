#pragma once

#include <utility>

namespace kf {

// Stores `value` and tells whether it differs from what was there: the state objects of the
// window emit their change signals only when it does.
template <typename T> bool storeIfChanged(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace kf
