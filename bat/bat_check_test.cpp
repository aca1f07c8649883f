#include "bat/bat_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

using Level = BatFinding::Level;

// A BAT with nothing to find; each case changes one thing of it.
constexpr char16_t kClean[] =
    u"REM t\r\nREM #jww\r\nREM #cd\r\nREM #hf\r\nREM #h0\r\nREM #e\r\n@echo off\r\n"
    u"jwkeys.exe \"^s\" 0.2 1\r\n";

// The BAT lies in /w; files names the files beside it and above it.
std::vector<BatFinding> Check(const std::u16string& bat,
                              const std::map<std::u16string, std::string>& files = {}) {
  auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  fake.files = files;
  return CheckBat(ReadBatFile(system->EncodeAnsi(bat), *system), u"/w/t.bat", fake);
}

std::u16string Replace(std::u16string s, const std::u16string& from, const std::u16string& to) {
  const std::size_t at = s.find(from);
  if (at != std::u16string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string Shown(const std::vector<BatFinding>& found) {
  std::string text;
  for (const BatFinding& f : found) {
    text += std::to_string(f.line) + (f.level == Level::kError ? " error: " : " warning: ") + f.en +
            "\n";
  }
  return text;
}

TEST(BatCheckTest, OneFindingPerFault) {
  const std::u16string clean = kClean;
  ASSERT_EQ(Shown(Check(clean)), "");
  // A menu BAT without faults: two items, a section each, labels for goto.
  const std::u16string menu =
      u"REM 円と線\r\n@echo off\r\ngoto %1\r\nREM #jww\r\nREM #hm | 円 | 線 |\r\nREM #:1\r\n"
      u"REM #1 中心\r\nREM #c 【半径】/_/R:\r\nREM #e\r\nREM #:2\r\nREM #1 始点\r\nREM #2 終点\r\n"
      u"REM #e\r\n:1\r\n>>JWC_TEMP.TXT echo ci 0 0 %2\r\ngoto :eof\r\n:2\r\n"
      u">>JWC_TEMP.TXT echo 0 0 1 1\r\n";
  ASSERT_EQ(Shown(Check(menu)), "");
  // The text before the first "|" is the menu's title, not an item.
  ASSERT_EQ(Shown(Check(Replace(menu, u"#hm |", u"#hm 図形を選んでください |"))), "");
  struct Case {
    std::u16string bat;
    int line;
    Level level;
    std::string says;     // a part of the English text
    std::string says_ja;  // the same part of the Japanese one
  };
  const Case cases[] = {
      {Replace(clean, u"REM #jww\r\n", u""), 0, Level::kError, "does not list",
       "Jw_cad はこの BAT を一覧に出しません"},
      {Replace(clean, u"REM #e\r\n", u""), 0, Level::kWarning, "no \"REM #e\"",
       "「REM #e」がないため"},
      {Replace(clean, u"REM #cd\r\n", u""), 7, Level::kError, "jwkeys.exe is called by a bare name",
       "jwkeys.exe をフォルダなしの名前で呼んでいます"},
      {clean + u"start frame.exe JWC_TEMP.TXT\r\n", 9, Level::kError,
       "\"start\" without \"/w\" gives the program JWC_TEMP.TXT",
       "「/w」のない「start」で JWC_TEMP.TXT をプログラムに渡しています"},
      // The one program that could write the file.
      {clean + u"start \"\" frame.exe\r\n", 9, Level::kError,
       "\"start\" without \"/w\" runs the one program", "ただ 1 つのプログラム"},
      {Replace(clean, u"REM #hf\r\n", u""), 7, Level::kWarning, "no \"REM #hf\"",
       "「REM #hf」がないため"},
      {Replace(clean, u"\"^s\"", u"^s"), 8, Level::kWarning, "not in double quotes",
       "スクリプトが \"…\" で囲まれていません"},
      {Replace(clean, u"\"^s\"", u"\"100%%\""), 8, Level::kWarning, "\"%\" in the script",
       "スクリプトに「%」があります"},
      {Replace(clean, u"\"^s\"", u"\"{}^s\""), 8, Level::kError,
       "the key group \"{}\" fails: empty key name",
       "キーグループ「{}」は送れません: キーの名前が空です"},
      // A character whose key would be another: the interpreter refuses it.
      {Replace(clean, u"\"^s\"", u"\"a_b\""), 8, Level::kError,
       "the key group \"_\" fails: \"_\" (U+005F)",
       "キーグループ「_」は送れません: \"_\" (U+005F) にはキーの名前がなく"},
      {Replace(clean, u"\"^s\"", u"\"{Xabc\""), 8, Level::kError, "no closing \"}\"",
       "閉じる \"}\" がありません"},
      {Replace(clean, u"\"^s\"", u"\"{TAB 2147483647}\""), 8, Level::kWarning,
       "played it only that far", "jwc check はそこまでしか確かめていません"},
      {Replace(clean, u"REM #h0", u"REM ## h0"), 5, Level::kError,
       "Jw_cad reads this line as the directive",
       "この行を指定 ## h0 として読みますが、そのような指定はありません"},
      {Replace(clean, u"REM #h0", u"REM #h9"), 5, Level::kError, "#h0 to #h4",
       "選択の指定は #h0～#h4 です"},
      {Replace(clean, u"REM #h0", u"REM #100"), 5, Level::kError, "#0 to #99",
       "指示点の指定は #0～#99 です"},
      {Replace(clean, u"REM #h0", u"REM #hff"), 5, Level::kError, "did you mean #hf?",
       "#hf のまちがいではありませんか"},
      {Replace(clean, u"@echo off\r\n", u"@echo off\r\nframe.exe JWC_TEMP.TXT 5\r\n"), 9,
       Level::kError, "what line 8 wrote there is lost", "8 行目で書いた内容は失われます"},
      // cmd reads "5>>" as handle 5: nothing reaches the file.
      {clean + u"echo ci 0 0 5>> JWC_TEMP.TXT\r\n", 9, Level::kError, "the handle 5",
       "「5>>」は cmd にハンドル 5 のリダイレクトと読まれる"},
      {clean + u"echo ci 0 0 5 >> JWC_TEMP.TXT\r\n", 9, Level::kWarning,
       "write \">>JWC_TEMP.TXT echo ci 0 0 5\"",
       "「>>JWC_TEMP.TXT echo ci 0 0 5」と書いてください"},
      {clean + u"if \"%1\"==\"\" exit /b\r\n", 9, Level::kWarning,
       "%1 is used, but no #c, #f or #hm gives the BAT any argument: it is empty when Jw_cad "
       "runs the BAT",
       "%1 を使っていますが、#c・#f・#hm がないため引数は渡りません。Jw_cad から実行すると空に"
       "なります"},
      {Replace(clean, u"REM #h0", u"REM #c 倍率") + u"echo %2\r\n", 9, Level::kWarning,
       "%2 is used, but the menu and the options give only up to %1: it is empty when Jw_cad "
       "runs the BAT",
       "%2 を使っていますが、メニューとオプションで渡るのは %1 までです。Jw_cad から実行すると"
       "空になります"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h0\r\nREM #2\r\nREM #1\r\n"), 7, Level::kWarning,
       "#1 comes after #2", "#1 が #2 の後にあります"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h0\r\nREM #1\r\nREM #1\r\n"), 7, Level::kWarning,
       "#1 is asked for twice", "#1 を 2 度指示させています"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h0\r\nREM #:1\r\n"), 6, Level::kWarning,
       "there is no \"#hm\" menu", "「#hm」のメニューがありません"},
      {Replace(menu, u"\r\n:2\r\n", u"\r\n:two\r\n"), 3, Level::kError,
       "\"goto\" for menu item 2 (\"線\") finds no label \":2\"",
       "メニュー項目 2（「線」）の「goto」の飛び先「:2」がありません"},
      {Replace(menu, u"REM #:2\r\n", u""), 5, Level::kWarning,
       "menu item 2 (\"線\") has no \"#:2\" section",
       "メニュー項目 2（「線」）に「#:2」がありません"},
      {Replace(menu, u"REM #e\r\n:1", u"REM #e\r\nREM #:3\r\nREM #e\r\n:1"), 14, Level::kWarning,
       "#:3 is the section of no item", "#:3 に当たる項目がありません"},
      {Replace(menu, u"REM #1 始点\r\nREM #2 終点", u"REM #2 終点\r\nREM #1 始点"), 12,
       Level::kWarning, "#1 comes after #2", "#1 が #2 の後にあります"},
      // The common part's picks come before each section's.
      {u"REM t\r\nREM #jww\r\nREM #hm | a | b |\r\nREM #1 基準\r\nREM #:1\r\nREM #1 点\r\n"
       u"REM #e\r\nREM #:2\r\nREM #2 点\r\nREM #e\r\n",
       6, Level::kWarning, "#1 is asked for twice", "#1 を 2 度指示させています"},
      // A plain label the BAT lacks, and one a call names.
      {clean + u"GOTO END\r\n", 9, Level::kError, "\"goto\" finds no label \":END\"",
       "「goto」の飛び先「:END」がありません"},
      {clean + u"call :sub\r\n", 9, Level::kError, "\"call\" finds no label \":sub\"",
       "「call」の飛び先「:sub」がありません"},
      {Replace(menu, u"@echo off\r\n", u"@echo off\r\nGOTO END\r\n"), 3, Level::kError,
       "\"goto\" for every menu item finds no label \":END\"",
       "すべてのメニュー項目の「goto」の飛び先「:END」がありません"},
      // Reached only by item 2: named so, and not reported for item 1.
      {Replace(menu, u"\r\n:2\r\n", u"\r\n:2\r\ngoto TWO-%1\r\n"), 18, Level::kError,
       "\"goto\" for menu item 2 (\"線\") finds no label \":TWO-2\"", "「:TWO-2」がありません"},
      // Item 1 runs on into item 2's label.
      {Replace(menu, u"goto :eof\r\n", u""), 16, Level::kWarning,
       "menu item 1 (\"円\") runs on into \":2\", the label of menu item 2 (\"線\")",
       "メニュー項目 1（「円」）の処理が、メニュー項目 2（「線」）のラベル「:2」にそのまま続き"},
      // Only item 1 has an option: %2 in item 2's lines is empty.
      {menu + u"echo %2\r\n", 19, Level::kWarning,
       "%2 is used, but for menu item 2 (\"線\") the menu and the options give only up to %1",
       "メニュー項目 2（「線」）でメニューとオプションから渡るのは %1 までです"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h0\r\nREM #hc 選ぶ\r\n"), 6, Level::kError,
       "#hc with #h0", "#hc が #h0 と一緒です"},
      {Replace(clean, u"REM #h0", u"REM #hc 選ぶ"), 5, Level::kError, "#hc without #h1 to #h4",
       "#hc に対応する #h1～#h4 がありません"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h1\r\nREM #zs\r\nREM #hc 選ぶ\r\n"), 7,
       Level::kWarning, "#hc is not right after its #h1 to #h4",
       "#hc が #h1～#h4 のすぐ後にありません"},
      {clean + u"echo ci 0 0 %R%>> JWC_TEMP.TXT\r\n", 9, Level::kWarning,
       "\"%R%\" right before \">>\"", "「>>」の直前に「%R%」があります"},
      {Replace(clean, u"REM #h0", u"REM #c 半径") + u"echo ci 0 0 %1>> JWC_TEMP.TXT\r\n", 9,
       Level::kWarning, "\"%1\" right before \">>\"", "「>>」の直前に「%1」があります"},
      {Replace(clean, u"REM #hf", u"REM #hf   ←必須"), 4, Level::kWarning,
       "the directive #hf with the text \"←必須\" after it: no source says",
       "指定 #hf の後ろに「←必須」が続いています"},
      {clean + u"echo h/sub/NEXT.bat> JWC_TEMP.TXT\r\n", 9, Level::kError,
       "the chained BAT \"sub/NEXT.bat\" is found neither", "続けて実行する BAT「sub/NEXT.bat」が"},
      {Replace(clean, u"REM #h0\r\n", u"REM #h0\r\nREM #h/gone.bat\r\n"), 6, Level::kError,
       "the chained BAT \"gone.bat\"", "続けて実行する BAT「gone.bat」"},
  };
  for (const Case& c : cases) {
    const std::vector<BatFinding> found = Check(c.bat);
    EXPECT_EQ(found.size(), 1u) << ToUtf8(c.bat) << "\n" << Shown(found);
    if (found.size() != 1) continue;
    EXPECT_EQ(found[0].line, c.line) << ToUtf8(c.bat);
    EXPECT_EQ(found[0].level, c.level) << ToUtf8(c.bat);
    EXPECT_NE(found[0].en.find(c.says), std::string::npos) << found[0].en;
    EXPECT_NE(found[0].ja.find(c.says_ja), std::string::npos) << found[0].ja;
  }
}

// Files the checks look for: a program beside the BAT, and chained BATs in
// the BAT's folder or above it.
TEST(BatCheckTest, WhatLiesBesideAndAbove) {
  const std::u16string no_cd =
      u"REM t\r\nREM #jw\r\nREM #e\r\nframe.exe JWC_TEMP.TXT\r\n\"%~dp0frame.exe\" x\r\n"
      u"python 外部変形/split.py\r\n";
  EXPECT_EQ(Shown(Check(no_cd)), "");  // no frame.exe beside it: nothing to tell
  const std::vector<BatFinding> found = Check(no_cd, {{u"/w/frame.exe", ""}});
  ASSERT_EQ(found.size(), 1u) << Shown(found);
  EXPECT_EQ(found[0].line, 4);
  EXPECT_NE(found[0].en.find("frame.exe is called by a bare name"), std::string::npos);
  // #cd makes it right.
  EXPECT_EQ(Shown(Check(Replace(no_cd, u"REM #e", u"REM #cd\r\nREM #e"), {{u"/w/frame.exe", ""}})),
            "");

  const std::u16string chain =
      u"REM t\r\nREM #jw\r\nREM #h/sub/B.bat\r\nREM #e\r\necho h/sub/C.bat>JWC_TEMP.TXT\r\n";
  EXPECT_EQ(Shown(Check(chain, {{u"/w/sub/B.bat", ""}, {u"/sub/C.bat", ""}})), "");
  EXPECT_EQ(Check(chain, {{u"/w/sub/B.bat", ""}}).size(), 1u);
}

TEST(BatCheckTest, WhatIsNotAFault) {
  const std::u16string clean = kClean;
  const std::u16string cases[] = {
      clean + u"start /w frame.exe JWC_TEMP.TXT\r\n",
      clean + u"START /WAIT \"\" frame.exe\r\n",
      // A full path or the BAT's own folder needs no #cd, nor a relative
      // JWC_TEMP.TXT.
      Replace(Replace(clean, u"REM #cd\r\n", u""), u"jwkeys.exe", u"\"%~dp0jwkeys.exe\"") +
          u"copy C:\\jww\\JWC_TEMP.TXT saved.txt\r\ntype jwc_temp.txt > nul\r\n",
      // A "#" past the ninth byte, or in a comment after #e.
      clean + u"REM note: #h9 is wrong\r\nREM #x\r\n",
      // jwkeys.exe named in a comment is no call.
      clean + u"REM jwkeys.exe ^s\r\n",
      // The lines a program wrote are put back after the report, or there
      // is no report, or the earlier line only read the file.
      Replace(clean, u"@echo off\r\n",
              u"@echo off\r\nframe.exe JWC_TEMP.TXT\r\ncopy /y JWC_TEMP.TXT FRAME.TXT > nul\r\n") +
          u"type FRAME.TXT >> JWC_TEMP.TXT\r\n",
      Replace(Replace(clean, u"@echo off\r\n", u"@echo off\r\nframe.exe JWC_TEMP.TXT\r\n"),
              u"0.2 1", u"0.2 0"),
      // Control lines ended by a blank: Jw_cad reads them all the same.
      clean +
          u"echo heエラー > JWC_TEMP.TXT\r\necho hq > JWC_TEMP.TXT\r\necho h#済み >> "
          u"JWC_TEMP.TXT\r\n"
          u"echo hd >> JWC_TEMP.TXT\r\necho hr >> JWC_TEMP.TXT\r\n",
      // A program that only shows something afterwards need not be waited for.
      Replace(clean, u"jwkeys.exe \"^s\" 0.2 1",
              u"frame.exe JWC_TEMP.TXT\r\nstart \"\" notepad \"%~dp0result.log\""),
      // Stacked labels share their lines; a goto reached by item 1 alone is
      // looked up for item 1 alone.
      u"REM t\r\nREM #jw\r\nREM #hm | a | b |\r\nREM #:1\r\nREM #e\r\nREM #:2\r\nREM #e\r\n"
      u"goto %1\r\n:1\r\ngoto EXE-%1\r\n:EXE-1\r\n:2\r\n>>JWC_TEMP.TXT echo 0 0 1 1\r\n",
      // Control lines written back, a digit that is part of a word, %~dp0.
      clean +
          u"echo hq> JWC_TEMP.TXT\r\necho h#done>> JWC_TEMP.TXT\r\n"
          u"echo hd>> JWC_TEMP.TXT\r\necho x15>> JWC_TEMP.TXT\r\n"
          u"powershell -File \"%~dp0tool.ps1\" 2>nul\r\nfor %%i in (a) do echo %%i\r\n",
  };
  for (const std::u16string& bat : cases) {
    EXPECT_EQ(Shown(Check(bat)), "") << ToUtf8(bat);
  }
}

TEST(BatCheckTest, TheSamplesCheckClean) {
  const std::filesystem::path root = std::filesystem::path(JWKEYS_TESTDATA_DIR) / ".." / "..";
  std::vector<std::filesystem::path> bats = {root / "examples" / "send_keys.bat"};
  for (const auto& entry : std::filesystem::directory_iterator(root / "samples")) {
    if (entry.path().extension() == ".bat") bats.push_back(entry.path());
  }
  ASSERT_GE(bats.size(), 2u);
  auto system = MakeSystemPlatform();
  for (const auto& bat : bats) {
    std::ifstream in(bat, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty()) << bat;
    const std::vector<BatFinding> found =
        CheckBat(ReadBatFile(bytes.str(), *system), bat.u16string(), *system);
    EXPECT_EQ(Shown(found), "") << bat;
  }
}

// The fixtures of tests/data/bats: BATs written in the patterns of working
// transformations pass with no finding; each check_bad_ one gives exactly
// its finding.
TEST(BatCheckTest, TheFixtures) {
  const std::filesystem::path dir = std::filesystem::path(JWKEYS_TESTDATA_DIR) / "bats";
  auto system = MakeSystemPlatform();
  auto check = [&](const std::string& name, BatCheckOptions options = {}) {
    const std::filesystem::path path = dir / name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << path;
    return CheckBat(ReadBatFile(bytes.str(), *system), path.u16string(), *system, options);
  };
  for (const char* clean :
       {"menu.bat", "chain/first.bat", "chain/sub/second.bat", "chain/sub/third.bat",
        "check_picks.bat", "check_nocd.bat", "check_flow.bat", "run_menu/menu.bat"}) {
    EXPECT_EQ(Shown(check(clean)), "") << clean;
  }
  // A project that keeps its BATs in UTF-8 and converts them when it ships
  // says so; otherwise the BAT in UTF-8 is a warning.
  EXPECT_EQ(Shown(check("check_options.bat", {.converted_to_shift_jis = true})), "");
  struct Case {
    const char* name;
    int line;
    Level level;
    std::string says;
  };
  const Case cases[] = {
      {"check_bad_handle.bat", 8, Level::kError, "the handle 5"},
      {"check_bad_blank.bat", 8, Level::kWarning, "write \">>JWC_TEMP.TXT echo ci 0 0 5\""},
      {"check_bad_args.bat", 8, Level::kWarning, "%1 is used"},
      {"check_bad_chain.bat", 8, Level::kError, "\"sub/missing.bat\" is found neither"},
      {"check_bad_unknown.bat", 6, Level::kError, "did you mean #hf?"},
      {"check_bad_nocd.bat", 7, Level::kError, "jwkeys.exe is called by a bare name"},
      {"check_bad_picks.bat", 8, Level::kWarning, "#1 is asked for twice"},
      {"check_bad_goto.bat", 3, Level::kError, "finds no label \":2\""},
      {"check_bad_section.bat", 5, Level::kWarning, "has no \"#:2\" section"},
      {"check_options.bat", 1, Level::kWarning, "the BAT is in UTF-8 (no byte-order mark)"},
      {"check_bad_label.bat", 7, Level::kError, "\"goto\" finds no label \":END\""},
      {"check_bad_runon.bat", 16, Level::kWarning, "menu item 1 (\"円\") runs on into \":2\""},
      {"check_bad_hc_h0.bat", 6, Level::kError, "#hc with #h0"},
      {"check_bad_hc_none.bat", 5, Level::kError, "#hc without #h1 to #h4"},
      {"check_bad_hc_place.bat", 7, Level::kWarning, "#hc is not right after its #h1 to #h4"},
      {"check_bad_var.bat", 9, Level::kWarning, "\"%R%\" right before \">>\""},
      {"check_bad_start.bat", 7, Level::kError, "\"start\" without \"/w\" runs the one program"},
      {"check_bad_note.bat", 5, Level::kWarning, "the directive #hf with the text \"←必須\""},
  };
  for (const Case& c : cases) {
    const std::vector<BatFinding> found = check(c.name);
    EXPECT_EQ(found.size(), 1u) << c.name << "\n" << Shown(found);
    if (found.size() != 1) continue;
    EXPECT_EQ(found[0].line, c.line) << c.name;
    EXPECT_EQ(found[0].level, c.level) << c.name;
    EXPECT_NE(found[0].en.find(c.says), std::string::npos) << c.name << ": " << found[0].en;
  }
}

}  // namespace
}  // namespace jwkeys
