#include "FrameChange.h"

#include <cstdlib>

namespace kf {

double pictureDifference(const LumaPicture& a, const LumaPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 1;
    if (a.pixels.empty())
        return 0;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += static_cast<std::uint64_t>(std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return double(sum) / (255.0 * double(a.pixels.size()));
}

FrameChange FrameChangeMeter::add(LumaPicture picture) {
    FrameChange change;
    change.fromEarlier.fill(1);
    if (!recent_.empty())
        change.fromPrevious = pictureDifference(picture, recent_[0]);
    for (std::size_t back = 2; back <= recent_.size(); ++back)
        change.fromEarlier[back - 2] = pictureDifference(picture, recent_[back - 1]);
    recent_.push_front(std::move(picture));
    if (recent_.size() > std::size_t(FrameChange::kLookBack))
        recent_.pop_back();
    return change;
}

} // namespace kf
