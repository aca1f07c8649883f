// The integer forms of the exchange file, and MakeRGB.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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

std::int32_t MakeRGB(std::int32_t r, std::int32_t g, std::int32_t b) {
  auto sum = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
             static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<std::int32_t>(sum);
}

}  // namespace jwkeys
