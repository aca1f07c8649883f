// Byte-level scanning of exchange-file lines, several bytes at a time.
// Finds field separators and line breaks, counts fields and reads a line of
// four plain numbers; the reader's other files see only what these answer.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jwkeys {

// The first unit in [p, end) equal to a, b, c or d; end when there is none.
// Eight UTF-16 units (or sixteen bytes, below) are compared per step where
// SSE2 is there (every x86-64 target), one at a time elsewhere and for the
// tail.
inline const char16_t* FindAnyOf(const char16_t* p, const char16_t* end, char16_t a, char16_t b,
                                 char16_t c, char16_t d) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi16(static_cast<short>(a));
  const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
  const __m128i vc = _mm_set1_epi16(static_cast<short>(c));
  const __m128i vd = _mm_set1_epi16(static_cast<short>(d));
  while (end - p >= 8) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(w, va), _mm_cmpeq_epi16(w, vb)),
                                      _mm_or_si128(_mm_cmpeq_epi16(w, vc), _mm_cmpeq_epi16(w, vd)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return p + std::countr_zero(mask) / 2;
    p += 8;
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b || *p == c || *p == d) return p;
  }
  return end;
}

// The same over bytes.
inline const char* FindAnyOf(const char* p, const char* end, char a, char b, char c, char d) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c);
  const __m128i vd = _mm_set1_epi8(d);
  while (end - p >= 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, va), _mm_cmpeq_epi8(w, vb)),
                                      _mm_or_si128(_mm_cmpeq_epi8(w, vc), _mm_cmpeq_epi8(w, vd)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b || *p == c || *p == d) return p;
  }
  return end;
}

// The first CR, LF or NUL byte in [p, end), or end; *ascii is cleared when a
// byte before it is beyond ASCII (and left alone otherwise).
inline const char* FindLineEnd(const char* p, const char* end, bool* ascii) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)),
                                      _mm_cmpeq_epi8(w, zero));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(w));
    if (mask != 0) {
      // High bits below the first hit only.
      if ((high & ((mask & (0u - mask)) - 1u)) != 0) *ascii = false;
      return p + std::countr_zero(mask);
    }
    if (high != 0) *ascii = false;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == '\r' || b == '\n' || b == 0) return p;
    if (b >= 0x80) *ascii = false;
  }
  return end;
}

// True when the line (leading blanks already skipped) has at least `fields`
// fields before any double quote: the fewest its kind of entity needs.
bool HasFields(std::string_view line, int fields);

// A line of exactly four numbers of the plain form (see
// ReadPlainDecimalPadded; the line must be followed by 32 readable bytes),
// read in one pass into v: what splitting the line and reading its four
// fields gives. False for any other line, which then goes the general way.
bool ReadFourPlainNumbers(std::string_view line, std::array<double, 4>& v);

}  // namespace jwkeys
