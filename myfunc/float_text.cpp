// Real numbers as text: the general form with 15 significant digits, in
// the decimal symbol loaded at start or given.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "myfunc/myfunc.h"
#include "myfunc/plain_decimal.h"

namespace jwkeys {
namespace {

using plain_decimal::kExactDigits;
using plain_decimal::kPowersOfTen;

// Written once at start and read for every number written; relaxed atomics
// keep that free of cost and of data races.
std::atomic<char16_t> g_decimal_symbol{u'.'};

}  // namespace

void LoadDecimalSymbol(Platform& platform) { SetDecimalSymbol(platform.DecimalSymbol()); }

void SetDecimalSymbol(char16_t decimal_symbol) {
  g_decimal_symbol.store(decimal_symbol == 0 ? u'.' : decimal_symbol, std::memory_order_relaxed);
}

char16_t CurrentDecimalSymbol() { return g_decimal_symbol.load(std::memory_order_relaxed); }

std::u16string FloatToText(double x) { return FloatToText(x, CurrentDecimalSymbol()); }

std::u16string FloatToFileText(double x) { return FloatToText(x, u'.'); }

namespace {

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The four places of v (below 10^4), and the eight of v (below 10^8).
void FourPlaces(std::uint32_t v, char* out) {
  std::memcpy(out, &kDigitPairs[2 * (v / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (v % 100)], 2);
}
void EightPlaces(std::uint32_t v, char* out) {
  FourPlaces(v / 10000, out);
  FourPlaces(v % 10000, out + 4);
}
// The sixteen places of n (below 10^16), leading zeros included.
void SixteenPlaces(std::uint64_t n, char* out) {
  EightPlaces(static_cast<std::uint32_t>(n / 100000000), out);
  EightPlaces(static_cast<std::uint32_t>(n % 100000000), out + 8);
}

// The digits when x is n / 10^k for an integer n below 10^15 and k up to
// 22: a decimal of at most 15 digits that reads back as x, which the
// numbers of a file read back are, and which then is the 15-digit form (see
// FifteenDigits). Such a decimal can always be written with the most places
// that keep n below 10^15, so one scale tells. The division is the exact
// rounding of the decimal, so the test is exact too; the multiplication
// only finds the candidate. x is a normal double.
bool ShortDecimal(double x, char* digits, int* count, int* e) {
  // x lies in [2^(e2 - 1), 2^e2), and so in [10^(d - 1), 10^(d + 1)) with
  // d - 1 = floor((e2 - 1) log10 2) (78913 / 2^18 is log10 2 to the
  // precision this range needs; the shift rounds down).
  const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1022;
  const int d = (((e2 - 1) * 78913) >> 18) + 1;
  int k = std::min(15 - d, 22);
  if (k < 0) return false;
  double scaled = x * kPowersOfTen[k];
  if (scaled >= 1e15) {
    if (--k < 0) return false;
    scaled = x * kPowersOfTen[k];
  }
  // The nearest integer (scaled is positive and below 2^50, so adding 0.5
  // is exact and the conversion truncates).
  auto n = static_cast<std::uint64_t>(scaled + 0.5);
  const auto nd = static_cast<double>(n);
  if (std::fabs(scaled - nd) > nd * 0x1p-50 || nd / kPowersOfTen[k] != x) return false;
  // All sixteen places of n (below 10^15, so the first is a zero), then the
  // leading zeros and the trailing ones (places beyond the number's own)
  // dropped; n is not 0, for x is not.
  char places[16];
  SixteenPlaces(n, places);
  int first = 0;
  while (places[first] == '0') ++first;
  int last = 15;
  while (places[last] == '0') --last;
  const int length = 16 - first;
  *count = last - first + 1;
  std::memcpy(digits, places + first, static_cast<std::size_t>(*count));
  *e = length - k;
  return true;
}

// The significant digits of the 15-digit form (the 18-digit rendering
// rounded by its 16th digit alone) without trailing zeros, into
// digits[0..count); *e is the decimal exponent with |x| = 0.d1d2... * 10^e.
// x is finite and above zero.
void FifteenDigits(double x, char* digits, int* count, int* e) {
  // A decimal of at most 15 digits that reads back as a normal double x is
  // its 15-digit form: x lies within half an ulp of it (below 1.2e-16 of
  // x), which is less than half a unit in the 15th digit (at least 5e-16 of
  // x), so no other 15-digit value is nearer; and the 18-digit rendering
  // lies within 1.2 units of the 16th digit of it, so rounding by that digit
  // alone lands on it too. A subnormal's ulp is far larger, so it takes the
  // full rounding.
  const bool normal = x >= std::numeric_limits<double>::min();
  if (normal && ShortDecimal(x, digits, count, e)) return;
  char sci[40];
  const char* end = sci;
  // From 1e-7 to 1e15 ShortDecimal finds every such decimal (it needs at
  // most 22 places there); elsewhere the shortest text that reads back as x
  // is looked at.
  if (normal && (x < 1e-7 || x >= 1e15)) {
    end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific).ptr;
    const char* p = sci;
    int n = 0;
    digits[n++] = *p++;
    if (*p == '.') {
      ++p;
      while (*p != 'e' && n < 16) digits[n++] = *p++;
      while (*p != 'e') ++p, ++n;
    }
    if (n <= 15) {
      int exp10 = 0;
      std::from_chars(p + 2, end, exp10);  // after "e" and its sign
      if (p[1] == '-') exp10 = -exp10;
      *e = exp10 + 1;
      while (n > 1 && digits[n - 1] == '0') --n;
      *count = n;
      return;
    }
  }

  // 18 significant digits, correctly rounded ("d.ddddddddddddddddde+XX"),
  // then rounded to 15 by the 16th digit alone.
  end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 17).ptr;
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci + 2, 17);
  int exp10 = 0;
  std::from_chars(sci + 21, end, exp10);
  if (sci[20] == '-') exp10 = -exp10;
  *e = exp10 + 1;
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits[0] = '1';
      for (int j = 1; j < 15; ++j) digits[j] = '0';
      ++*e;
    }
  }
  int n = 15;
  while (n > 1 && digits[n - 1] == '0') --n;
  *count = n;
}

