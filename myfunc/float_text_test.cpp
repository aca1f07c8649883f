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
