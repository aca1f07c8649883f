// Text, number, file, key-state and timing helpers shared by every part of
// jwkeys. Text is UTF-16; positions are 0-based and count code units; a
// search that finds nothing gives -1. None of these functions reports an
// error, except TextUpper, which passes a failing case mapping on as
// PlatformError.
//
// The four number functions define the number forms of the exchange file.
#ifndef JWKEYS_MYFUNC_MYFUNC_H_
#define JWKEYS_MYFUNC_MYFUNC_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "encoding/utf.h"  // ToUtf8, FromUtf8
#include "platform/platform.h"

namespace jwkeys {

// --- Numbers -----------------------------------------------------------------

// Reads a 32-bit integer: optional leading blanks (U+0020 only), at most one
// sign, then decimal digits or a hexadecimal number with one of the prefixes
// "$", "x", "X", "0x", "0X". Nothing may follow. Decimal values must fit in
// 32 signed bits; hexadecimal ones in 32 bits, read as a signed pattern.
// Anything else gives 0.
std::int32_t StrToIntZero(std::u16string_view s);

// Decimal digits of n, with "-" when negative.
std::u16string IntToText(std::int32_t n);
// Upper-case hexadecimal digits of n without prefix, a negative n as its
// 32-bit two's complement: the form of the layer group and layer codes
// ("lgA", "lyF").
std::u16string IntToHexText(std::int32_t n);

// Reads a double: optional leading blanks, at most one sign, digits with an
// optional "." part and an optional exponent; the separator is always ".".
// The result is correctly rounded; anything else, and a value beyond the
// double range, gives 0.
double StrToFloatZero(std::u16string_view s);
// The same for text held as bytes, each byte one character (ASCII).
double StrToFloatZero(std::string_view s);

// Reads the form most numbers of the exchange file have, at p: an optional
// "-", then 1 to 15 digits with at most one "." among them, ending at the
// first other character or at end. On success *value is what StrToFloatZero
// gives for that text and p is moved past it; otherwise false, p unchanged.
// The 32 bytes from p on are read even where end comes sooner: the caller
// must have them readable (what lies past end does not change the result).
bool ReadPlainDecimalPadded(const char*& p, const char* end, double* value);

// The general number form with 15 significant digits and the decimal symbol
// loaded at start (see LoadDecimalSymbol): "1", "-2.5", "0.0001", "1E-5",
// "1.23456789012346E15", "INF", "NAN". Zero of either sign gives "0". For
// numbers shown to people; the exchange file's numbers use FloatToFileText.
std::u16string FloatToText(double x);
// The same with an explicit decimal symbol.
std::u16string FloatToText(double x, char16_t decimal_symbol);
// The same into out, which holds kMaxFloatText units; returns the number
// written. No allocation, for writers of many numbers.
inline constexpr std::size_t kMaxFloatText = 32;
std::size_t FloatToText(double x, char16_t decimal_symbol, char16_t* out);
// The same with ".", whatever the locale: the form of every real number in
// the exchange file, which its reader and Jw_cad read only with ".".
std::u16string FloatToFileText(double x);
// The same as ASCII into out (kMaxFloatText bytes); returns the number
// written.
std::size_t FloatToFileText(double x, char* out);

// Loads the decimal symbol that FloatToText(x) uses from the platform. The
// program calls this once at start; until then the symbol is ".".
void LoadDecimalSymbol(Platform& platform);
// Sets the decimal symbol directly (tests and tools).
void SetDecimalSymbol(char16_t decimal_symbol);
char16_t CurrentDecimalSymbol();

double PointDistance(double x1, double y1, double x2, double y2);

// r + g*256 + b*65536 in 32-bit arithmetic, wrapping, without clamping.
std::int32_t MakeRGB(std::int32_t r, std::int32_t g, std::int32_t b);

// --- Text --------------------------------------------------------------------

std::int32_t TextLength(std::u16string_view s);

// The one unit at i; i == TextLength(s) gives U+0000. Callers keep
// 0 <= i <= TextLength(s); any other i also gives U+0000.
std::u16string TextCharAt(std::u16string_view s, std::int32_t i);

// Upper case by the user's locale; same length as s. Throws PlatformError.
std::u16string TextUpper(Platform& platform, std::u16string_view s);

// Position of the first occurrence of sub in s (exact units), or -1; -1 also
// when sub or s is empty. Note the order: the text looked for comes first.
std::int32_t TextPos(std::u16string_view sub, std::u16string_view s);

// The units of s from i to the end; i <= 0 gives s.
std::u16string TextFrom(std::u16string_view s, std::int32_t i);

// Up to n units of s from i; i < 0 counts as 0 without shortening n.
std::u16string TextMid(std::u16string_view s, std::int32_t i, std::int32_t n);

// The longest run of s from start whose display width (1 per half-width
// unit, 2 per other unit) does not exceed width. *stop receives the position
// of the first unit not taken (stop may be null). A start at or beyond the
// end, or a width below 1, gives the empty text with *stop = start; a
// negative start reads as 0.
std::u16string TextCutWidth(std::u16string_view s, std::int32_t start, std::int32_t width,
                            std::int32_t* stop);

// s without U+0020, U+3000 and U+0000 to U+001F.
std::u16string TextNoSpace(std::u16string_view s);

// True for one unit in U+0020..U+007E or U+FF61..U+FF9F; false for the empty
// text. Longer texts compare as texts against the two ranges' bounds.
bool IsHankaku(std::u16string_view s);

// 1 for a high surrogate, 2 for a low surrogate, 0 otherwise (by the first
// unit; 0 for the empty text).
std::uint8_t SurrogateKind(std::u16string_view s);

// --- Files, keys, time -------------------------------------------------------

bool FileExistsSafe(Platform& platform, const std::u16string& name);
bool FileDeleteSafe(Platform& platform, const std::u16string& name);
bool EscapePressed(Platform& platform);
void WaitSeconds(Platform& platform, double x);

}  // namespace jwkeys

#endif  // JWKEYS_MYFUNC_MYFUNC_H_
