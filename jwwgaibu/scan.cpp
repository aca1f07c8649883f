// Byte-level scanning of exchange-file lines: counting fields, plain numbers.
#include "jwwgaibu/scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// Bytes of w that equal c, as their high bits (exact, no false matches).
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
std::uint64_t BytesEqual(std::uint64_t w, unsigned char c) {
  const std::uint64_t x = w ^ (kLowBits * c);
  return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Eight bytes are looked at together (the last few padded with blanks, which
// start no field), counting the bytes that start a field: not a blank or tab,
// after one. From a word holding a double quote or "=" on, the byte loop goes
// on, which knows what they do.
bool HasFields(std::string_view line, int fields) {
  static_assert(std::endian::native == std::endian::little, "byte k of a word is its k-th byte");
  int seen = 1;
  bool in_gap = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time where SSE2 is there, by the same rule.
  const auto bytes_equal = [](__m128i w, char c) { return _mm_cmpeq_epi8(w, _mm_set1_epi8(c)); };
  for (; line.size() - i >= 16; i += 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    if (_mm_movemask_epi8(_mm_or_si128(bytes_equal(w, '"'), bytes_equal(w, '='))) != 0) break;
    const auto gaps = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(bytes_equal(w, ' '), bytes_equal(w, '\t'))));
    const unsigned starts = ((gaps << 1) | (in_gap ? 1u : 0u)) & ~gaps & 0xFFFFu;
    seen += std::popcount(starts);
    if (seen >= fields) return true;
    in_gap = (gaps >> 15) != 0;
  }
#endif
  for (; i < line.size(); i += 8) {
    std::uint64_t w = kLowBits * ' ';
    if (line.size() - i >= 8) {
      std::memcpy(&w, line.data() + i, 8);
    } else {
      std::memcpy(&w, line.data() + i, line.size() - i);
    }
    if ((BytesEqual(w, '"') | BytesEqual(w, '=')) != 0) break;
    const std::uint64_t gaps = BytesEqual(w, ' ') | BytesEqual(w, '\t');
    const std::uint64_t starts = ((gaps << 8) | (in_gap ? 0x80u : 0u)) & ~gaps & kHighBits;
    // The flags moved to the low bits and summed into the top byte by one
    // multiplication (at most 8, so no byte overflows).
    seen += static_cast<int>(((starts >> 7) * kLowBits) >> 56);
    if (seen >= fields) return true;
    in_gap = (gaps >> 63) != 0;
  }
  for (char c : line.substr(std::min(i, line.size()))) {
    if (c == '"' || c == '=') return seen >= fields || (seen + 1 >= fields && in_gap);
    const bool gap = c == ' ' || c == '\t';
    if (!gap && in_gap && ++seen >= fields) return true;
    in_gap = gap;
  }
  return seen >= fields;
}

bool ReadFourPlainNumbers(std::string_view line, std::array<double, 4>& v) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && IsBlank(*p)) ++p;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0) {
      if (p == end || !IsBlank(*p)) return false;
      do {
        ++p;
      } while (p != end && IsBlank(*p));
    }
    if (!ReadPlainDecimalPadded(p, end, &v[k])) return false;
  }
  return p == end;  // a blank after the fourth would start a fifth field
}

}  // namespace jwkeys
