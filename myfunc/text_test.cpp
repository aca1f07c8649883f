/*
 * Checks the text helpers and platform wrappers at their borders: empty text, positions before the
 * start or past the end, and the limits of a 32-bit int. The text tests compare exact results, two
 * of them from tables of cases. The wrapper test runs on a recording fake, setting its files and
 * Escape answers and reading back its waits, and stacks a failing platform on it to see an error
 * pass through.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(TextHelpers, PositionsCountUnitsFromZero) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"a\U0001F600"), 3);  // a pair counts as two

  EXPECT_EQ(TextCharAt(u"ab", 1), u"b");
  // Out of range gives one NUL unit, not an empty text, so the result is one unit long at every
  // position.
  EXPECT_EQ(TextCharAt(u"ab", 2), std::u16string(1, u'\0'));
  EXPECT_EQ(TextCharAt(u"ab", -1), std::u16string(1, u'\0'));
  EXPECT_EQ(TextCharAt(u"ab", kMax), std::u16string(1, u'\0'));
  EXPECT_EQ(TextCharAt(u"", 0), std::u16string(1, u'\0'));

  // An empty search text is refused before the search; find alone would report it at 0.
  EXPECT_EQ(TextPos(u"", u"abc"), -1);
  EXPECT_EQ(TextPos(u"a", u""), -1);
  EXPECT_EQ(TextPos(u"jw_win", u"JW_WIN"), -1);
  EXPECT_EQ(TextPos(u"JW", u"xJW_WIN JW"), 1);
  EXPECT_EQ(TextPos(u"abcd", u"abc"), -1);

  EXPECT_EQ(TextFrom(u"abc", 3), u"");
  EXPECT_EQ(TextFrom(u"abc", 1), u"bc");
  EXPECT_EQ(TextFrom(u"abc", -5), u"abc");
  EXPECT_EQ(TextFrom(u"abc", kMin), u"abc");
  EXPECT_EQ(TextFrom(u"abc", kMax), u"");

  // A negative start becomes 0 and the count stays whole: -2 with 3 gives units 0 to 2, not unit 0
  // alone.
  EXPECT_EQ(TextMid(u"abcdef", -2, 3), u"abc");
  EXPECT_EQ(TextMid(u"abc", 1, 10), u"bc");
  EXPECT_EQ(TextMid(u"abc", 3, 1), u"");
  EXPECT_EQ(TextMid(u"abc", 0, 0), u"");
  EXPECT_EQ(TextMid(u"abc", 0, -1), u"");
  EXPECT_EQ(TextMid(u"abc", kMin, kMax), u"abc");
  EXPECT_EQ(TextMid(u"abc", 2, kMax), u"c");
  EXPECT_EQ(TextMid(u"abc", kMax, kMax), u"");
}

TEST(TextHelpers, TextNoSpaceDropsBlanksAndControls) {
  EXPECT_EQ(TextNoSpace(u" \u3000\t \u3000"), u"");
  // The NUL inside needs the explicit length of 6, and the literal is split because \x1F would
  // otherwise take the c as another hex digit.
  EXPECT_EQ(TextNoSpace(std::u16string(u"a\0b\x1F"
                                       u"c\x7F",
                                       6)),
            u"abc\x7F");
  EXPECT_EQ(TextNoSpace(u"\u00A0x y"), u"\u00A0xy");  // no-break space is kept
}

TEST(TextHelpers, IsHankakuAndSurrogateKind) {
  struct Case {
    std::u16string_view s;
    bool hankaku;
  };
  // Whole texts are compared: the first unit of ab already places it between the bounds, while ~a
  // is longer than the upper bound ~ and so falls outside.
  const Case cases[] = {
      {u" ", true},       {u"~", true},       {u"A", true},       {u"\uFF71", true},
      {u"\uFF61", true},  {u"\uFF9F", true},  {u"\u30A2", false}, {u"\t", false},
      {u"\x7F", false},   {u"\uFF60", false}, {u"\uFFA0", false}, {u"", false},
      {u"\uFF21", false}, {u"~a", false},     {u"ab", true},      {u"\uFF9F\u0001", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsHankaku(c.s), c.hankaku) << ToUtf8(c.s);

  EXPECT_EQ(SurrogateKind(u""), 0);
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xD800})), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDBFF})), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDC00})), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDFFF})), 2);
  EXPECT_EQ(SurrogateKind(u"\uE000"), 0);
}

TEST(TextHelpers, TextCutWidthTakesWhatFits) {
  struct Case {
    std::u16string_view s;
    std::int32_t start, width;
    std::u16string_view text;
    std::int32_t stop;
  };
  // With width 3 the wide characters add up to 2, then 4, so one is kept and stop is 1. A start
  // past the end, such as 7 in ABC, comes back unchanged as stop.
  const Case cases[] = {
      {u"ABC", 0, 2, u"AB", 2},
      {u"5\u3042}", 0, 2, u"5", 1},
      {u"\u3042\u3044\u3046", 0, 3, u"\u3042", 1},
      {u"\u3042\u3044\u3046", 0, 4, u"\u3042\u3044", 2},
      {u"ABC", 1, 100, u"BC", 3},
      {u"ABC", 3, 5, u"", 3},
      {u"ABC", 7, 5, u"", 7},
      {u"ABC", 0, 0, u"", 0},
      {u"ABC", 1, -4, u"", 1},
      {u"\u3042BC", 0, 1, u"", 0},
      {u"\uFF71\uFF72A", 0, 3, u"\uFF71\uFF72A", 3},
      {u"ABC", 0, kMax, u"ABC", 3},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a stop left unwritten would fail the check.
    std::int32_t stop = -99;
    EXPECT_EQ(TextCutWidth(c.s, c.start, c.width, &stop), c.text) << ToUtf8(c.s) << " " << c.start;
    EXPECT_EQ(stop, c.stop) << ToUtf8(c.s) << " " << c.start;
  }
}

TEST(TextHelpers, PlatformWrappers) {
  RecordingPlatform fake;
  fake.files[u"a.txt"] = "x";
  EXPECT_FALSE(FileExistsSafe(fake, u""));
  EXPECT_TRUE(FileExistsSafe(fake, u"a.txt"));
  EXPECT_FALSE(FileDeleteSafe(fake, u""));
  EXPECT_FALSE(FileDeleteSafe(fake, u"b.txt"));
  EXPECT_TRUE(FileDeleteSafe(fake, u"a.txt"));
  EXPECT_FALSE(FileExistsSafe(fake, u"a.txt"));

  fake.escape_script = {true, false};
  EXPECT_TRUE(EscapePressed(fake));
  EXPECT_FALSE(EscapePressed(fake));

  EXPECT_EQ(TextUpper(fake, u""), u"");
  EXPECT_EQ(TextUpper(fake, u"jw_win"), u"JW_WIN");
  FailingPlatform failing(fake);
  failing.FailUpperCase();
  EXPECT_THROW(TextUpper(failing, u"a"), PlatformError);

  WaitSeconds(fake, 0.2);
  EXPECT_EQ(fake.waits, std::vector<double>{0.2});
}

}  // namespace
}  // namespace jwkeys