// FloatToText into out, in units of type Unit (char16_t, or char for ASCII
// text); returns the number written, at most kMaxFloatText.
template <typename Unit>
std::size_t FormatFloat(double x, Unit decimal_symbol, Unit* out) {
  const bool negative = std::signbit(x);
  auto put = [&out](std::string_view s) {
    std::copy(s.begin(), s.end(), out);
    return s.size();
  };
  if (std::isnan(x)) return put(negative ? "-NAN" : "NAN");
  if (std::isinf(x)) return put(negative ? "-INF" : "INF");
  if (x == 0) return put("0");

  char digits[18];
  int count = 0;
  int e = 0;
  FifteenDigits(std::fabs(x), digits, &count, &e);

  std::size_t len = 0;
  if (negative) out[len++] = '-';
  if (e > 15 || e < -3) {
    out[len++] = static_cast<Unit>(digits[0]);
    if (count > 1) {
      out[len++] = decimal_symbol;
      for (int j = 1; j < count; ++j) out[len++] = static_cast<Unit>(digits[j]);
    }
    out[len++] = 'E';
    int shown = e - 1;
    if (shown < 0) {
      out[len++] = '-';
      shown = -shown;
    }
    char exp_buf[8];
    auto exp_end = std::to_chars(exp_buf, exp_buf + sizeof exp_buf, shown).ptr;
    for (char* p = exp_buf; p != exp_end; ++p) out[len++] = static_cast<Unit>(*p);
  } else if (e <= 0) {
    out[len++] = '0';
    out[len++] = decimal_symbol;
    for (int j = 0; j < -e; ++j) out[len++] = '0';
    for (int j = 0; j < count; ++j) out[len++] = static_cast<Unit>(digits[j]);
  } else {
    for (int j = 0; j < e; ++j) out[len++] = j < count ? static_cast<Unit>(digits[j]) : '0';
    if (count > e) {
      out[len++] = decimal_symbol;
      for (int j = e; j < count; ++j) out[len++] = static_cast<Unit>(digits[j]);
    }
  }
  return len;
}

}  // namespace

std::size_t FloatToText(double x, char16_t decimal_symbol, char16_t* out) {
  return FormatFloat(x, decimal_symbol, out);
}

std::size_t FloatToFileText(double x, char* out) { return FormatFloat(x, '.', out); }

std::u16string FloatToText(double x, char16_t decimal_symbol) {
  char16_t out[kMaxFloatText];
  return std::u16string(out, FloatToText(x, decimal_symbol, out));
}

}  // namespace jwkeys
