#include "encoding/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace jwkeys {
namespace {

TEST(Encoding, TheMarkSelectsTheEncoding) {
  EXPECT_EQ(kUtf8Mark, std::string_view("\xEF\xBB\xBF"));
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFhq"), TextEncoding::kUtf8Bom);
  EXPECT_EQ(DetectEncoding("\xFF\xFEh\0"), TextEncoding::kUtf16LE);
  EXPECT_EQ(DetectEncoding("\xFE\xFF\0h"), TextEncoding::kUtf16BE);
  EXPECT_EQ(DetectEncoding("\xEF\xBB"), TextEncoding::kAnsi);  // a mark cut short
  EXPECT_EQ(DetectEncoding("hq"), TextEncoding::kAnsi);
  EXPECT_EQ(DetectEncoding(""), TextEncoding::kAnsi);
}

TEST(Encoding, ValidityTables) {
  struct Case {
    std::string_view bytes;
    bool utf8, shift_jis, looks_utf8;
  };
  const Case cases[] = {
      {"", true, true, false},
      {"hq\r\n", true, true, false},
      {"\xE6\x9D\xB1", true, true, true},         // 東 in UTF-8, also two Shift_JIS characters
      {"\xC3\xA0", true, false, true},            // à in UTF-8: 0xA0 is no Shift_JIS
      {"\x93\x8C", false, true, false},           // 東 in Shift_JIS
      {"\xB1\xB2", false, true, false},           // half-width katakana
      {"\xC2\xA1", true, true, true},             // both: U+00A1, or two katakana
      {"\xC0\x80", false, false, false},          // an overlong NUL
      {"\xED\xA0\x80", false, false, false},      // a surrogate
      {"\xF4\x90\x80\x80", false, false, false},  // past U+10FFFF
      {"\xE6\x9D", false, true, false},           // UTF-8 cut short, one Shift_JIS character
      {"\x93", false, false, false},              // a lead byte at the end
      {"\x81\x7F", false, false, false},          // 0x7F is no trail byte
      {"\x80", false, false, false},              // private use in code page 932
      {"\xFD", false, false, false},
  };
  for (const Case& c : cases) {
    const std::string shown(c.bytes);
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << shown;
    EXPECT_EQ(IsShiftJis(c.bytes), c.shift_jis) << shown;
    EXPECT_EQ(LooksLikeUtf8WithoutMark(c.bytes), c.looks_utf8) << shown;
  }
  EXPECT_FALSE(HasNonAscii("plain\x7F"));
  EXPECT_TRUE(HasNonAscii("a\x80"));
}

}  // namespace
}  // namespace jwkeys
