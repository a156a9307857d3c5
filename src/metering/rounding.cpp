/*
 * Integer rounding helpers: half-even rounding of a long double and of exact quotients in 64 and
 * 128 bits, and half-up rounding of unsigned magnitudes. The divisions first take the floor
 * quotient with a non-negative remainder, then compare twice the remainder with the divisor.
 */
#include "metering/rounding.h"

#include <cmath>

namespace dvx {

std::int64_t roundHalfEven(long double value) {
    const long double floor = std::floor(value);
    const long double fraction = value - floor;
    auto result = static_cast<std::int64_t>(floor);
    // 2.5 gives floor 2 and fraction 0.5, so it stays 2; 3.5 gives 4; -2.5 has floor -3, which is
    // odd, so it gives -2.
    if (fraction > 0.5L || (fraction == 0.5L && (result % 2 != 0)))
        ++result;
    return result;
}

namespace {

// Quotient truncated toward minus infinity and the non-negative remainder.
void floorDivide(std::int64_t dividend, std::int64_t divisor, std::int64_t& quotient,
                 std::int64_t& remainder) {
    quotient = dividend / divisor;
    remainder = dividend % divisor;
    if (remainder < 0) {
        --quotient;
        remainder += divisor;
    }
}

} // namespace

std::int64_t divideHalfEven(std::int64_t dividend, std::int64_t divisor) {
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    floorDivide(dividend, divisor, quotient, remainder);
    const std::int64_t twice = remainder * 2;
    // For -7 / 2, the floor division gives -4 remainder 1; twice the remainder equals the divisor
    // and -4 is even, so the result is -4.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

std::int64_t divideWideHalfEven(__int128 dividend, __int128 divisor) {
    __int128 quotient = dividend / divisor;
    __int128 remainder = dividend % divisor;
    if (remainder < 0) {
        --quotient;
        remainder += divisor;
    }
    const __int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        ++quotient;
    return static_cast<std::int64_t>(quotient);
}

std::uint64_t magnitudeOf(std::int64_t value) {
    // Negating in unsigned arithmetic gives 2^63 for the most negative value without signed
    // overflow.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::uint64_t roundedMagnitude(std::uint64_t magnitude, std::int64_t divisor) {
    const auto unsignedDivisor = static_cast<std::uint64_t>(divisor);
    const std::uint64_t remainder = magnitude % unsignedDivisor;
    // 5 / 2 gives 2 remainder 1; since 2 >= 2 the result is 3.
    return magnitude / unsignedDivisor + (remainder * 2 >= unsignedDivisor ? 1 : 0);
}

} // namespace dvx
