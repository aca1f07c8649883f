// Searching UTF-16 text for a few ASCII units at once: field separators and
// line breaks. Eight units are compared per step where SSE2 is there (every
// x86-64 target), one at a time elsewhere and for the tail.
#pragma once

#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jwkeys {

// The first unit in [p, end) equal to a, b, c or d; end when there is none.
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

}  // namespace jwkeys
