/*
 * Converts media times to and from seconds and between timescales, and orders them. Products of a
 * 64-bit value and a 32-bit timescale are formed in 128 bits, so conversions and comparisons stay
 * exact until a result must fit back into 64 bits. There, overflow saturates to an infinity. Ranks
 * place the infinities around every numeric time.
 */
#include "MediaTime.h"

#include <cmath>
#include <limits>

namespace kf {

namespace {
__extension__ typedef __int128 Int128;
} // namespace

MediaTime MediaTime::fromSeconds(double seconds, std::int32_t timescale) {
    if (std::isnan(seconds) || timescale <= 0)
        return invalid();
    if (std::isinf(seconds))
        return seconds > 0 ? positiveInfinity() : negativeInfinity();
    // The product is formed in long double, then roundl rounds halves away from zero.
    const long double units = std::roundl(static_cast<long double>(seconds) * timescale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr long double limit = 9223372036854775808.0L;
    if (units >= limit)
        return positiveInfinity();
    if (units < -limit)
        return negativeInfinity();
    return {static_cast<std::int64_t>(units), timescale};
}

double MediaTime::seconds() const {
    switch (kind_) {
    case Kind::Numeric:
        return static_cast<double>(static_cast<long double>(value_) / timescale_);
    case Kind::PositiveInfinity:
        return std::numeric_limits<double>::infinity();
    case Kind::NegativeInfinity:
        return -std::numeric_limits<double>::infinity();
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

MediaTime MediaTime::convertedTo(std::int32_t timescale) const {
    // A special time keeps its kind in any positive timescale; a timescale of zero or less makes
    // any time invalid.
    if (!isNumeric() || timescale <= 0)
        return timescale > 0 ? *this : invalid();
    const Int128 scaled = static_cast<Int128>(value_) * timescale;
    const Int128 half = timescale_ / 2;
    // Rounds to nearest with halves away from zero: 1/600 into timescale 1000 gives (1000 + 300) /
    // 600 = 2, so 2/1000, and -1/600 gives -2/1000.
    Int128 q = scaled >= 0 ? (scaled + half) / timescale_ : -((-scaled + half) / timescale_);
    if (q > std::numeric_limits<std::int64_t>::max())
        return positiveInfinity();
    if (q < std::numeric_limits<std::int64_t>::min())
        return negativeInfinity();
    return {static_cast<std::int64_t>(q), timescale};
}

namespace {
int rank(const MediaTime& t) {
    if (t.isNegativeInfinity())
        return -1;
    if (t.isPositiveInfinity())
        return 1;
    return 0;
}
} // namespace

std::partial_ordering operator<=>(const MediaTime& a, const MediaTime& b) {
    const bool aUnordered = !a.isValid() || a.isIndefinite();
    const bool bUnordered = !b.isValid() || b.isIndefinite();
    // Invalid and indefinite times equal only their own kind, since their value and timescale
    // carry no instant.
    if (aUnordered || bUnordered)
        return a.kind_ == b.kind_ ? std::partial_ordering::equivalent
                                  : std::partial_ordering::unordered;
    // Unless both are numeric, the ranks decide, so +inf equals +inf and -inf lies below any
    // numeric time.
    if (rank(a) != rank(b) || rank(a) != 0)
        return rank(a) <=> rank(b);
    // Cross-multiplying in 128 bits compares the exact rationals.
    const Int128 lhs = static_cast<Int128>(a.value_) * b.timescale_;
    const Int128 rhs = static_cast<Int128>(b.value_) * a.timescale_;
    return lhs <=> rhs;
}

bool operator==(const MediaTime& a, const MediaTime& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
}

} // namespace kf
