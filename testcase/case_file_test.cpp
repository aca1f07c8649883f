/*
 * Checks ReadCaseFile and WriteCaseFile against each other, against fixed bytes and against the
 * examples printed in the guides. Texts go in as raw bytes, so encoding, line ends and quoting are
 * tested along with the keys, and the outcome is a CaseRead that holds either a TestCase or a list
 * of problems. The tests share one Platform, which the reader and writer are handed with each
 * call. Checks that depend on Shift_JIS run only where AnsiIsShiftJis() holds.
 */
#include "testcase/case_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "jwwgaibu/exchange_test_util.h"
#include "encoding/utf.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// Built on the first call and kept until the program ends, so the reference stays valid in every
// test.
Platform& System() {
  static std::unique_ptr<Platform> p = MakeSystemPlatform();
  return *p;
}

// The first fenced block below the heading that names heading, in a page of
// the guides.
std::string GuideExample(const char* guide, const std::string& heading) {
  // The guides' pages sit under the tree's root, two folders above tests/data.
  std::ifstream in(std::string(JWKEYS_TESTDATA_DIR) + "/../../" + guide, std::ios::binary);
  // A page that cannot be opened gives an empty text here, and the searches below then find
  // nothing.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // "# " also matches the end of "## ", so the heading may stand at any level.
  const std::size_t at = text.find("# " + heading);
  // Only a fence with nothing after its backticks but LF matches. A language tag or a CR LF line
  // end on the page would make the search pass over it.
  const std::size_t open = text.find("```\n", at);
  const std::size_t close = text.find("```\n", open + 4);
  // Checking this late is fine: a search from npos finds nothing, and substr is reached only when
  // all three positions exist.
  if (at == std::string::npos || open == std::string::npos || close == std::string::npos) return "";
  // The 4 is the length of the fence and its LF. The mark is put in front because the reader
  // refuses UTF-8 text that has none, as the last row of the problems test shows.
  return "\xEF\xBB\xBF" + text.substr(open + 4, close - open - 4);  // the guides are UTF-8
}

// Ties the guides to the reader: both language versions must hold the same example, and an edit
// that changes its meaning in either one fails here.
TEST(CaseFileTest, TheGuidesExamplesReadAsTheySay) {
  for (const auto& [guide, heading] : {std::pair{"docs/jwc.md", "jwc test — the case file"},
                                       std::pair{"docs/jwc.ja.md", "jwc test のケースファイル"}}) {
    const std::string bytes = GuideExample(guide, heading);
    ASSERT_FALSE(bytes.empty()) << guide;
    const CaseRead r = ReadCaseFile(bytes, System());
    // The message indexes problems[0], which is evaluated only when the assertion fails.
    ASSERT_TRUE(r.ok()) << guide << ": line " << r.problems[0].line << ": " << r.problems[0].en;
    const TestCase& t = r.test;
    EXPECT_EQ(t.bat, u"../frame.bat") << guide;
    EXPECT_EQ(t.options, std::vector<std::u16string>{u"5"}) << guide;
    EXPECT_TRUE(t.before.written_in) << guide;
    EXPECT_EQ(t.before.lines, (std::vector<std::u16string>{u"hq", u"lc1", u"0 0 100 0"})) << guide;
    ASSERT_TRUE(t.after) << guide;
    EXPECT_EQ(t.after->lines.size(), 5u) << guide;
    EXPECT_EQ(t.after->lines[1], u"-5 -5 105 -5") << guide;
    EXPECT_EQ(t.outcome, CaseOutcome::kDone) << guide;
    EXPECT_EQ(t.notices, std::vector<std::u16string>{u"frame_transform: frame drawn"}) << guide;
    EXPECT_EQ(t.chain, std::vector<std::u16string>{}) << guide;  // "none": checked, empty
    EXPECT_FALSE(t.keys) << guide;                               // not given: not checked
    EXPECT_EQ(t.comments.size(), 1u) << guide;
  }
}

