#include "tools/jwc/bat_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"
#include "tools/jwc/jwc_test_util.h"

namespace jwkeys {
namespace {

// A BAT with nothing to find; each case changes one thing of it.
constexpr char kHeader[] = "REM t\r\nREM #jww\r\nREM #cd\r\nREM #hf\r\nREM #h0\r\nREM #e\r\n";
constexpr char kBody[] = "@echo off\r\njwkeys.exe \"^s\" 0.2 1\r\n";

std::vector<BatFinding> Check(const std::string& bat) {
  auto system = MakeSystemPlatform();
  return CheckBat(ReadBatFile(bat, *system), *system);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  std::size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(JwcBatCheckTest, OneFindingPerFault) {
  const std::string clean = std::string(kHeader) + kBody;
  ASSERT_TRUE(Check(clean).empty());
  struct Case {
    std::string bat;
    int line;
    std::string says;
  };
  const Case cases[] = {
      {Replace(clean, "REM #jww\r\n", ""), 0, "does not list"},
      {Replace(clean, "REM #e\r\n", ""), 0, "no \"REM #e\""},
      {Replace(clean, "REM t", "REM 保存"), 1, "UTF-8 without a byte-order mark"},
      {Replace(clean, "REM t", "REM t\xFF"), 1, "not Shift_JIS"},
      {Replace(clean, "REM #cd\r\n", ""), 7, "jwkeys.exe is called from the current folder"},
      {Replace(Replace(clean, "REM #cd\r\n", ""), "jwkeys.exe", "C:\\jww\\jwkeys.exe") +
           "type JWC_TEMP.TXT\r\n",
       8, "JWC_TEMP.TXT by a relative name"},
      {clean + "start frame.exe JWC_TEMP.TXT\r\n", 9, "\"start\" without \"/w\""},
      {Replace(clean, "REM #hf\r\n", ""), 7, "no \"REM #hf\""},
      {Replace(clean, "\"^s\"", "^s"), 8, "not in double quotes"},
      {Replace(clean, "\"^s\"", "\"100%%\""), 8, "\"%\" in the script"},
      {Replace(clean, "\"^s\"", "\"{}^s\""), 8, "the key group \"{}\" fails: empty key name"},
      // A character whose key would be another: the interpreter refuses it.
      {Replace(clean, "\"^s\"", "\"a_b\""), 8, "the key group \"_\" fails: \"_\" (U+005F)"},
      {Replace(clean, "\"^s\"", "\"{Xabc\""), 8, "no closing \"}\""},
      {Replace(clean, "REM #h0", "REM ## h0"), 5, "Jw_cad reads this line as the directive"},
      {Replace(clean, "REM #h0", "REM #h9"), 5, "#h0 to #h4"},
      {Replace(clean, "REM #h0", "REM #100"), 5, "#0 to #99"},
      {Replace(clean, "@echo off\r\n", "@echo off\r\nframe.exe JWC_TEMP.TXT 5\r\n"), 9,
       "what line 8 wrote there is lost"},
  };
  for (const Case& c : cases) {
    std::vector<BatFinding> found = Check(c.bat);
    ASSERT_EQ(found.size(), 1u) << c.bat << (found.empty() ? "" : "\n" + found[0].en);
    EXPECT_EQ(found[0].line, c.line) << c.bat;
    EXPECT_NE(found[0].en.find(c.says), std::string::npos) << found[0].en;
    EXPECT_FALSE(found[0].ja.empty());
  }
}

TEST(JwcBatCheckTest, WhatIsNotAFault) {
  const std::string clean = std::string(kHeader) + kBody;
  const std::string cases[] = {
      clean + "start /w frame.exe JWC_TEMP.TXT\r\n",
      clean + "START /WAIT \"\" frame.exe\r\n",
      // A full path or the BAT's own folder needs no #cd.
      Replace(Replace(clean, "REM #cd\r\n", ""), "jwkeys.exe", "\"%~dp0jwkeys.exe\"") +
          "copy C:\\jww\\JWC_TEMP.TXT saved.txt\r\n",
      // A "#" past the tenth byte, or in a comment after #e.
      clean + "REM note: #h9 is wrong\r\nREM #x\r\n",
      // jwkeys.exe named in a comment is no call.
      clean + "REM jwkeys.exe ^s\r\n",
      // The lines a program wrote are put back after the report, or there
      // is no report, or the earlier line only read the file.
      Replace(clean, "@echo off\r\n",
              "@echo off\r\nframe.exe JWC_TEMP.TXT\r\ncopy /y JWC_TEMP.TXT FRAME.TXT > nul\r\n") +
          "type FRAME.TXT >> JWC_TEMP.TXT\r\n",
      Replace(Replace(clean, "@echo off\r\n", "@echo off\r\nframe.exe JWC_TEMP.TXT\r\n"), "0.2 1",
              "0.2 0"),
      Replace(clean, "@echo off\r\n", "@echo off\r\ntype JWC_TEMP.TXT\r\n"),
  };
  for (const std::string& bat : cases) {
    std::vector<BatFinding> found = Check(bat);
    EXPECT_TRUE(found.empty()) << bat << "\n" << (found.empty() ? "" : found[0].en);
  }
}

TEST(JwcBatCheckTest, FindsTheCallOfJwkeys) {
  struct Case {
    std::u16string line;
    bool found, beside, quoted;
    std::u16string script;
  };
  const Case cases[] = {
      {u"jwkeys.exe \"^s\" 0.2 1", true, true, true, u"^s"},
      {u"@JWKEYS ^s", true, true, false, u"^s"},
      {u"call \"C:\\my tools\\jwkeys.exe\" \"{ESC}\"", true, false, true, u"{ESC}"},
      {u".\\jwkeys.exe \"a b\"", true, true, true, u"a b"},
      {u"jwkeys.exe \"unclosed", true, true, true, u"unclosed"},
      {u"echo jwkeysx", false, false, false, u""},
      {u"rem jwkeys.exe \"^s\"", false, false, false, u""},
  };
  EXPECT_TRUE(FindJwkeysCall(u"jwkeys.exe \"^s\" 0.2 1").report);
  EXPECT_TRUE(FindJwkeysCall(u"jwkeys.exe \"a b\" x -3").report);
  EXPECT_FALSE(FindJwkeysCall(u"jwkeys.exe \"^s\" 0.2 0").report);
  EXPECT_FALSE(FindJwkeysCall(u"jwkeys.exe \"^s\" 0.2").report);
  EXPECT_FALSE(FindJwkeysCall(u"jwkeys.exe \"^s\" 0.2 x").report);
  for (const Case& c : cases) {
    JwkeysCall call = FindJwkeysCall(c.line);
    EXPECT_EQ(call.found, c.found) << ToUtf8(c.line);
    EXPECT_EQ(call.beside, c.beside) << ToUtf8(c.line);
    EXPECT_EQ(call.quoted, c.quoted) << ToUtf8(c.line);
    EXPECT_EQ(call.script, c.script) << ToUtf8(c.line);
  }
}

TEST(JwcBatCheckTest, TheSamplesCheckClean) {
  const std::filesystem::path root = std::filesystem::path(JWKEYS_TESTDATA_DIR) / ".." / "..";
  std::vector<std::filesystem::path> bats = {root / "examples" / "send_keys.bat"};
  for (const auto& entry : std::filesystem::directory_iterator(root / "samples")) {
    if (entry.path().extension() == ".bat") bats.push_back(entry.path());
  }
  ASSERT_GE(bats.size(), 2u);
  for (const auto& bat : bats) {
    std::string bytes = ReadBytes(bat);
    ASSERT_FALSE(bytes.empty()) << bat;
    for (const BatFinding& f : Check(bytes)) {
      ADD_FAILURE() << bat << ":" << f.line << ": " << f.en;
    }
  }
}

}  // namespace
}  // namespace jwkeys
