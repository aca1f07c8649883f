#include "bat/bat_file.h"

#include <gtest/gtest.h>

#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// "枠を描く" in Shift_JIS.
constexpr char kFrameSjis[] = "\x98\x67\x82\xF0\x95\x60\x82\xAD";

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
  EXPECT_EQ(h.lines.size(), 8u);
  EXPECT_TRUE(h.bad_directives.empty());
}

TEST(BatFileTest, AHashPastTheTenthByteIsText) {
  auto system = MakeSystemPlatform();
  // "#" at byte index 8 (the ninth byte) and at index 9 (the tenth).
  BatFile h = ReadBatFile("REM t\nREM     #cd\nREM      #hf\nREM #e\n", *system);
  EXPECT_EQ(Texts(h), (std::vector<std::u16string>{u"cd", u"e"}));
  EXPECT_TRUE(h.cd);
  EXPECT_FALSE(h.hf);
  // Without #e every line is read for directives; without REM there is no title.
  h = ReadBatFile("@echo off\nREM #jw\r\nx\n#zs\n", *system);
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
  EXPECT_EQ(h.points, (std::vector<int>{1, 12}));
  EXPECT_EQ(h.options, (std::vector<std::u16string>{u"倍率"}));
  EXPECT_EQ(h.prompt, u"範囲");
  EXPECT_EQ(h.chain, u"next.bat");
  EXPECT_TRUE(h.gn && h.zs && h.hr);
  EXPECT_EQ(h.selection, 0);
  EXPECT_TRUE(h.bad_directives.empty());
}

TEST(BatFileTest, DirectivesJwCadDoesNotKnowOrOutOfRange) {
  auto system = MakeSystemPlatform();
  const std::pair<std::string, std::string> cases[] = {
      {"REM #h9", "#h0 to #h4"},         {"REM #h10", "#h0 to #h4"},
      {"REM #100", "#0 to #99"},         {"REM ## note", "does not know"},
      {"REM #cd here", "does not know"}, {"::#x", "does not know"},
  };
  for (const auto& [line, message] : cases) {
    BatFile h = ReadBatFile("REM t\r\n" + line + "\r\nREM #e\r\n", *system);
    ASSERT_EQ(h.bad_directives.size(), 1u) << line;
    EXPECT_EQ(h.bad_directives[0].line, 2) << line;
    EXPECT_NE(h.bad_directives[0].en.find(message), std::string::npos) << h.bad_directives[0].en;
    EXPECT_FALSE(h.bad_directives[0].ja.empty());
    EXPECT_EQ(h.selection, -1) << line;
    EXPECT_TRUE(h.points.empty()) << line;
    EXPECT_FALSE(h.cd) << line;
  }
}

}  // namespace
}  // namespace jwkeys
