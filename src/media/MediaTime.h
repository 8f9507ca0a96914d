#pragma once

#include <compare>
#include <cstdint>

namespace kf {

// A point on a media timeline: a rational value / timescale seconds, or one of the
// special times. Two valid times are equal when they denote the same instant,
// whatever their timescales.
class MediaTime {
public:
    static constexpr std::int32_t kDefaultTimescale = 600;

    constexpr MediaTime() = default; // invalid
    constexpr MediaTime(std::int64_t value, std::int32_t timescale)
        : value_(value), timescale_(timescale), kind_(timescale > 0 ? Kind::Numeric : Kind::Invalid) {}

    static constexpr MediaTime invalid() { return {}; }
    static constexpr MediaTime zero() { return {0, 1}; }
    static constexpr MediaTime indefinite() { return special(Kind::Indefinite); }
    static constexpr MediaTime positiveInfinity() { return special(Kind::PositiveInfinity); }
    static constexpr MediaTime negativeInfinity() { return special(Kind::NegativeInfinity); }

    // Rounds to the nearest unit of the timescale. NaN gives an invalid time, ±inf and
    // values beyond the 64-bit range give the infinities.
    static MediaTime fromSeconds(double seconds, std::int32_t timescale = kDefaultTimescale);

    constexpr std::int64_t value() const { return value_; }
    constexpr std::int32_t timescale() const { return timescale_; }

    constexpr bool isValid() const { return kind_ != Kind::Invalid; }
    constexpr bool isNumeric() const { return kind_ == Kind::Numeric; }
    constexpr bool isIndefinite() const { return kind_ == Kind::Indefinite; }
    constexpr bool isPositiveInfinity() const { return kind_ == Kind::PositiveInfinity; }
    constexpr bool isNegativeInfinity() const { return kind_ == Kind::NegativeInfinity; }

    // NaN for invalid and indefinite times, ±inf for the infinities.
    double seconds() const;

    // The same instant expressed in another timescale, rounded to the nearest unit.
    MediaTime convertedTo(std::int32_t timescale) const;

    // Instant ordering: -inf < every numeric time < +inf. Invalid and indefinite times
    // are unordered against everything but themselves.
    friend std::partial_ordering operator<=>(const MediaTime& a, const MediaTime& b);
    friend bool operator==(const MediaTime& a, const MediaTime& b);

private:
    enum class Kind : std::uint8_t { Invalid, Numeric, Indefinite, PositiveInfinity, NegativeInfinity };
    static constexpr MediaTime special(Kind kind) {
        MediaTime t;
        t.kind_ = kind;
        return t;
    }

    std::int64_t value_ = 0;
    std::int32_t timescale_ = 0;
    Kind kind_ = Kind::Invalid;
};

} // namespace kf
