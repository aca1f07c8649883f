/*
 * Checks ReadBatFile and PlanFor on small BATs written out in the tests, with the system platform
 * doing the Shift_JIS decoding. The early tests cover where directives start and stop, how the
 * encoding is chosen, and what lands in the summary fields and findings. The later ones read a
 * menu BAT and a BAT with many kinds of directive, then compare the plans made from them. Expected
 * line numbers count from 1 in the literal BAT text, so adding a line to a BAT shifts them.
 */
#include "bat/bat_file.h"

#include <gtest/gtest.h>

#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// "枠を描く" in Shift_JIS.
constexpr char kFrameSjis[] = "\x98\x67\x82\xF0\x95\x60\x82\xAD";

// Returns the text after each "#" in file order, so one comparison shows both which lines were
// taken as directives and which were passed over.
std::vector<std::u16string> Texts(const BatFile& h) {
  std::vector<std::u16string> texts;
  for (const Directive& d : h.directives) texts.push_back(d.raw);
  return texts;
}

TEST(BatFileTest, TitleAndDirectivesUpToTheEnd) {
  auto system = MakeSystemPlatform();
  std::string bat = std::string("REM ") + kFrameSjis +
                    "\r\nREM #jww\r\nREM #cd\r\nREM #hf\r\nREM #h1\r\nREM #e\r\n@echo off\r\n"
                    "REM #zs\r\n";
  BatFile h = ReadBatFile(bat, *system);
  EXPECT_EQ(h.encoding, BatEncoding::kShiftJis);
  EXPECT_EQ(h.memo, u"枠を描く");
  // The line after #e is text, not a directive.
  EXPECT_EQ(Texts(h), (std::vector<std::u16string>{u"jww", u"cd", u"hf", u"h1", u"e"}));
  EXPECT_EQ(h.end_line, 6);
  EXPECT_TRUE(h.listed && h.jww && h.cd && h.hf);
  EXPECT_FALSE(h.zs);
  EXPECT_EQ(h.selection, 1);
  // The lines after "#e" are still kept, and the final line break adds no ninth line.
  EXPECT_EQ(h.lines.size(), 8u);
  EXPECT_TRUE(h.bad_directives.empty());
}

TEST(BatFileTest, AHashPastTheTenthByteIsText) {
  auto system = MakeSystemPlatform();
  // "#" at byte index 8 (the ninth byte) and at index 9 (the tenth).
  BatFile h = ReadBatFile("REM t\nREM     #cd\nREM      #hf\nREM #e\n", *system);
  // "REM" and five blanks put the "#" of "#cd" at index 8, the last one allowed; a sixth blank
  // pushes "#hf" to index 9.
  EXPECT_EQ(Texts(h), (std::vector<std::u16string>{u"cd", u"e"}));
  EXPECT_TRUE(h.cd);
  EXPECT_FALSE(h.hf);
  // Without #e every line is read for directives; without REM there is no title.
  h = ReadBatFile("@echo off\nREM #jw\r\nx\n#zs\n", *system);
  // This BAT mixes LF with CR LF, and its "#zs" has no REM before it; both are accepted.
  EXPECT_EQ(h.end_line, 0);
  EXPECT_EQ(h.memo, u"@echo off");
  EXPECT_TRUE(h.listed && h.zs);
  EXPECT_FALSE(h.jww);
}

