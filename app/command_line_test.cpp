#include "app/command_line.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

TEST(SplitCommandLineTest, Items) {
  using Items = std::vector<std::u16string>;
  const struct {
    std::u16string line;
    Items items;
  } cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"prog", {u"prog"}},
      {u"\"C:\\Program Files\\jwkeys.exe\" abc", {u"C:\\Program Files\\jwkeys.exe", u"abc"}},
      {u"prog  a\tb\r\nc\x01"
       u"d",
       {u"prog", u"a", u"b", u"c", u"d"}},
      {u"prog \"{X東京 駅}{ENTER}\" 0.5 1", {u"prog", u"{X東京 駅}{ENTER}", u"0.5", u"1"}},
      // Touching stretches join; an empty pair inside an item joins nothing.
      {u"prog a\"b c\"d e\"\"f", {u"prog", u"ab cd", u"ef"}},
      // No escape character: a backslash stays, the quote still closes.
      {u"prog \"a\\\" b", {u"prog", u"a\\", u"b"}},
      // An empty pair where an item would begin is skipped.
      {u"prog \"\" abc 0.1", {u"prog", u"abc", u"0.1"}},
      {u"prog \"\"\"\" \"\"abc", {u"prog", u"abc"}},
      // An open quote runs to the end of the line.
      {u"prog \"a b", {u"prog", u"a b"}},
      {u"prog a \"", {u"prog", u"a"}},
      {u"prog \"\"\"", {u"prog"}},
      {std::u16string(u"prog a\0b", 8), {u"prog", u"a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.items) << ToUtf8(c.line);
  }
}

}  // namespace
}  // namespace jwkeys
