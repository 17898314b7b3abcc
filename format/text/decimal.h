// Integers in decimal as the programs write them into listings, source and
// pictures: no padding, a '-' for a negative value, two digits per division
// from a table of the pairs "00" to "99". Inline, for the lister's and the
// translation's inner loops.
#pragma once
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
