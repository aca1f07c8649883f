#include "tools/jwc/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "encoding/utf.h"
#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"
#include "testcase/case_file.h"

namespace jwkeys {
namespace {

int Jwc(const Arguments& args, Lang lang, StringStreams& io) {
  Arguments all = {u"--lang", lang == Lang::kJapanese ? u"ja" : u"en"};
  all.insert(all.end(), args.begin(), args.end());
  std::unique_ptr<Platform> system = MakeSystemPlatform();
  return RunJwc(all, *system, io);
}

// Every command of the table answers --help with its own help, and the list
// of commands shows it on a line of its own, in both languages.
TEST(JwcCommandsTest, EachCommandsHelpAndItsLineInTheList) {
  const std::string list_en = CommandList(Lang::kEnglish);
  const std::string list_ja = CommandList(Lang::kJapanese);
  for (const Command& c : CommandTable()) {
    SCOPED_TRACE(c.name);
    for (const Lang lang : {Lang::kEnglish, Lang::kJapanese}) {
      StringStreams io;
      EXPECT_EQ(Jwc({FromUtf8(c.name), u"--help"}, lang, io), 0);
      EXPECT_EQ(io.out, lang == Lang::kJapanese ? c.help_ja : c.help);
      EXPECT_EQ(io.err, "");
    }
    EXPECT_TRUE(std::string(c.help).starts_with("usage: jwc " + std::string(c.name) + " "));
    EXPECT_TRUE(std::string(c.help_ja).starts_with("使い方: jwc " + std::string(c.name) + " "));
    EXPECT_NE(list_en.find("\n  " + std::string(c.synopsis)), std::string::npos) << list_en;
    EXPECT_NE(list_en.find(std::string(c.summary) + "\n"), std::string::npos) << list_en;
    EXPECT_NE(list_ja.find("\n  " + std::string(c.synopsis_ja)), std::string::npos) << list_ja;
    EXPECT_NE(list_ja.find(std::string(c.summary_ja) + "\n"), std::string::npos) << list_ja;
  }
  StringStreams io;
  EXPECT_EQ(Jwc({u"--help"}, Lang::kEnglish, io), 0);
  EXPECT_EQ(io.out, list_en);
}

// The shared parsing stops every command the same way: one line naming what
// is wrong and where help is, exit code 2; a file that cannot be read, 3.
TEST(JwcCommandsTest, UsageErrorsAndExitCodesInBothLanguages) {
  struct Case {
    Arguments args;
    int exit;
    const char* en;
    const char* ja;
  };
  const Case cases[] = {
      {{u"draw"},
       2,
       "jwc: unknown command \"draw\" (try 'jwc --help')\n",
       "jwc: \"draw\" というコマンドはありません（「jwc --help」で使い方を表示します）\n"},
      {{u"info"},
       2,
       "jwc: give exactly one FILE (try 'jwc info --help')\n",
       "jwc: ファイルを 1 つ指定します（「jwc info --help」で使い方を表示します）\n"},
      {{u"info", u"a", u"b"},
       2,
       "jwc: give exactly one FILE (try 'jwc info --help')\n",
       "jwc: ファイルを 1 つ指定します（「jwc info --help」で使い方を表示します）\n"},
      {{u"svg", u"a"},
       2,
       "jwc: give IN and OUT (try 'jwc svg --help')\n",
       "jwc: 入力と出力の 2 つを指定します（「jwc svg --help」で使い方を表示します）\n"},
      {{u"check"},
       2,
       "jwc: missing BAT (try 'jwc check --help')\n",
       "jwc: BAT を指定します（「jwc check --help」で使い方を表示します）\n"},
      {{u"keys", u"--pause", u"1", u"a"},
       2,
       "jwc: unknown option --pause (try 'jwc keys --help')\n",
       "jwc: --pause というオプションはありません（「jwc keys --help」で使い方を表示します）\n"},
      {{u"resave", u"--override", u"1,2", u"a", u"b"},
       2,
       "jwc: --override needs eight whole numbers separated by commas, not \"1,2\" (try 'jwc "
       "resave --help')\n",
       "jwc: --override には 8 つの整数をカンマで区切って書きます（\"1,2\" ではありません）"
       "（「jwc resave --help」で使い方を表示します）\n"},
      {{u"run", u"--menu", u"0", u"a.bat", u"b.txt"},
       2,
       "jwc: --menu needs an item number from 1, not \"0\" (try 'jwc run --help')\n",
       "jwc: --menu には 1 からの項目番号を指定します（\"0\" は使えません）"
       "（「jwc run --help」で使い方を表示します）\n"},
      {{u"run", u"--point", u"1;2", u"a.bat", u"b.txt"},
       2,
       "jwc: --point needs X,Y, not \"1;2\" (try 'jwc run --help')\n",
       "jwc: --point には X,Y を指定します（\"1;2\" は使えません）"
       "（「jwc run --help」で使い方を表示します）\n"},
      {{u"info", u"jwc-no-such-file.txt"},
       3,
       "jwc: cannot read \"jwc-no-such-file.txt\": no such file\n",
       "jwc: \"jwc-no-such-file.txt\" を読めません（そのファイルはありません）\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.args[0]));
    StringStreams en, ja;
    EXPECT_EQ(Jwc(c.args, Lang::kEnglish, en), c.exit);
    EXPECT_EQ(en.err, c.en);
    EXPECT_EQ(en.out, "");
    EXPECT_EQ(Jwc(c.args, Lang::kJapanese, ja), c.exit);
    EXPECT_EQ(ja.err, c.ja);
  }
}

// jwc info refuses a file that is no text, as jwc run refuses a drawing
// that is no exchange file: exit 3, not a list of binary lines.
TEST(JwcCommandsTest, InfoRefusesAFileThatIsNoText) {
  TempFolder folder;
  const std::filesystem::path png = folder.path() / "picture.png";
  std::ofstream(png, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  StringStreams io;
  EXPECT_EQ(Jwc({u"info", png.u16string()}, Lang::kEnglish, io), 3);
  EXPECT_EQ(io.out, "");
  EXPECT_NE(io.err.find("is not an exchange file"), std::string::npos) << io.err;
}

// The keys of a case file are listed in jwc test's help, in both languages.
TEST(JwcCommandsTest, TestHelpListsEveryCaseFileKey) {
  const Command& test = *FindCommand(u"test");
  for (const CaseKey& key : kCaseKeys) {
    const std::string written = std::string(key.name) + ":";
    EXPECT_NE(std::string(test.help).find(written), std::string::npos) << key.name;
    EXPECT_NE(std::string(test.help_ja).find(written), std::string::npos) << key.name;
  }
}

}  // namespace
}  // namespace jwkeys
