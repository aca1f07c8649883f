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

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(StrToFloatZero, AcceptsAndRejectsByTheGrammar) {
  struct Case {
    const char16_t* text;
    double value;
  };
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

// Numbers of every length around the sixteen characters looked at together,
// followed by what ends them, and by digits past the end that must not be
// read: the value is StrToFloatZero's for the number alone, and p stops
// right after it; a number of no digits or more than fifteen is refused.
TEST(ReadPlainDecimalPadded, ReadsThePlainFormAndStopsAfterIt) {
  std::mt19937 rng(7);
  const std::string kEnds[] = {"", " ", "\t", "x", "\"", "=", "-"};
  int read = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string number = rng() % 2 == 0 ? "-" : "";
    const std::size_t whole = rng() % 18, fraction = rng() % 18;
    for (std::size_t i = 0; i < whole; ++i) number += static_cast<char>('0' + rng() % 10);
    const bool dot = rng() % 3 != 0;
    if (dot) number += '.';
    for (std::size_t i = 0; dot && i < fraction; ++i) {
      number += static_cast<char>('0' + rng() % 10);
    }
    const std::string& ending = kEnds[rng() % std::size(kEnds)];
    const std::string text = number + ending;
    // Readable past the end: maybe a ".", a few digits, then blanks.
    const std::string buffer =
        text + (rng() % 2 == 0 ? "." : "") + std::string(rng() % 4, '7') + std::string(32, ' ');
    const char* p = buffer.data();
    double value = -1;
    const bool ok = ReadPlainDecimalPadded(p, buffer.data() + text.size(), &value);
    const std::size_t digits = whole + (dot ? fraction : 0);
    SCOPED_TRACE(text);
    if (digits == 0 || digits > 15) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(p, buffer.data());
      continue;
    }
    ++read;
    ASSERT_TRUE(ok);
    EXPECT_EQ(p, buffer.data() + number.size());
    EXPECT_EQ(Bits(value), Bits(StrToFloatZero(std::string_view(number))));
  }
  EXPECT_GT(read, 5000);

  // A second "." ends the number before it; so does the end of the text.
  const std::string twice = "1.25.5" + std::string(32, '9');
  const char* p = twice.data();
  double value = 0;
  ASSERT_TRUE(ReadPlainDecimalPadded(p, twice.data() + 6, &value));
  EXPECT_EQ(value, 1.25);
  EXPECT_EQ(p, twice.data() + 4);
  p = twice.data();
  ASSERT_TRUE(ReadPlainDecimalPadded(p, twice.data() + 1, &value));
  EXPECT_EQ(value, 1.0);
}

TEST(StrToFloatZero, TinyValuesBecomeZeroOrTheNearestSubnormal) {
  EXPECT_EQ(StrToFloatZero(u"1e-400"), 0.0);
  EXPECT_EQ(StrToFloatZero(u"2e-324"), 0.0);                      // below half the least
  EXPECT_EQ(StrToFloatZero(u"3e-324"), 4.9406564584124654e-324);  // above half of it
  EXPECT_EQ(StrToFloatZero(u"1e-310"), 1e-310);
  EXPECT_EQ(StrToFloatZero(u"-1e-99999999999999999999"), 0.0);
  EXPECT_EQ(StrToFloatZero(u"1e99999999999999999999"), 0.0);
  EXPECT_EQ(StrToFloatZero(u"0e99999999999999999999"), 0.0);
}

TEST(StrToFloatZero, LongTextsAreReadWhole) {
  std::u16string digits(1'000'000, u'1');
  EXPECT_EQ(StrToFloatZero(digits), 0.0);  // 1.1e999999: beyond the range
  std::u16string small = u"0." + std::u16string(5000, u'0') + u"1";
  EXPECT_EQ(StrToFloatZero(small), 0.0);
  std::u16string padded = std::u16string(100000, u' ') + u"2.5";
  EXPECT_EQ(StrToFloatZero(padded), 2.5);
  std::u16string long_fraction = u"0." + std::u16string(700, u'3');
  EXPECT_EQ(Bits(StrToFloatZero(long_fraction)), Bits(1.0 / 3.0));
}

TEST(FloatToText, GeneralFormWithFifteenDigits) {
  struct Case {
    double x;
    const char16_t* text;
  };
  const Case cases[] = {
      {1, u"1"},
      {-2.5, u"-2.5"},
      {0.1, u"0.1"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {100.0 / 3, u"33.3333333333333"},
      {std::sqrt(2.0), u"1.4142135623731"},
      {123456789012345.0, u"123456789012345"},
      {1234567890123456.0, u"1.23456789012346E15"},
      {1e15, u"1E15"},
      {999999999999999.9, u"1E15"},
      {999999999999999.0, u"999999999999999"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {1.5e-7, u"1.5E-7"},
      {1e100, u"1E100"},
      {-1e-100, u"-1E-100"},
      {0.0, u"0"},
      {-0.0, u"0"},
      {100, u"100"},
      {1e14, u"100000000000000"},
      {0.00012345, u"0.00012345"},
      {0.9999999999999999, u"1"},
      {0.09999999999999999, u"0.1"},
      {4.9406564584124654e-324, u"4.94065645841247E-324"},
      {1.7976931348623157e308, u"1.79769313486232E308"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      {-std::numeric_limits<double>::quiet_NaN(), u"-NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToText(c.x, u'.'), c.text) << c.x;
  }
}

TEST(FloatToText, RoundsByTheSixteenthDigitAlone) {
  // Exactly 6.578074250685784996...: 18 digits give ...78500, so d16 = 5
  // rounds up, where a direct 15-digit rounding would give ...578.
  EXPECT_EQ(FloatToText(6.578074250685785, u'.'), u"6.57807425068579");
  // d16 = 5 followed by zeros rounds up, not to even.
  EXPECT_EQ(FloatToText(100000000000000.5, u'.'), u"100000000000001");
  EXPECT_EQ(FloatToText(100000000000000.25, u'.'), u"100000000000000");
  // A carry out of the first digit raises the exponent.
  EXPECT_EQ(FloatToText(9999999999999999.0, u'.'), u"1E16");
  EXPECT_EQ(FloatToText(0.00099999999999999999, u'.'), u"0.001");
}

TEST(FloatToText, UsesTheDecimalSymbol) {
  EXPECT_EQ(FloatToText(2.5, u','), u"2,5");
  EXPECT_EQ(FloatToText(1.5e-7, u','), u"1,5E-7");
  EXPECT_EQ(FloatToText(0.25, u','), u"0,25");
  EXPECT_EQ(StrToFloatZero(FloatToText(2.5, u',')), 0.0);

  const char16_t saved = CurrentDecimalSymbol();
  SetDecimalSymbol(u',');
  EXPECT_EQ(FloatToText(-2.5), u"-2,5");
  SetDecimalSymbol(u'\0');  // an empty setting means "."
  EXPECT_EQ(CurrentDecimalSymbol(), u'.');
  SetDecimalSymbol(saved);
}

TEST(MakeRGB, PacksWithoutClamping) {
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
  EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
  EXPECT_EQ(MakeRGB(0, 0, 32768), INT32_MIN);  // wraps
}

TEST(PointDistance, IsTheEuclideanDistance) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5.0);
}

}  // namespace
}  // namespace jwkeys
