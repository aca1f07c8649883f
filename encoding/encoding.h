// Which encoding text held as bytes is in: the byte-order marks, and the
// tests behind a guess where a file has none. The one home of these
// answers for every reader of text files (the exchange file, BATs, case
// files).
#ifndef JWKEYS_ENCODING_ENCODING_H_
#define JWKEYS_ENCODING_ENCODING_H_

#include <string_view>

namespace jwkeys {

// The UTF-8 byte-order mark ("the mark"), which Jw_cad writes before a
// UTF-8 exchange file and Windows editors before a UTF-8 text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class TextEncoding { kAnsi, kUtf8Bom, kUtf16LE, kUtf16BE };

// The encoding the byte-order mark at the start of bytes selects; without
// one, the ANSI code page.
TextEncoding DetectEncoding(std::string_view bytes);

// True when bytes are valid UTF-8 (no overlong forms, surrogates or values
// past U+10FFFF); the empty text is.
bool IsUtf8(std::string_view bytes);
// True when bytes are valid Shift_JIS (code page 932 without the bytes it
// maps to private-use characters: 0x80, 0xA0, 0xFD..0xFF); ASCII is.
bool IsShiftJis(std::string_view bytes);
// True when a byte of bytes is 0x80 or above.
bool HasNonAscii(std::string_view bytes);

// The guess for bytes without a mark: UTF-8 saved without its mark when they
// are valid UTF-8 beyond ASCII. Japanese text in Shift_JIS next to never is:
// most of its lead bytes (0x81..0x9F) cannot begin a UTF-8 character.
bool LooksLikeUtf8WithoutMark(std::string_view bytes);

}  // namespace jwkeys

#endif  // JWKEYS_ENCODING_ENCODING_H_
