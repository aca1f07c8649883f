/*
 * Converts text between CP932 bytes and UTF-16 with tables that iconv fills the first time a
 * character needs them; later calls only index them. Both converters handle ASCII before they ask
 * for the tables, so pure ASCII text never builds them. The decoding half must be filled before
 * the encoding half, which is checked against it. When iconv cannot open a converter, the entries
 * it would have filled stay 0 and come out as U+FFFD or '?'.
 */
#include "platform/posix/cp932.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace jwkeys {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
// Closes the gap between the two lead ranges: 0x81..0x9F give 0..30 and 0xE0..0xFC give 31..59.
// Only bytes that pass IsLead yield a valid row.
int LeadIndex(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }
constexpr int kLeadCount = 31 + 29;

// Both directions as flat tables, filled once from iconv: a file of text
// then costs one table look-up per character instead of an iconv call, and
// the rule for bad bytes is ours rather than the library's.
struct Tables {
  std::array<char16_t, 256> single{};                        // 0 = not a character
  std::array<std::array<char16_t, 256>, kLeadCount> dbcs{};  // 0 = no mapping
  std::array<std::uint16_t, 0x10000> encode{};               // 0 = not representable
};

// Converts one character with a fresh conversion state; 0 when iconv has no
// single UTF-16 unit for it.
char16_t DecodeOne(iconv_t cd, const char* bytes, std::size_t len) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in_buf[2] = {bytes[0], len > 1 ? bytes[1] : '\0'};
  unsigned char out_buf[8];
  char* in = in_buf;
  std::size_t in_left = len;
  char* out = reinterpret_cast<char*>(out_buf);
  std::size_t out_left = sizeof out_buf;
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return 0;
  // Exactly one UTF-16 unit must come out. A surrogate pair or two characters would take 4 bytes
  // and count as no mapping.
  if (in_left != 0 || sizeof out_buf - out_left != 2) return 0;
  // The output is little-endian, so the bytes 0x42 0x30 give 0x3042.
  return static_cast<char16_t>(out_buf[0] | (out_buf[1] << 8));
}

// The bytes iconv gives for one BMP character: 1 or 2 bytes packed into
// the result (lead byte high), or 0.
std::uint16_t EncodeOne(iconv_t cd, char16_t c) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in_buf[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  unsigned char out_buf[8];
  char* in = in_buf;
  std::size_t in_left = 2;
  char* out = reinterpret_cast<char*>(out_buf);
  std::size_t out_left = sizeof out_buf;
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) return 0;
  std::size_t n = sizeof out_buf - out_left;
  if (n == 1) return out_buf[0];
  // A lead byte is at least 0x81, so two-byte codes stay above 0xFF and cannot be confused with
  // single bytes.
  if (n == 2) return static_cast<std::uint16_t>(out_buf[0] << 8 | out_buf[1]);
  return 0;
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as -1, not null. Turning it into null keeps the deleter from
  // closing an invalid descriptor.
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvHandle(cd);
}

std::unique_ptr<Tables> BuildTables() {
  auto t = std::make_unique<Tables>();
  for (int b = 0; b < 0x80; ++b) t->single[b] = static_cast<char16_t>(b);
  IconvHandle dec = Open("UTF-16LE", "CP932");
  IconvHandle enc = Open("CP932", "UTF-16LE");
  if (dec != nullptr) {
    for (int b = 0xA1; b <= 0xDF; ++b) {
      char byte = static_cast<char>(b);
      t->single[b] = DecodeOne(static_cast<iconv_t>(dec.get()), &byte, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLead(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrail(static_cast<unsigned char>(trail))) continue;
        char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        t->dbcs[LeadIndex(static_cast<unsigned char>(lead))][trail] =
            DecodeOne(static_cast<iconv_t>(dec.get()), pair, 2);
      }
    }
  }
  // The five single bytes that Windows maps and glibc does not.
  t->single[0x80] = 0x0080;
  t->single[0xA0] = 0xF8F0;
  t->single[0xFD] = 0xF8F1;
  t->single[0xFE] = 0xF8F2;
  t->single[0xFF] = 0xF8F3;

  for (int c = 0; c < 0x80; ++c) t->encode[c] = static_cast<std::uint16_t>(c);
  if (enc != nullptr) {
    for (int c = 0x80; c < 0x10000; ++c) {
      // Half of a surrogate pair is no character by itself, so these entries stay 0.
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      std::uint16_t code = EncodeOne(static_cast<iconv_t>(enc.get()), static_cast<char16_t>(c));
      // Keep only exact mappings: the bytes must decode to c again.
      char16_t back = 0;
      if (code >= 0x100) {
        auto lead = static_cast<unsigned char>(code >> 8);
        auto trail = static_cast<unsigned char>(code & 0xFF);
        if (IsLead(lead) && IsTrail(trail)) back = t->dbcs[LeadIndex(lead)][trail];
      } else if (code != 0) {
        back = t->single[code];
      }
      // If iconv offered 0x5C for U+00A5, single[0x5C] would give back U+005C and the entry would
      // stay 0. A missing mapping leaves back at 0, which never equals c here.
      if (back == c) t->encode[c] = code;
    }
  }
  // Runs after the loop so that these five win over whatever iconv gave: single[0xA0] is 0xF8F0,
  // so encode[0xF8F0] becomes 0xA0.
  for (int b : {0x80, 0xA0, 0xFD, 0xFE, 0xFF})
    t->encode[t->single[b]] = static_cast<std::uint16_t>(b);
  return t;
}

const Tables& GetTables() {
  // A function-local static is initialised once, even when several threads arrive together.
  static const std::unique_ptr<Tables> tables = BuildTables();
  return *tables;
}

}  // namespace

std::u16string DecodeCp932(std::string_view bytes) {
  // Each step reads at least one byte and writes one unit, so this size is enough for the
  // unchecked writes through q; the final resize cuts the unused rest.
  std::u16string out(bytes.size(), u'\0');
  char16_t* q = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const Tables* t = nullptr;
  std::size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {
      *q++ = b;
      ++i;
      continue;
    }
    if (t == nullptr) t = &GetTables();
    if (IsLead(b)) {
      if (i + 1 < n && IsTrail(p[i + 1])) {
        char16_t c = t->dbcs[LeadIndex(b)][p[i + 1]];
        *q++ = c != 0 ? c : kReplacement;
        i += 2;
      } else {
        *q++ = kReplacement;
        // Only the lead is consumed: 0x81 0x20 gives U+FFFD and then a space.
        ++i;
      }
      continue;
    }
    char16_t c = t->single[b];
    *q++ = c != 0 ? c : kReplacement;
    ++i;
  }
  out.resize(static_cast<std::size_t>(q - out.data()));
  return out;
}

std::string EncodeCp932(std::u16string_view text) {
  std::string out;
  // No unit produces more than two bytes.
  out.reserve(text.size() * 2);
  const Tables* t = nullptr;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      out.push_back('?');
      // Skips the low half, so that a pair gives one '?'; a lone surrogate consumes only itself.
      if (c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
      continue;
    }
    if (t == nullptr) t = &GetTables();
    std::uint16_t code = t->encode[c];
    if (code == 0) {
      out.push_back('?');
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      // The lead byte goes first: 0x82A0 is written as 0x82, 0xA0.
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
  return out;
}

}  // namespace jwkeys