TEST(BatFileTest, Encodings) {
  auto system = MakeSystemPlatform();
  struct Case {
    std::string bytes;
    BatEncoding encoding;
    int odd_line;
    std::u16string title;
  };
  const Case cases[] = {
      {std::string("REM ") + kFrameSjis + "\r\nREM #jw\r\n", BatEncoding::kShiftJis, 0,
       u"枠を描く"},
      {"\xEF\xBB\xBFREM 枠を描く\r\nREM #jw\r\n", BatEncoding::kUtf8Bom, 0, u"枠を描く"},
      {"REM #jw\r\nREM 枠を描く\r\n", BatEncoding::kUtf8WithoutBom, 2, u"#jw"},
      // A lead byte without its trail byte; 0xFD is no Shift_JIS byte.
      {"REM a\r\nREM \x98\r\n", BatEncoding::kNotShiftJis, 2, u"a"},
      {"REM a\r\nREM b\xFD\r\n", BatEncoding::kNotShiftJis, 2, u"a"},
      // After a mark the bytes must be UTF-8.
      {"\xEF\xBB\xBFREM a\r\nREM \x98\x67\r\n", BatEncoding::kNotShiftJis, 2, u"a"},
      {"", BatEncoding::kShiftJis, 0, u""},
  };
  for (const Case& c : cases) {
    BatFile h = ReadBatFile(c.bytes, *system);
    EXPECT_EQ(h.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(h.first_odd_line, c.odd_line) << c.bytes;
    EXPECT_EQ(h.memo, c.title) << c.bytes;
  }
}

TEST(BatFileTest, PointsOptionsAndOtherDirectives) {
  auto system = MakeSystemPlatform();
  std::string bat = std::string("REM t\r\nREM #jw\r\nREM #1\r\nREM #12") + "\x83\x4E\x83\x8A" +
                    "\r\nREM #c\x94\x7B\x97\xA6\r\nREM #hc\x94\xCD\x88\xCD\r\nREM #h/next.bat\r\n"
                    "REM #gn\r\nREM #zs\r\nREM #hr\r\nREM #h0\r\nREM #e\r\n";
  BatFile h = ReadBatFile(bat, *system);
  // "#12" is followed directly by Shift_JIS text with no blank between, and the number must still
  // be read as 12.
  EXPECT_EQ(h.points, (std::vector<int>{1, 12}));
  EXPECT_EQ(h.options, (std::vector<std::u16string>{u"倍率"}));
  // The prompt comes from "#hc"; the later "#h0" has no text and must leave it alone.
  EXPECT_EQ(h.prompt, u"範囲");
  EXPECT_EQ(h.chain, u"next.bat");
  EXPECT_TRUE(h.gn && h.zs && h.hr);
  // 0 is a real choice here, distinct from the -1 that means no #hN was given.
  EXPECT_EQ(h.selection, 0);
  EXPECT_TRUE(h.bad_directives.empty());
}

TEST(BatFileTest, DirectivesJwCadDoesNotKnowOrOutOfRange) {
  auto system = MakeSystemPlatform();
  // Each pair holds a BAT line and a piece of the English message expected for it. The first three
  // are numbers out of range; "::#x" shows that the "#" counts without a REM.
  const std::pair<std::string, std::string> cases[] = {
      {"REM #h9", "#h0 to #h4"},        {"REM #h10", "#h0 to #h4"},    {"REM #100", "#0 to #99"},
      {"REM ## note", "does not know"}, {"REM #hfx", "does not know"}, {"::#x", "does not know"},
  };
  for (const auto& [line, message] : cases) {
    BatFile h = ReadBatFile("REM t\r\n" + line + "\r\nREM #e\r\n", *system);
    // Stops the test if the count is wrong, because the checks below index the first finding.
    ASSERT_EQ(h.bad_directives.size(), 1u) << line;
    EXPECT_EQ(h.bad_directives[0].line, 2) << line;
    EXPECT_NE(h.bad_directives[0].en.find(message), std::string::npos) << h.bad_directives[0].en;
    EXPECT_FALSE(h.bad_directives[0].ja.empty());
    // A rejected directive must leave no trace in the summary: "#h9" sets no selection and "#100"
    // adds no point.
    EXPECT_EQ(h.selection, -1) << line;
    EXPECT_TRUE(h.points.empty()) << line;
    EXPECT_FALSE(h.cd) << line;
  }
}

TEST(BatFileTest, AKnownDirectiveWithANoteAfterItIsThatDirective) {
  auto system = MakeSystemPlatform();
  // The text is written as UTF-16 and encoded first, so the reader sees the Shift_JIS bytes a real
  // BAT would hold.
  BatFile h = ReadBatFile(system->EncodeAnsi(u"REM t\r\nREM #hf   ←必須\r\nREM #e\r\n"), *system);
  // The note costs only a warning; the directive itself still takes effect.
  EXPECT_TRUE(h.hf);
  ASSERT_EQ(h.bad_directives.size(), 1u);
  EXPECT_EQ(h.bad_directives[0].level, BatFinding::Level::kWarning);
  EXPECT_EQ(h.bad_directives[0].line, 2);
}

// A menu BAT as people write it: normal lines before the directives, a
// section per item each with its own #e, labels for "goto %1" after them.
TEST(BatFileTest, MenuSectionsAndWhatEachChoiceAsks) {
  auto system = MakeSystemPlatform();
  const std::u16string text =
      u"\r\n"
      u"@echo off\r\n"
      u"goto %1\r\n"
      u"REM #jww\r\n"
      u"rem #cd\r\n"
      u"@REM #hm【円と道路】 | 円を描く | 道路を選ぶ |\r\n"
      u"REM #:1\r\n"
      u"REM #1 出力始点を指定\r\n"
      u"REM #2-%d 終点を指定\r\n"
      u"REM #c 【開始半径】R0 (m)/_/R0:\r\n"
      u"REM #e\r\n"
      u"REM #:2\r\n"
      u"REM #h1 道路を選択してください\r\n"
      u"REM #1ln 中心線を指示\r\n"
      u"REM #h/sub/NEXT.bat\r\n"
      u"REM #e\r\n"
      u":1\r\n"
      u"echo #1 is a label's work\r\n";
  BatFile bat = ReadBatFile(system->EncodeAnsi(text), *system);
  EXPECT_EQ(bat.encoding, BatEncoding::kShiftJis);
  EXPECT_EQ(bat.memo, u"");  // the blank first line is the memo
  EXPECT_EQ(bat.menu, (std::vector<std::u16string>{u"円を描く", u"道路を選ぶ"}));
  EXPECT_EQ(bat.menu_title, u"【円と道路】");
  EXPECT_EQ(bat.menu_line, 6);
  EXPECT_EQ(bat.end_line, 16);
  EXPECT_TRUE(bat.bad_directives.empty());
  ASSERT_EQ(bat.directives.size(), 13u);  // line 18's "#" ends nothing: the block has ended
  std::vector<int> sections;
  for (const Directive& d : bat.directives) sections.push_back(d.section);
  // Three common directives, then five for each section: both the "#:N" line and the closing "#e"
  // count as part of their section.
  EXPECT_EQ(sections, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));

  BatPlan one = PlanFor(bat, 1);
  EXPECT_TRUE(one.listed && one.jww && one.cd);
  // "#h1" belongs to section 2, so choice 1 sees no selection, although the whole-file summary
  // would have one.
  EXPECT_EQ(one.selection, -1);
  ASSERT_EQ(one.picks.size(), 2u);
  EXPECT_EQ(one.picks[0].kind, DirectiveKind::kPoint);
  EXPECT_EQ(one.picks[0].prompt, u"出力始点を指定");
  EXPECT_EQ(one.picks[1].kind, DirectiveKind::kPointMinus);
  EXPECT_EQ(one.picks[1].value, 2);
  ASSERT_EQ(one.options.size(), 1u);
  // The text is split at "/_": what stands before it is shown, and "/R0:" after it becomes the
  // prefix of the answer.
  EXPECT_EQ(one.options[0].text, u"【開始半径】R0 (m)");
  EXPECT_EQ(one.options[0].prefix, u"/R0:");
  EXPECT_EQ(one.chain, u"");

  BatPlan two = PlanFor(bat, 2);
  // The same "#h1" line gives both the selection and the prompt, as no "#hc" is present.
  EXPECT_EQ(two.selection, 1);
  EXPECT_EQ(two.prompt, u"道路を選択してください");
  ASSERT_EQ(two.picks.size(), 1u);
  EXPECT_EQ(two.picks[0].kind, DirectiveKind::kPick);
  EXPECT_EQ(two.picks[0].text, u"ln");
  EXPECT_EQ(two.picks[0].prompt, u"中心線を指示");
  EXPECT_TRUE(two.options.empty());
  EXPECT_EQ(two.chain, u"sub/NEXT.bat");

  // No item: the common part alone.
  BatPlan none = PlanFor(bat, 0);
  // listed is still true because "#jww" stands in the common part and implies it.
  EXPECT_TRUE(none.picks.empty() && none.options.empty() && none.listed);
}

