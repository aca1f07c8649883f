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

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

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

}  // namespace
}  // namespace jwkeys
