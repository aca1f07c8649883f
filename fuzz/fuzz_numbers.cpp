// The number forms of the exchange file against independent references:
// StrToIntZero and StrToFloatZero (of text and of bytes, and the plain form
// read from padded bytes) against a grammar check plus strtoll / strtod,
// FloatToText against a rendering built on printf's correctly rounded 18
// digits, and FloatToText -> StrToFloatZero against the 15-digit rounding.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

[[noreturn]] void Fail(const char* what, const std::u16string& text, const std::string& detail) {
  std::fprintf(stderr, "%s: text \"%s\": %s\n", what, ToUtf8(text).c_str(), detail.c_str());
  std::abort();
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Blanks, at most one sign; returns the position after them.
std::size_t SkipBlanksAndSign(const std::u16string& s, bool* negative) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  *negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) *negative = s[i++] == u'-';
  return i;
}

std::int32_t ReferenceInt(const std::u16string& s) {
  bool negative;
  std::size_t i = SkipBlanksAndSign(s, &negative);
  bool hex = false;
  if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == s.size()) return 0;
  std::uint64_t value = 0;
  for (; i < s.size(); ++i) {
    int digit = hex ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - u'0' : -1);
    if (digit < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFull) return 0;
  }
  if (!hex && value > (negative ? 2147483648ull : 2147483647ull)) return 0;
  auto pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0u - pattern;  // -$80000000 wraps to itself
  return static_cast<std::int32_t>(pattern);
}

double ReferenceFloat(const std::u16string& s) {
  bool negative;
  std::size_t i = SkipBlanksAndSign(s, &negative);
  std::string ascii = negative ? "-" : "";
  std::size_t rest = i;
  bool mantissa_digits = false;
  auto take_digits = [&] {
    bool any = false;
    while (i < s.size() && IsDigit(s[i])) {
      ascii += static_cast<char>(s[i++]);
      any = true;
    }
    return any;
  };
  mantissa_digits = take_digits();
  if (i < s.size() && s[i] == u'.') {
    ascii += '.';
    ++i;
    mantissa_digits = take_digits() || mantissa_digits;
  }
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii += static_cast<char>(s[i++]);
    if (!take_digits()) return 0;
  }
  if (i != s.size() || i == rest || !mantissa_digits) return 0;
  errno = 0;
  double value = std::strtod(ascii.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return 0;
  return value;
}

// The general form: 18 correctly rounded digits, then 15 by the 16th alone.
std::u16string ReferenceFloatText(double x, char16_t separator) {
  if (std::isnan(x)) return std::signbit(x) ? u"-NAN" : u"NAN";
  if (std::isinf(x)) return x < 0 ? u"-INF" : u"INF";
  if (x == 0) return u"0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(x));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 17);
  int exponent = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  bool round_up = digits[15] >= '5';  // the 16th digit alone decides
  digits.resize(15);
  if (round_up) {
    int k = 14;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
      digits[static_cast<std::size_t>(k--)] = '0';
    if (k < 0) {
      digits = "1";
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(k)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int k = static_cast<int>(digits.size());
  std::string out = x < 0 ? "-" : "";
  std::string sep(1, '\x01');
  if (exponent > 15 || exponent < -3) {
    out += digits[0];
    if (k > 1) out += sep + digits.substr(1);
    out += "E" + std::to_string(exponent - 1);
  } else if (exponent <= 0) {
    out += "0" + sep + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  } else {
    std::string whole = digits.substr(0, static_cast<std::size_t>(std::min(k, exponent)));
    whole.append(static_cast<std::size_t>(std::max(0, exponent - k)), '0');
    out += whole;
    if (k > exponent) out += sep + digits.substr(static_cast<std::size_t>(exponent));
  }
  std::u16string result;
  for (char c : out) result += c == '\x01' ? separator : static_cast<char16_t>(c);
  return result;
}

void CheckFloatText(double x) {
  std::u16string text = FloatToText(x, u'.');
  std::u16string expected = ReferenceFloatText(x, u'.');
  char bits[64];
  std::snprintf(bits, sizeof bits, "%a (%.17g)", x, x);
  if (text != expected)
    Fail("FloatToText", text, std::string("of ") + bits + ", expected " + ToUtf8(expected));
  if (FloatToText(x, u',') != ReferenceFloatText(x, u',')) {
    Fail("FloatToText with a comma", FloatToText(x, u','), bits);
  }
  double back = StrToFloatZero(text);
  if (!std::isfinite(x)) {
    if (back != 0) Fail("StrToFloatZero of INF/NAN", text, "not 0");
    return;
  }
  // 15 digits keep the value within 5e-15 of itself (plus the 18-digit step
  // and the rounding of the parse); subnormals lose digits of their own, and
  // values next to the top of the range may round beyond it and read as 0.
  double tolerance = std::fabs(x) * 6e-15 + std::numeric_limits<double>::denorm_min();
  bool overflowed = back == 0 && std::fabs(x) > 1.7976931348623e308;
  if (!overflowed && !(std::fabs(back - x) <= tolerance)) {
    Fail("FloatToText -> StrToFloatZero", text,
         std::string("of ") + bits + " reads back too far off");
  }
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  std::u16string text = FuzzText(data, size);
  std::int32_t n = StrToIntZero(text);
  if (n != ReferenceInt(text)) {
    Fail("StrToIntZero", text,
         std::to_string(n) + ", expected " + std::to_string(ReferenceInt(text)));
  }
  if (IntToText(n) != FromUtf8(std::to_string(n)))
    Fail("IntToText", IntToText(n), std::to_string(n));
  double f = StrToFloatZero(text);
  double expected = ReferenceFloat(text);
  if (!(f == expected)) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.17g, expected %.17g", f, expected);
    Fail("StrToFloatZero", text, detail);
  }
  // Texts of bytes: the whole text read as bytes, and the plain form read
  // at its start from a padded buffer, whose digits past the end must not
  // count.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    const std::string bytes(text.begin(), text.end());
    if (!(StrToFloatZero(std::string_view(bytes)) == f)) Fail("StrToFloatZero bytes", text, "");
    const std::string padded = bytes + std::string(32, '7');
    const char* p = padded.data();
    double v = 0;
    if (ReadPlainDecimalPadded(p, padded.data() + bytes.size(), &v)) {
      const auto used = static_cast<std::size_t>(p - padded.data());
      const std::u16string number = text.substr(0, used);
      const bool more = used < text.size() &&
                        (IsDigit(text[used]) ||
                         (text[used] == u'.' && number.find(u'.') == std::u16string::npos));
      if (more) Fail("ReadPlainDecimalPadded", text, "stopped inside the number");
      if (!(v == ReferenceFloat(number))) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "%.17g, expected %.17g", v, ReferenceFloat(number));
        Fail("ReadPlainDecimalPadded", text, detail);
      }
    }
  }
  if (f != 0) CheckFloatText(f);
  if (size >= 8) {
    std::uint64_t raw;
    std::memcpy(&raw, data + size - 8, 8);
    CheckFloatText(std::bit_cast<double>(raw));
  }
  return 0;
}