TEST(BatFileTest, EveryDirectiveOfAPlan) {
  auto system = MakeSystemPlatform();
  BatFile bat = ReadBatFile(
      "REM t\nREM #jw\nREM #hf\nREM #gn\nREM #zs\nREM #hp\nREM #bz\nREM #hr\nREM #ht20\n"
      "REM #g1\nREM #zz\nREM #zk\nREM #zw\nREM #zc\nREM #hc pick\nREM #99# many\n"
      "REM #f file\nREM #c&&\nREM #f&&\nREM #e\n",
      *system);
  // Without a menu each directive is in section 0, so choice 0 takes them all in.
  const BatPlan p = PlanFor(bat, 0);
  // Plain "#jw" sets listed but not jww; the implication runs only from "#jww" to listed.
  EXPECT_TRUE(p.listed && !p.jww && p.hf && p.gn && p.zs && p.hp && p.bz && p.repeat);
  EXPECT_TRUE(p.zz && p.zk && p.zw && p.zc);
  EXPECT_EQ(p.text_kinds, 20);
  EXPECT_EQ(p.group, 1);
  EXPECT_EQ(p.prompt, u"pick");
  ASSERT_EQ(p.picks.size(), 1u);
  EXPECT_EQ(p.picks[0].kind, DirectiveKind::kPointsMany);
  std::vector<DirectiveKind> options;
  for (const Directive& d : p.options) options.push_back(d.kind);
  // Comparing kinds checks the order as well as the content: plain and "&&" forms share one list,
  // in the order they were written.
  EXPECT_EQ(options, (std::vector<DirectiveKind>{DirectiveKind::kFile, DirectiveKind::kOptionAnd,
                                                 DirectiveKind::kFileAnd}));
}

}  // namespace
}  // namespace jwkeys
