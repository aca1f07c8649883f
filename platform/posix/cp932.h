// Code page 932 (Shift_JIS as Windows has it) on POSIX, built from iconv.
//
// Decoding reads the bytes one character at a time:
//   - 0x00..0x7F is ASCII;
//   - a lead byte 0x81..0x9F or 0xE0..0xFC followed by a trail byte
//     0x40..0x7E or 0x80..0xFC is one character; when the code page has no
//     character for the pair, the pair becomes one U+FFFD;
//   - a lead byte without such a trail (another byte, or the end of the
//     input) becomes one U+FFFD on its own, and the byte after it is read
//     afresh;
//   - 0xA1..0xDF are the half-width katakana U+FF61..U+FF9F;
//   - 0x80, 0xA0, 0xFD, 0xFE and 0xFF decode as Windows does: U+0080,
//     U+F8F0, U+F8F1, U+F8F2, U+F8F3 (glibc rejects them; Windows maps them,
//     and encoding maps them back, so such bytes survive a round trip).
// The Win32 side follows the same rule, so both builds read a file alike.
//
// Encoding writes a character only when the code page has it as such, that
// is when its bytes decode back to the same character (no "best fit": U+00A5
// or U+2014 become '?' as with WC_NO_BEST_FIT_CHARS); anything else,
// surrogates included, becomes '?' (a surrogate pair as one '?').
#ifndef JWKEYS_PLATFORM_POSIX_CP932_H_
#define JWKEYS_PLATFORM_POSIX_CP932_H_

#include <string>
#include <string_view>

namespace jwkeys {

std::u16string DecodeCp932(std::string_view bytes);
std::string EncodeCp932(std::u16string_view text);

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_POSIX_CP932_H_
