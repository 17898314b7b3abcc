// Integers in decimal as the programs write them into listings, source and
// pictures: no padding, a '-' for a negative value, two digits per division
// from a table of the pairs "00" to "99". Inline, for the lister's and the
// translation's inner loops.
#pragma once
#include <cmath>
#include <cstdint>

// The most characters write_decimal writes: a sign and ten digits.
constexpr int kDecimalMaxChars = 11;

namespace decimal_detail {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Comparisons only, no division: the numbers are mostly 16-bit words.
constexpr int digit_count(uint32_t magnitude) {
  if (magnitude < 100000) {
    return 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) + (magnitude >= 10000);
  }
  return 6 + (magnitude >= 1000000) + (magnitude >= 10000000) + (magnitude >= 100000000) +
         (magnitude >= 1000000000);
}

}  // namespace decimal_detail

// Writes `value` at `out` (no terminating zero) and returns the end.
inline char* write_decimal(int32_t value, char* out) {
  using namespace decimal_detail;
  // The magnitude of the most negative value does not fit a 32-bit int.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  if (value < 0) *out++ = '-';
  char* const end = out + digit_count(magnitude);
  char* p = end;
  while (magnitude >= 100) {
    const uint32_t pair = (magnitude % 100) * 2;
    magnitude /= 100;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    *--p = kDigitPairs[magnitude * 2 + 1];
    *--p = kDigitPairs[magnitude * 2];
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  return end;
}

// The most characters write_fixed writes: a sign, ten digits, a point and
// nine decimals.
constexpr int kFixedMaxChars = kDecimalMaxChars + 10;

// Writes `value` rounded to `decimals` places (0 to 9), without trailing
// zeros or a point when nothing follows it, and returns the end; nullptr
// when the whole part does not fit 32 bits (beyond any page) or `value` is
// not a number, for the caller to spell.
inline char* write_fixed(double value, int decimals, char* out) {
  static constexpr int64_t kUnits[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  if (value >= -2147483647.0 && value <= 2147483647.0 && value == static_cast<int32_t>(value))
    return write_decimal(static_cast<int32_t>(value), out);  // most coordinates: whole units
  decimals = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
  const int64_t unit = kUnits[decimals];
  const double scaled = std::round(value * static_cast<double>(unit));
  if (!(std::fabs(scaled) < 2147483647.0 * static_cast<double>(unit))) return nullptr;
  int64_t magnitude = static_cast<int64_t>(scaled);
  if (magnitude < 0) {
    *out++ = '-';
    magnitude = -magnitude;
  }
  out = write_decimal(static_cast<int32_t>(magnitude / unit), out);
  if (int64_t fraction = magnitude % unit) {
    *out++ = '.';
    for (int64_t place = unit / 10; fraction; place /= 10) {
      *out++ = static_cast<char>('0' + fraction / place);
      fraction %= place;
    }
  }
  return out;
}
