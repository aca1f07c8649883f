#include "tools/jwc/output.h"

#include <gtest/gtest.h>

namespace jwkeys {
namespace {

// A control character cannot split a tab-separated record: each one below
// U+0020 is written as an escape, everything else as UTF-8.
TEST(JwcOutputTest, EscapeControls) {
  struct Case {
    std::u16string text;
    const char* shown;
  };
  const Case cases[] = {
      {u"", ""},
      {u"a b~\u007F", "a b~\x7F"},
      {u"1\t2\r\n", "1\\u00092\\u000D\\u000A"},
      {std::u16string(u"\0\u001F", 2), "\\u0000\\u001F"},
      {u"東京\U0001F600", "東京\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.text), c.shown);
}

// Each language puts the values where its sentence needs them; a value is
// not read for numbers again, and a number without a value stays.
TEST(JwcOutputTest, FillPutsEachValueInItsPlace) {
  EXPECT_EQ(Fill("cannot read {1}: {2}", {"\"a\"", "no such file"}),
            "cannot read \"a\": no such file");
  EXPECT_EQ(Fill("{2} が {1} を", {"x", "y"}), "y が x を");
  EXPECT_EQ(Fill("{1}{1}", {"ab"}), "abab");
  EXPECT_EQ(Fill("{1} and {2}", {"{2}", "z"}), "{2} and z");
  EXPECT_EQ(Fill("{X} {0} {3} {1", {"v"}), "{X} {0} {3} {1");
  EXPECT_EQ(Fill("", {"v"}), "");
}

}  // namespace
}  // namespace jwkeys
