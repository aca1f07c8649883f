/*
 * Pins down the UTF-8 and UTF-16 conversions in both directions: valid text, malformed bytes, lone
 * surrogates, and a round trip through every scalar value except NUL, which has its own checks.
 * The malformed cases fix the exact number of replacement characters, not just that one appears.
 */
#include "encoding/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace jwkeys {
namespace {

TEST(FromUtf8, DecodesValidText) {
  EXPECT_EQ(FromUtf8(""), u"");
  EXPECT_EQ(FromUtf8("abc"), u"abc");
  // The explicit length keeps the NUL inside; built from the bare literal, the string would end at
  // "a".
  EXPECT_EQ(FromUtf8(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_EQ(FromUtf8("\xC3\xA9\xE6\x9D\xB1\xE4\xBA\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"),
            u"\u00E9\u6771\u4EAC\U0001F600\U0010FFFF");
}

TEST(FromUtf8, EachMaximalBadSubpartBecomesOneReplacement) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  // E6 9D could still begin a character, so both bytes share one replacement. 80 can never follow
  // E0, so E0 80 80 gives three. The byte that breaks a sequence is read afresh, which is why C3
  // A9 survives after F0 9F 98.
  const Case cases[] = {
      {"\x80", u"\uFFFD"},            // lone continuation
      {"\xBF\x80", u"\uFFFD\uFFFD"},  // two of them
      {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong lead: never valid
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\xE6\x9D", u"\uFFFD"},    // truncated at the end: one
      {"\xE6\x9Dx", u"\uFFFDx"},  // truncated before ASCII
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xF0\x9F\x98\xC3\xA9", u"\uFFFD\u00E9"},
      {"a\xC3", u"a\uFFFD"},
      {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},
      {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41",
       u"\uFFFD\uFFFD\uFFFD\uFFFDA"},  // Unicode's table 3-8
  };
  for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
}

TEST(ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(ToUtf8(u"a\u00E9\u6771\U0001F600"), "a\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
  // A low surrogate before a high one is no pair, so each is replaced alone, and the x after them
  // is kept.
  EXPECT_EQ(ToUtf8(std::u16string{0xDC00, 0xD800, u'x'}), "\xEF\xBF\xBD\xEF\xBF\xBDx");
  EXPECT_EQ(ToUtf8(std::u16string(u"\0", 1)), std::string("\0", 1));
}

TEST(FromUtf8, RoundTripsEveryScalarValue) {
  std::u16string all;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c < 0x10000) {
      all.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      all.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      all.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

}  // namespace
}  // namespace jwkeys
