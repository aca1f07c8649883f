#include "testcase/choice_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "encoding/utf.h"

namespace jwkeys {
namespace {

// One grammar for the numbers of case files and of jwc's options: a sign,
// a decimal number, commas between, blanks around; nothing strtod would also
// let through (hexadecimal, inf, a blank inside a number).
TEST(NumbersTest, OneGrammarForCaseFilesAndOptions) {
  const std::pair<std::u16string_view, std::vector<double>> good[] = {
      {u"1.5,-2", {1.5, -2}}, {u"+3", {3}}, {u"2e3", {2000}},          {u".5,-0.25", {0.5, -0.25}},
      {u"1E-2", {0.01}},      {u"-0", {0}}, {u" 10 ,\t20 ", {10, 20}}, {u"\t7", {7}},
  };
  for (const auto& [text, values] : good) {
    const auto parsed = ParseNumbers(text, values.size());
    ASSERT_TRUE(parsed.has_value()) << ToUtf8(text);
    EXPECT_EQ(*parsed, values);
  }
  const std::pair<std::u16string_view, std::size_t> bad[] = {
      {u"", 1},     {u"1,", 2},  {u",1", 2},  {u"1,,2", 3},    {u" ", 1},   {u"1 2", 1},
      {u"0x10", 1}, {u"inf", 1}, {u"nan", 1}, {u"1e999", 1},   {u"+-1", 1}, {u"-+1", 1},
      {u"++1", 1},  {u"１", 1},  {u"1;2", 2}, {u"1,2", 1},     {u"1", 2},   {u"1.5.2", 1},
      {u"e5", 1},   {u"+", 1},   {u"- 1", 1}, {u"1\u3000", 1},
  };
  for (const auto& [text, count] : bad) {
    EXPECT_FALSE(ParseNumbers(text, count).has_value()) << ToUtf8(text);
  }
  EXPECT_EQ(ParseWhole(u"+7", 1, 10), 7);
  EXPECT_EQ(ParseWhole(u"1e2", 0, 1000), 100);
  EXPECT_EQ(ParseWhole(u" 0 ", 0, 0), 0);
  for (std::u16string_view text : {u"3.5", u"0", u"11", u"x", u""}) {
    EXPECT_FALSE(ParseWhole(text, 1, 10).has_value()) << ToUtf8(text);
  }
}

}  // namespace
}  // namespace jwkeys
