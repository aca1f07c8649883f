// Byte-order marks and the validity tests behind an encoding guess.
#include "encoding/encoding.h"

#include <algorithm>
#include <cstddef>

namespace jwkeys {

TextEncoding DetectEncoding(std::string_view bytes) {
  // The three marks start with different bytes, so the order of the tests does not matter; a mark
  // cut short falls through to kAnsi.
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding::kUtf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return TextEncoding::kUtf16LE;
  if (bytes.starts_with("\xFE\xFF")) return TextEncoding::kUtf16BE;
  return TextEncoding::kAnsi;
}

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      // 0xC0 and 0xC1 are left out of this range because they could only begin overlong forms.
      n = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
    } else {
      return false;
    }
    // i + n is the character's last byte: for E6 9D alone it is 2 with a size of 2, so the text is
    // cut short.
    if (i + n >= bytes.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    // No overlong forms, surrogates or values past U+10FFFF.
    const auto c = static_cast<unsigned char>(bytes[i + 1]);
    if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) ||
        (b == 0xF4 && c > 0x8F)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

bool IsShiftJis(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead || i + 1 >= bytes.size()) return false;
    // Stepping over the trail byte keeps it from being read as a lead: in 93 8C, 8C would
    // otherwise need a partner of its own.
    const auto t = static_cast<unsigned char>(bytes[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

bool HasNonAscii(std::string_view bytes) {
  // The cast matters where char is signed, since 0x80 would be negative there and never reach the
  // limit.
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool LooksLikeUtf8WithoutMark(std::string_view bytes) {
  // ASCII alone is valid UTF-8 too but tells nothing about the encoding, so it is turned down.
  return HasNonAscii(bytes) && IsUtf8(bytes);
}

}  // namespace jwkeys