// Every key, in Shift_JIS with CR LF, values as the documented format says.
TEST(CaseFileTest, EveryKeyInShiftJis) {
  // The bytes below are code page 932 and are decoded through the machine's ANSI code page, so
  // elsewhere they would give other characters.
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "the ANSI code page is not 932";
  // Point, option and notice may be repeated, and each line adds an entry in file order. Blanks
  // around an unquoted value are dropped, while those inside it or inside quotes are kept.
  const std::string bytes =
      "# \x98\x67\x82\xF0\x95\x60\x82\xAD\r\n"  // "# 枠を描く"
      "bat: sub\\menu.bat\r\n"
      "before: plan.txt\r\n"
      "menu: 2\r\n"
      "point: 10, -20.5\r\n"
      "point: 1e3,0\r\n"
      "option:   \"  5 \"  \r\n"
      "option:\r\n"
      "area: 0,0,200,100\r\n"
      "name: C:\\jww\\\x90\x7D\x96\xCA.jww\r\n"  // 図面
      "tolerance: 0.01\r\n"
      "timeout: 30\r\n"
      "\r\n"
      "# not kept: below the first key\r\n"
      "error: \"say \"\"no\"\"\"\r\n"
      "notice: \"none\"\r\n"
      "notice:  two  words \r\n"
      "keys: none\r\n";
  const CaseRead r = ReadCaseFile(bytes, System());
  ASSERT_TRUE(r.ok()) << r.problems[0].line << ": " << r.problems[0].en;
  const TestCase& t = r.test;
  EXPECT_EQ(t.encoding, CaseEncoding::kShiftJis);
  EXPECT_EQ(t.comments, std::vector<std::u16string>{u" 枠を描く"});
  EXPECT_EQ(t.bat, u"sub\\menu.bat");
  // A value on the key's own line is a file name, so written_in is false and there are no lines.
  EXPECT_EQ(t.before, (CaseDrawing{u"plan.txt", {}, false}));
  EXPECT_EQ(t.menus, std::vector<int>{2});
  EXPECT_EQ(t.points, (std::vector<CasePoint>{{10, -20.5}, {1000, 0}}));
  // An "option:" with nothing after it still counts as an entry, the empty text.
  EXPECT_EQ(t.options, (std::vector<std::u16string>{u"  5 ", u""}));
  EXPECT_EQ(t.area, (CaseArea{0, 0, 200, 100}));
  EXPECT_EQ(t.name, u"C:\\jww\\図面.jww");
  EXPECT_EQ(t.tolerance, 0.01);
  EXPECT_EQ(t.timeout, 30);
  // The file has no "outcome:" line; "error:" alone sets the outcome.
  EXPECT_EQ(t.outcome, CaseOutcome::kError);
  EXPECT_EQ(t.error, u"say \"no\"");
  EXPECT_FALSE(t.after);
  // In quotes "none" is a notice with that text; without them, as for keys, it means an empty
  // list.
  EXPECT_EQ(t.notices, (std::vector<std::u16string>{u"none", u"two  words"}));
  // An optional without a value does not equal an empty vector, so this also shows that the key
  // was seen.
  EXPECT_EQ(t.keys, std::vector<std::u16string>{});
  EXPECT_FALSE(t.chain);
}

