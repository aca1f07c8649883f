// The 0-based text toolkit, the display-width rule, and the thin wrappers
// over the platform for files, the Esc key and waiting.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

// Positions arrive as 32-bit ints; lengths of real texts may exceed them, so
// all position arithmetic happens in 64 bits.
std::int64_t Length64(std::u16string_view s) { return static_cast<std::int64_t>(s.size()); }

}  // namespace

std::int32_t TextLength(std::u16string_view s) {
  return s.size() > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(s.size());
}

std::u16string TextCharAt(std::u16string_view s, std::int32_t i) {
  if (i < 0 || i >= Length64(s)) return std::u16string(1, u'\0');
  return std::u16string(1, s[static_cast<std::size_t>(i)]);
}

std::u16string TextUpper(Platform& platform, std::u16string_view s) {
  if (s.empty()) return {};
  return platform.UpperCase(s);
}

std::int32_t TextPos(std::u16string_view sub, std::u16string_view s) {
  if (sub.empty() || s.empty()) return -1;
  std::size_t pos = s.find(sub);
  if (pos == std::u16string_view::npos || pos > INT32_MAX) return -1;
  return static_cast<std::int32_t>(pos);
}

std::u16string TextFrom(std::u16string_view s, std::int32_t i) {
  if (i <= 0) return std::u16string(s);
  if (i >= Length64(s)) return {};
  return std::u16string(s.substr(static_cast<std::size_t>(i)));
}

std::u16string TextMid(std::u16string_view s, std::int32_t i, std::int32_t n) {
  if (i < 0) i = 0;
  if (i >= Length64(s) || n <= 0) return {};
  return std::u16string(s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(n)));
}

std::u16string TextCutWidth(std::u16string_view s, std::int32_t start, std::int32_t width,
                            std::int32_t* stop) {
  // A negative start is outside the callers' contract; it reads as 0.
  if (start < 0) start = 0;
  std::int64_t end = start;
  if (start < Length64(s) && width >= 1) {
    std::int64_t sum = 0;
    while (end < Length64(s)) {
      char16_t c = s[static_cast<std::size_t>(end)];
      sum += IsHankaku(std::u16string_view(&c, 1)) ? 1 : 2;
      if (sum > width) break;
      ++end;
    }
  }
  if (stop != nullptr) *stop = static_cast<std::int32_t>(end > INT32_MAX ? INT32_MAX : end);
  if (end == start) return {};
  return std::u16string(
      s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::u16string TextNoSpace(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c > 0x20 && c != 0x3000) out.push_back(c);
  }
  return out;
}

bool IsHankaku(std::u16string_view s) {
  // Compared as texts, as the original rule is written; for one unit this is
  // the two ranges U+0020..U+007E and U+FF61..U+FF9F.
  return (s >= u" " && s <= u"~") || (s >= u"\uFF61" && s <= u"\uFF9F");
}

std::uint8_t SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  if (s[0] >= 0xD800 && s[0] <= 0xDBFF) return 1;
  if (s[0] >= 0xDC00 && s[0] <= 0xDFFF) return 2;
  return 0;
}

bool FileExistsSafe(Platform& platform, const std::u16string& name) {
  return !name.empty() && platform.FileExists(name);
}

bool FileDeleteSafe(Platform& platform, const std::u16string& name) {
  return !name.empty() && platform.RemoveFile(name);
}

bool EscapePressed(Platform& platform) { return platform.EscapeDown(); }

void WaitSeconds(Platform& platform, double x) { platform.WaitSeconds(x); }

}  // namespace jwkeys
