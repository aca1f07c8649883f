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

TEST(StrToIntZero, AcceptsAndRejectsByTheGrammar) {
  struct Case {
    const char16_t* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {u" 12", 12},
      {u"   -12", -12},
      {u"12 ", 0},
      {u"\t12", 0},
      {u"+7", 7},
      {u"-0", 0},
      {u"007", 7},
      {u"2147483647", 2147483647},
      {u"2147483648", 0},
      {u"-2147483648", INT32_MIN},
      {u"-2147483649", 0},
      {u"99999999999999999999999", 0},
      {u"00000000000000000000042", 42},
      {u"$ff", 255},
      {u"$FFFFFFFF", -1},
      {u"$80000000", INT32_MIN},
      {u"-$80000000", INT32_MIN},
      {u"$100000000", 0},
      {u"$0000000000FF", 255},
      {u"x10", 16},
      {u"X10", 16},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"-$10", -16},
      {u"+$10", 16},
      {u" -x10", -16},
      {u"$", 0},
      {u"0x", 0},
      {u"$g", 0},
      {u"$-1", 0},
      {u"1.5", 0},
      {u"", 0},
      {u" ", 0},
      {u"-", 0},
      {u"+-1", 0},
      {u"--1", 0},
      {u"0", 0},
      {u"1e3", 0},
      {u"\uFF11", 0},  // full-width digit one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntZero(c.text), c.value) << ToUtf8(c.text);
  }
  EXPECT_EQ(StrToIntZero(std::u16string(u"1\0"
                                        u"2",
                                        3)),
            0);
}

TEST(IntToText, WritesPlainDecimal) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(-5), u"-5");
  EXPECT_EQ(IntToText(1234567), u"1234567");
  EXPECT_EQ(IntToText(INT32_MIN), u"-2147483648");
  EXPECT_EQ(IntToText(INT32_MAX), u"2147483647");
}

TEST(IntToHexText, WritesUpperCaseDigitsAndNegativesAsTwosComplement) {
  EXPECT_EQ(IntToHexText(0), u"0");
  EXPECT_EQ(IntToHexText(9), u"9");
  EXPECT_EQ(IntToHexText(15), u"F");
  EXPECT_EQ(IntToHexText(0x1A2B), u"1A2B");
  EXPECT_EQ(IntToHexText(-1), u"FFFFFFFF");
  EXPECT_EQ(IntToHexText(INT32_MIN), u"80000000");
}

TEST(MakeRGB, PacksWithoutClamping) {
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
  EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
  EXPECT_EQ(MakeRGB(0, 0, 32768), INT32_MIN);  // wraps
}

}  // namespace
}  // namespace jwkeys
