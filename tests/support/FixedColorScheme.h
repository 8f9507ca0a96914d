#pragma once

#include "app/ColorSchemeSource.h"

namespace kf::test {

// The desktop's light or dark as a test sets it, in place of the portal's answer, so that a
// window test never asks the session bus.
class FixedColorScheme : public ColorSchemeSource {
public:
    explicit FixedColorScheme(std::optional<ColorScheme> scheme = ColorScheme::light)
        : answer_(scheme) {}
    std::optional<ColorScheme> colorScheme() override { return answer_; }

private:
    std::optional<ColorScheme> answer_;
};

} // namespace kf::test
