// Reading real numbers from text: the plain decimal form at once, every
// other form through from_chars; and PointDistance.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "myfunc/myfunc.h"
#include "myfunc/plain_decimal.h"

namespace jwkeys {
namespace {

using plain_decimal::kExactDigits;
using plain_decimal::kPowersOfTen;
using plain_decimal::ScanPlainDecimal;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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

double StrToFloatZero(std::string_view s) {
  if (double value; ReadWholePlainDecimal(s, &value)) return value;
  std::u16string wide(s.size(), u'\0');
  for (std::size_t i = 0; i < s.size(); ++i) wide[i] = static_cast<unsigned char>(s[i]);
  return ReadOtherNumber(wide);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace jwkeys
