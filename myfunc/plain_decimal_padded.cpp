// The padded fast reader of the plain decimal form: sixteen characters at
// a time with SSE2, the character loop elsewhere.
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "myfunc/myfunc.h"
#include "myfunc/plain_decimal.h"

namespace jwkeys {
namespace {

using plain_decimal::kExactDigits;
using plain_decimal::kPowersOfTen;
using plain_decimal::ScanPlainDecimal;

#if defined(__SSE2__)
constexpr std::uint64_t kIntPowersOfTen[] = {1,
                                             10,
                                             100,
                                             1000,
                                             10000,
                                             100000,
                                             1000000,
                                             10000000,
                                             100000000,
                                             1000000000,
                                             10000000000,
                                             100000000000,
                                             1000000000000,
                                             10000000000000,
                                             100000000000000,
                                             1000000000000000};

// The number eight digit values make, the first of them the low byte:
// combined pairwise, then by fours, then by eights.
std::uint64_t EightDigitValues(std::uint64_t v) {
  v = v * 10 + (v >> 8);
  constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
  constexpr std::uint64_t kTimesHundred = 100 + (1000000ULL << 32);
  constexpr std::uint64_t kTimesOne = 1 + (10000ULL << 32);
  return ((v & kMask) * kTimesHundred + ((v >> 16) & kMask) * kTimesOne) >> 32;
}

// Sixteen digit values, the first in the low byte of lo.
struct SixteenValues {
  std::uint64_t lo, hi;

  // Eight of them from `at` on (zeros past the sixteenth).
  std::uint64_t From(std::size_t at) const {
    if (at == 0) return lo;
    if (at < 8) return (lo >> (8 * at)) | (hi << (64 - 8 * at));
    return at < 16 ? hi >> (8 * (at - 8)) : 0;
  }
  // The number `count` (at most 15) of them from `at` on make; the values
  // that follow them are shifted out.
  std::uint64_t Number(std::size_t at, std::size_t count) const {
    if (count == 0) return 0;
    if (count <= 8) return EightDigitValues(From(at) << (8 * (8 - count)));
    return EightDigitValues(From(at) << (8 * (16 - count))) * 100000000 +
           EightDigitValues(From(at + count - 8));
  }
};
#endif

}  // namespace

bool ReadPlainDecimalPadded(const char*& p, const char* end, double* value) {
#if defined(__SSE2__)
  static_assert(std::endian::native == std::endian::little, "the first character is the low byte");
  // Sixteen characters at once, those past end masked off, with no branch
  // on the form of the number; a number that may go on past them, or one
  // that is no plain number, goes to the character loop.
  const bool negative = p != end && *p == '-';
  const char* const q = p + (negative ? 1 : 0);
  const std::ptrdiff_t left = end - q;
  const auto have = static_cast<unsigned>(left < 16 ? left : 16);
  const std::uint32_t inside = (1u << have) - 1u;
  const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  const auto digit_bits = static_cast<std::uint32_t>(_mm_movemask_epi8(
                              _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('0' - 1)),
                                            _mm_cmplt_epi8(text, _mm_set1_epi8('9' + 1))))) &
                          inside;
  const auto dot_bits =
      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('.')))) &
      inside;
  const auto whole = static_cast<unsigned>(std::countr_one(digit_bits));
  const unsigned dot = (dot_bits >> whole) & 1u;
  const auto fraction =
      static_cast<unsigned>(std::countr_one((digit_bits >> (whole + 1)) & (0u - dot)));
  const unsigned span = whole + dot + fraction;
  const unsigned digits = whole + fraction;
  if (span >= 16 || digits - 1u >= kExactDigits) [[unlikely]] {
    return ScanPlainDecimal(p, end, value);
  }
  const __m128i values = _mm_sub_epi8(text, _mm_set1_epi8('0'));
  const SixteenValues v{
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(values)),
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(values, values)))};
  const std::uint64_t mantissa =
      v.Number(0, whole) * kIntPowersOfTen[fraction] + v.Number(whole + 1, fraction);
  const double x = static_cast<double>(mantissa) / kPowersOfTen[fraction];
  *value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) |
                                 (static_cast<std::uint64_t>(negative) << 63));
  p = q + span;
  return true;
#else
  return ScanPlainDecimal(p, end, value);
#endif
}

}  // namespace jwkeys
