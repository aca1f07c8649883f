/*
 * Checks how StrToFloatZero reads numbers, with 0 as the answer for any text it rejects, and that
 * PointDistance gives the Euclidean length. The table runs each text through both overloads,
 * UTF-16 and bytes, which must agree to the last bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

// Comparing bits tells -0.0 from 0.0, which == does not: "-1e999" must read as plain 0, without
// the sign.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(StrToFloatZero, AcceptsAndRejectsByTheGrammar) {
  struct Case {
    const char16_t* text;
    double value;
  };
  // Leading spaces are skipped, but a tab or a trailing space makes the text no number.
  // "+0.30000000000000004" has 18 digits, too many for the exact division, and its "+" must be
  // dropped because from_chars does not take one.
  const Case cases[] = {
      {u"1.5", 1.5},
      {u"1,5", 0},
      {u"-.5", -0.5},
      {u"1e3", 1000},
      {u"1E+03", 1000},
      {u"1e-2", 0.01},
      {u"1e", 0},
      {u"1e+", 0},
      {u".", 0},
      {u"5.", 5},
      {u".5", 0.5},
      {u"E5", 0},
      {u".e5", 0},
      {u"+.", 0},
      {u"-", 0},
      {u"+", 0},
      {u" 2", 2},
      {u"2 ", 0},
      {u"\t2", 0},
      {u"0x10", 0},
      {u"1e999", 0},
      {u"-1e999", 0},
      {u"INF", 0},
      {u"nan", 0},
      {u"1.2.3", 0},
      {u"1e2e3", 0},
      {u"+-1", 0},
      {u"1_000", 0},
      {u"", 0},
      {u"0.1", 0.1},
      {u"+0.30000000000000004", 0.30000000000000004},
      {u"123456789012345678901234567890", 1.2345678901234568e29},
      {u"4.9406564584124654e-324", 4.9406564584124654e-324},  // smallest subnormal
      {u"2.2250738585072014e-308", 2.2250738585072014e-308},  // smallest normal
      {u"1.7976931348623157e308", 1.7976931348623157e308},
      {u"1.7976931348623159e308", 0},  // rounds to infinity: beyond the range
      {u"00000000000000000000000000000000000000001.25", 1.25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(StrToFloatZero(c.text)), Bits(c.value)) << ToUtf8(c.text);
    // The same text held as bytes.
    EXPECT_EQ(Bits(StrToFloatZero(std::string_view(ToUtf8(c.text)))), Bits(c.value))
        << ToUtf8(c.text);
  }
}

TEST(StrToFloatZero, TinyValuesBecomeZeroOrTheNearestSubnormal) {
  EXPECT_EQ(StrToFloatZero(u"1e-400"), 0.0);
  EXPECT_EQ(StrToFloatZero(u"2e-324"), 0.0);                      // below half the least
  EXPECT_EQ(StrToFloatZero(u"3e-324"), 4.9406564584124654e-324);  // above half of it
  EXPECT_EQ(StrToFloatZero(u"1e-310"), 1e-310);
  // This comparison would accept -0.0 as well, since == treats the two zeros as equal.
  EXPECT_EQ(StrToFloatZero(u"-1e-99999999999999999999"), 0.0);
  EXPECT_EQ(StrToFloatZero(u"1e99999999999999999999"), 0.0);
  // The value is 0 however large the exponent, so an out-of-range answer from from_chars gives the
  // same result.
  EXPECT_EQ(StrToFloatZero(u"0e99999999999999999999"), 0.0);
}

TEST(StrToFloatZero, LongTextsAreReadWhole) {
  std::u16string digits(1'000'000, u'1');
  EXPECT_EQ(StrToFloatZero(digits), 0.0);  // 1.1e999999: beyond the range
  std::u16string small = u"0." + std::u16string(5000, u'0') + u"1";
  EXPECT_EQ(StrToFloatZero(small), 0.0);
  // The spaces are skipped before the number is measured, so their count does not matter.
  std::u16string padded = std::u16string(100000, u' ') + u"2.5";
  EXPECT_EQ(StrToFloatZero(padded), 2.5);
  // At 702 characters the text exceeds the 128-character stack buffer of ReadOtherNumber and needs
  // the heap copy. So many threes lie close enough to 1/3 to round to the same double.
  std::u16string long_fraction = u"0." + std::u16string(700, u'3');
  EXPECT_EQ(Bits(StrToFloatZero(long_fraction)), Bits(1.0 / 3.0));
}

TEST(PointDistance, IsTheEuclideanDistance) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0);
  // The differences are 3 and 4, so the root of 25 is exact and EXPECT_EQ needs no tolerance.
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5.0);
}

}  // namespace
}  // namespace jwkeys
