// FloatToText and StrToFloatZero against an independent reference over many
// doubles: random bit patterns over the whole range and "nice" decimals.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

constexpr int kCases = 100'000;

// The general form built by another route: the C library's correctly
// rounded %.17e for the 18 digits, integer arithmetic for the 15-digit rule,
// and string surgery for the layouts.
std::string ReferenceText(double x) {
  if (std::isnan(x)) return std::signbit(x) ? "-NAN" : "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(x));
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 17);
  int e = std::atoi(buf + 20) + 1;
  std::uint64_t first15 = std::stoull(digits.substr(0, 15));
  if (digits[15] >= '5') ++first15;
  if (first15 == 1'000'000'000'000'000ULL) {
    first15 /= 10;
    ++e;
  }
  std::string kept = std::to_string(first15);
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  // Built by appending only: GCC 12 at -O3 warns falsely (-Wrestrict) on
  // "literal" + string.
  std::string out = x < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    out += kept[0];
    if (kept.size() > 1) out.append(".").append(kept, 1);
    out.append("E").append(std::to_string(e - 1));
  } else if (e <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-e), '0').append(kept);
  } else {
    std::string whole = kept;
    if (whole.size() < static_cast<std::size_t>(e)) whole.resize(static_cast<std::size_t>(e), '0');
    out.append(whole, 0, static_cast<std::size_t>(e));
    if (whole.size() > static_cast<std::size_t>(e)) {
      out.append(".").append(whole, static_cast<std::size_t>(e));
    }
  }
  return out;
}

std::vector<double> Samples() {
  std::mt19937_64 rng(20240611);
  std::vector<double> xs;
  xs.reserve(kCases);
  for (int i = 0; i < kCases / 2; ++i) xs.push_back(std::bit_cast<double>(rng()));
  // Decimals of 1 to 17 digits at scales around the layout limits, where the
  // 16th digit and the carries matter most.
  std::uniform_int_distribution<int> ndigits(1, 17);
  std::uniform_int_distribution<int> scale(-22, 20);
  while (static_cast<int>(xs.size()) < kCases) {
    int n = ndigits(rng);
    std::string text;
    for (int k = 0; k < n; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
    if (rng() % 4 == 0) text.replace(0, text.size() > 1 ? 2 : 1, "99");
    text.append("e").append(std::to_string(scale(rng)));
    double x = std::strtod(text.c_str(), nullptr);
    xs.push_back(rng() % 2 ? -x : x);
  }
  return xs;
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

TEST(FloatToText, MatchesAnIndependentReference) {
  int failures = 0;
  for (double x : Samples()) {
    std::string got = ToUtf8(FloatToText(x, u'.'));
    std::string want = ReferenceText(x);
    if (got != want && ++failures <= 10) {
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(x) << ": got " << got
                    << ", want " << want;
    }
  }
  EXPECT_EQ(failures, 0);
}

// A long sweep for changes to the digit generation, off by default:
// JWKEYS_FLOAT_SWEEP=N compares N doubles more, in equal parts random bit
// patterns, decimals of 1 to 17 digits and coordinates of up to 10 digits.
TEST(FloatToText, LongSweepMatchesTheReference) {
  const char* env = std::getenv("JWKEYS_FLOAT_SWEEP");
  if (env == nullptr) GTEST_SKIP() << "set JWKEYS_FLOAT_SWEEP=N to run";
  const long long n = std::atoll(env);
  std::mt19937_64 rng(n);
  std::uniform_int_distribution<int> ndigits(1, 17);
  std::uniform_int_distribution<int> scale(-25, 25);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  long long failures = 0;
  for (long long i = 0; i < n; ++i) {
    double x = 0;
    char text[64];
    switch (i % 3) {
      case 0:
        x = std::bit_cast<double>(rng());
        break;
      case 1: {
        const int d = ndigits(rng);
        std::snprintf(text, sizeof text, "%llde%d",
                      static_cast<long long>(rng() % 100'000'000'000'000'000ULL) %
                          static_cast<long long>(std::pow(10.0, d)),
                      scale(rng));
        x = std::strtod(text, nullptr);
        break;
      }
      default:
        std::snprintf(text, sizeof text, "%.*g", 1 + static_cast<int>(rng() % 10), coordinate(rng));
        x = std::strtod(text, nullptr);
    }
    const std::string got = ToUtf8(FloatToText(x, u'.'));
    if (got != ReferenceText(x) && ++failures <= 10) {
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(x) << ": got " << got
                    << ", want " << ReferenceText(x);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(StrToFloatZero, ReadsShortestAndLongFormsBackExactly) {
  int failures = 0;
  for (double x : Samples()) {
    if (!std::isfinite(x)) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    std::u16string text = FromUtf8(buf);
    if (std::bit_cast<std::uint64_t>(StrToFloatZero(text)) != std::bit_cast<std::uint64_t>(x) &&
        ++failures <= 10) {
      ADD_FAILURE() << "text " << buf;
    }
  }
  EXPECT_EQ(failures, 0);
}

// The written forms (at most 15 digits, mostly without exponent) take the
// short way through StrToFloatZero; the C library reads them independently.
TEST(StrToFloatZero, ReadsWrittenFormsAsTheCLibraryDoes) {
  int failures = 0;
  for (double x : Samples()) {
    if (!std::isfinite(x)) continue;
    const std::string text = ToUtf8(FloatToText(x, u'.'));
    const double want = std::strtod(text.c_str(), nullptr);
    if (std::bit_cast<std::uint64_t>(StrToFloatZero(FromUtf8(text))) !=
            std::bit_cast<std::uint64_t>(want) &&
        ++failures <= 10) {
      ADD_FAILURE() << "text " << text;
    }
  }
  EXPECT_EQ(failures, 0);
}

// The symbol comes from the system: a German user's is a comma, which the
// file's own reader does not take.
TEST(FloatTextTest, GermanDecimalSymbolLoadedFromTheSystem) {
  const char* locale = std::getenv("JWKEYS_TEST_LOCALE");
  if (locale == nullptr || std::string(locale) != "de_DE") {
    GTEST_SKIP() << "needs a German user locale";
  }
  const char16_t saved = CurrentDecimalSymbol();
  LoadDecimalSymbol(*MakeSystemPlatform());
  EXPECT_EQ(FloatToText(2.5), u"2,5");
  EXPECT_EQ(StrToFloatZero(FloatToText(2.5)), 0.0);
  SetDecimalSymbol(saved);
}

}  // namespace
}  // namespace jwkeys
