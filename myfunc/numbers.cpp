// The number forms of the exchange file, plus the two small arithmetic helpers.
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
#include <string_view>
#include <system_error>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

// Written once at start and read for every number written; relaxed atomics
// keep that free of cost and of data races.
std::atomic<char16_t> g_decimal_symbol{u'.'};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Integers of up to 15 digits and the powers of ten up to 10^22 are exact
// doubles.
constexpr std::size_t kExactDigits = 15;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::int32_t StrToIntZero(std::u16string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return 0;  // no digits at all

  if (hex) {
    std::uint64_t value = 0;
    for (; i < n; ++i) {
      int d = HexValue(s[i]);
      if (d < 0) return 0;
      value = value * 16 + static_cast<unsigned>(d);
      if (value > 0xFFFFFFFFu) return 0;
    }
    auto pattern = static_cast<std::uint32_t>(value);
    // Negating in unsigned arithmetic keeps -$80000000 defined.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (; i < n; ++i) {
    if (!IsDigit(s[i])) return 0;
    value = value * 10 + static_cast<unsigned>(s[i] - u'0');
    if (value > limit) return 0;
  }
  if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
  return static_cast<std::int32_t>(value);
}

std::u16string IntToText(std::int32_t n) {
  char buf[16];
  auto result = std::to_chars(buf, buf + sizeof buf, n);
  return std::u16string(buf, result.ptr);
}

std::u16string IntToHexText(std::int32_t n) {
  char buf[8];
  auto result = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(n), 16);
  std::u16string out(buf, result.ptr);
  for (char16_t& c : out) {
    if (c >= u'a') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

namespace {

// The form the exchange file is made of, digit by digit: an optional "-",
// then 1 to 15 digits with at most one "." among them, up to the first other
// character. The digits and the power of ten are then both exact doubles, so
// one division gives the correctly rounded value, as from_chars would. On
// success p is moved past the number.
template <typename Char>
bool ScanPlainDecimal(const Char*& p, const Char* end, double* value) {
  const Char* q = p;
  const bool negative = q != end && *q == '-';
  if (negative) ++q;
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  const Char* dot = nullptr;
  for (; q != end; ++q) {
    const unsigned digit = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(*q)) - '0';
    if (digit <= 9) {
      mantissa = mantissa * 10 + digit;
      ++digits;
    } else if (*q == '.' && dot == nullptr) {
      dot = q;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > kExactDigits) return false;
  const auto fraction_digits = dot != nullptr ? static_cast<std::size_t>(q - dot - 1) : 0;
  const double v = static_cast<double>(mantissa) / kPowersOfTen[fraction_digits];
  *value = negative ? -v : v;
  p = q;
  return true;
}

// The same form as the whole of s; false for any other text.
template <typename Char>
bool ReadWholePlainDecimal(std::basic_string_view<Char> s, double* value) {
  const Char* p = s.data();
  const Char* const end = p + s.size();
  return ScanPlainDecimal(p, end, value) && p == end;
}

// Every other form, and anything that is no number at all.
double ReadOtherNumber(std::u16string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  const std::size_t number_start = i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  const std::size_t mantissa_start = i;
  // The digits are gathered on the way. Past 19 digits the value wraps
  // around, but it is only used for at most 15.
  std::uint64_t mantissa = 0;
  auto gather = [&] {
    const std::size_t from_digit = i;
    for (; i < n; ++i) {
      const unsigned digit = static_cast<unsigned>(s[i]) - u'0';
      if (digit > 9) break;
      mantissa = mantissa * 10 + digit;
    }
    return i - from_digit;
  };
  std::size_t digits = gather();
  std::size_t fraction_digits = 0;
  if (i < n && s[i] == u'.') {
    ++i;
    fraction_digits = gather();
    digits += fraction_digits;
  }
  bool exponent = false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    exponent = true;
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    if (i == n || !IsDigit(s[i])) return 0;
    while (i < n && IsDigit(s[i])) ++i;
  }
  if (i != n || i == mantissa_start) return 0;  // trailing junk, or a sign alone
  if (digits == 0) return 0;                    // ".", "E5": a mantissa of no digits is 0

  // The forms the exchange file is made of: at most 15 digits and no
  // exponent. The digits and the power of ten are then both exact doubles,
  // so one division gives the correctly rounded value, as from_chars would.
  if (!exponent && digits <= kExactDigits) {
    const double value = static_cast<double>(mantissa) / kPowersOfTen[fraction_digits];
    return negative ? -value : value;
  }

  // from_chars reads ASCII and takes no "+", so hand it the text from the
  // first character after a "+" sign. Typical numbers fit the stack buffer.
  const std::size_t from =
      (!negative && mantissa_start != number_start) ? mantissa_start : number_start;
  const std::size_t len = n - from;
  char stack_buf[128];
  std::string heap_buf;
  char* text = stack_buf;
  if (len > sizeof stack_buf) {
    heap_buf.resize(len);
    text = heap_buf.data();
  }
  for (std::size_t k = 0; k < len; ++k) text[k] = static_cast<char>(s[from + k]);

  double value = 0;
  auto result = std::from_chars(text, text + len, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is an error; too small rounds to a zero. Both read as 0. The
    // value is checked below too, in case the library hands back infinity.
    return 0;
  }
  if (result.ec != std::errc() || result.ptr != text + len) return 0;
  if (!std::isfinite(value)) return 0;
  return value;
}

}  // namespace

double StrToFloatZero(std::u16string_view s) {
  if (double value; ReadWholePlainDecimal(s, &value)) return value;
  return ReadOtherNumber(s);
}

namespace {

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

double StrToFloatZero(std::string_view s) {
  if (double value; ReadWholePlainDecimal(s, &value)) return value;
  std::u16string wide(s.size(), u'\0');
  for (std::size_t i = 0; i < s.size(); ++i) wide[i] = static_cast<unsigned char>(s[i]);
  return ReadOtherNumber(wide);
}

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

double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

std::int32_t MakeRGB(std::int32_t r, std::int32_t g, std::int32_t b) {
  auto sum = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
             static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<std::int32_t>(sum);
}

}  // namespace jwkeys