TEST(CaseFileTest, WrittenAsTheFormatSaysAndReadBackEqual) {
  TestCase t;
  t.comments = {u" recorded"};
  t.bat = u"frame.bat";
  // The empty middle line must come out as a bare "|", with no blank after it.
  t.before = {u"", {u"hq", u"", u"0 0 1 0"}, true};
  t.points = {{0.1, -3}};
  t.options = {u""};
  t.area = CaseArea{0, 0, 1.5, 2};
  t.after = CaseDrawing{u"after.txt", {}, false};
  t.notices = std::vector<std::u16string>{u"none", u" padded"};
  t.keys = std::vector<std::u16string>{};
  const std::string bytes = WriteCaseFile(t, System());
  // Compared byte for byte, which fixes the order of the keys, the CR LF ends and the quoting.
  // Fields that are not set leave no line.
  EXPECT_EQ(bytes,
            "# recorded\r\nbat: frame.bat\r\nbefore:\r\n| hq\r\n|\r\n| 0 0 1 0\r\n"
            "point: 0.1,-3\r\noption: \"\"\r\narea: 0,0,1.5,2\r\nafter: after.txt\r\n"
            "notice: \"none\"\r\nnotice: \" padded\"\r\nkeys: none\r\n");
  const CaseRead back = ReadCaseFile(bytes, System());
  ASSERT_TRUE(back.ok()) << back.problems[0].en;
  EXPECT_EQ(back.test, t);

  // Numbers come back exactly; a text Shift_JIS cannot hold is written in
  // UTF-8 with its mark, and the error stands for its outcome.
  t.points = {{0.1 + 0.2, 1e-300}};
  t.tolerance = 1.0 / 3;
  // "after:" is accepted only with the outcome done, so it has to go before the outcome becomes an
  // error.
  t.after.reset();
  t.outcome = CaseOutcome::kError;
  t.error = u"café \"x\"";
  // Starts at the other value, so the check below shows that the writer set it.
  CaseEncoding used = CaseEncoding::kShiftJis;
  const std::string utf8 = WriteCaseFile(t, System(), &used);
  EXPECT_EQ(used, CaseEncoding::kUtf8Bom);
  EXPECT_TRUE(utf8.starts_with("\xEF\xBB\xBF# recorded\r\n"));
  const CaseRead again = ReadCaseFile(utf8, System());
  ASSERT_TRUE(again.ok()) << again.problems[0].en;
  // The writer reports its choice through used and leaves t alone, whereas the reader records the
  // encoding it found; t has to follow before the two are compared.
  t.encoding = CaseEncoding::kUtf8Bom;
  EXPECT_EQ(again.test, t);

  // Half-width ﾃｩ is C3 A9 in Shift_JIS, which is also UTF-8's é: such a
  // file would be read as UTF-8 without its mark, so it gets the mark.
  if (AnsiIsShiftJis()) {
    // Set back because the writer tries Shift_JIS only when the case asks for it.
    t.encoding = CaseEncoding::kShiftJis;
    t.error = u"ﾃｩ";
    WriteCaseFile(t, System(), &used);
    EXPECT_EQ(used, CaseEncoding::kUtf8Bom);
  }
}

TEST(CaseFileTest, ProblemsAreNamedWithTheirLines) {
  const std::string head = "bat: a.bat\nbefore: b.txt\n";
  // One faulty text, the line its problem must name (0 when it concerns the file as a whole) and a
  // part of the English message.
  struct Row {
    std::string text;
    int line;
    const char* says;
  };
  const Row rows[] = {
      {head + "colour: 1\n", 3, "unknown key \"colour\""},
      {head + "just words\n", 3, "not \"key: value\""},
      {head + "bat: c.bat\n", 3, "\"bat\" is given twice"},
      {head + "menu: 0\n", 3, "menu takes an item number from 1"},
      {head + "point: 1;2\n", 3, "point takes X,Y"},
      {head + "point: 1,inf\n", 3, "point takes X,Y"},
      {head + "area: 1,2,3\n", 3, "area takes X1,Y1,X2,Y2"},
      {head + "tolerance: -1\n", 3, "tolerance takes a number from 0"},
      {head + "timeout: 0\n", 3, "timeout takes a number above 0"},
      {head + "outcome: crashed\n", 3, "outcome is done, not-run or error"},
      {head + "error: \"open\n", 3, "a quoted value ends with its closing quote"},
      {head + "notice: a\nnotice: none\n", 4, "\"notice: none\" stands alone"},
      {head + "\n| 0 0 1 0\n", 4, "a \"|\" line belongs below"},
      {"before: b.txt\n", 0, "no \"bat:\" line"},
      {"bat: a.bat\n", 0, "no \"before:\" line"},
      {"bat: a.bat\nbefore:\n", 0, "needs \"|\" lines"},
      {head + "outcome: not-run\nafter: c.txt\n", 0, "\"after:\" goes with \"outcome: done\""},
      {head + "outcome: done\nerror: x\n", 0, "\"error:\" goes with \"outcome: error\""},
      {"\xFF\xFE"
       "b\0a\0",
       0, "the file is UTF-16"},
      {head + "name: \xE5\x9B\xB3\n", 0, "UTF-8 without a byte-order mark"},
  };
  for (const Row& r : rows) {
    const CaseRead read = ReadCaseFile(r.text, System());
    // Exactly one: a single fault must not bring further problems with it. It also guards the
    // indexing below.
    ASSERT_EQ(read.problems.size(), 1u) << r.says;
    EXPECT_EQ(read.problems[0].line, r.line) << r.says;
    EXPECT_NE(read.problems[0].en.find(r.says), std::string::npos) << read.problems[0].en;
    // Asks only that a Japanese message exists, not what it says.
    EXPECT_FALSE(read.problems[0].ja.empty()) << r.says;
  }
}

}  // namespace
}  // namespace jwkeys
