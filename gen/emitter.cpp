#include "gen/emitter.h"

#include <cstring>

#include "gen/emitter_impl.h"

namespace {

// "00" to "99": two digits per division.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Comparisons only, no division: the numbers are mostly 16-bit words.
int digit_count(uint32_t magnitude) {
  if (magnitude < 100000) {
    return 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) +
           (magnitude >= 10000);
  }
  return 6 + (magnitude >= 1000000) + (magnitude >= 10000000) + (magnitude >= 100000000) +
         (magnitude >= 1000000000);
}

}  // namespace

char* format_number(int32_t value, char* buffer) {
  // The magnitude of the most negative value does not fit a 32-bit int.
  const bool negative = value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char* out = buffer;
  if (negative) *out++ = '-';
  char* const end = out + digit_count(magnitude);
  *end = '\0';
  // The digits from the least significant up, two per division.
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

template struct BasicEmitter<EmitterHost>;
