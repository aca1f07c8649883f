#include "tools/jwc/run_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"
#include "play/fake_bat_runner.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;

// The report of a whole play, printed natively from the fake runner's run
// of the guide's chain and menu fixtures.
class JwcRunViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.path();
    fs::create_directories(root_ / "jw");
    fs::copy(fs::path(JWKEYS_TESTDATA_DIR) / "bats", root_ / "bats", fs::copy_options::recursive);
    std::ofstream(root_ / "plan.txt", std::ios::binary) << "hq\r\n0 0 200 0\r\n";
    request_.drawing = (root_ / "plan.txt").u16string();
    request_.jw_folder = (root_ / "jw").u16string();
  }

  std::string Print(const std::string& bat, Lang lang = Lang::kEnglish) {
    request_.bat = (root_ / "bats" / bat).u16string();
    outcome_ = Play(request_, *system_, runner_);
    StringStreams io;
    io.lang = lang;
    PrintPlay(outcome_, request_.timeout, io);
    return io.out;
  }

  TempFolder folder_;
  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  FakeBatRunner runner_;
  PlayRequest request_;
  PlayOutcome outcome_;
  fs::path root_;
};

TEST_F(JwcRunViewTest, EachStepOfAChainAndWhyItRan) {
  runner_.On("first.bat", [](const BatRun& run, BatRunResult& r) {
    r.output = {"first says hello"};
    r.output_count = 1;
    FakeBatRunner::Write(run.temp, {"h/sub/second.bat", "0 0 0 50"});
  });
  runner_.On("second.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 50 50 50"});
  });
  runner_.On("third.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"h#3 つ目まで来ました", "50 50 50 0 "});
  });
  // Each line a whole sentence of its language.
  const std::pair<Lang, std::vector<const char*>> languages[] = {
      {Lang::kEnglish,
       {
           "transformation: \"連鎖の例 1/3\" (",
           "--- the BAT's console output ---\n| first says hello\n--- end ---\n",
           "outcome: done\nh/: next sub/second.bat\ndeleted (hd): 0\nadded: 1 (line 1)\n",
           "=== step 2 (chained: h/ written back) ===\ntransformation: \"連鎖の例 2/3\"",
           "(#h0, nothing selected)\n",
           "=== step 3 (chained: #h/ in the header) ===\n",
           "notice: 3 つ目まで来ました\n",
           "lines ending in a blank (",
           "  2: 50 50 50 0 \n",
           "BATs run: 3\n",
       }},
      {Lang::kJapanese,
       {
           "変形: 「連鎖の例 1/3」（",
           "--- BAT の画面出力 ---\n| first says hello\n--- ここまで ---\n",
           "結果: 実行しました\nh/: 続けて sub/second.bat\n削除（hd）: 0\n追加: 1（線 1）\n",
           "=== 手順 2（連鎖: 読み戻した h/） ===\n変形: 「連鎖の例 2/3」",
           "（#h0、選択なし）\n",
           "=== 手順 3（連鎖: 見出しの #h/） ===\n",
           "メッセージ: 3 つ目まで来ました\n",
           "空白で終わる行（",
           "  2: 50 50 50 0 \n",
           "実行した BAT: 3\n",
       }},
  };
  for (const auto& [lang, parts] : languages) {
    const std::string out = Print("run_chain/first.bat", lang);
    for (const char* part : parts) {
      EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
    }
  }
}

// One exit-code scheme: 2 for what the command line got wrong, 3 for a
// file that cannot be read or written or no way to run, 1 for a
// transformation that did not end as done.
TEST(JwcRunExitCodeTest, EachStatusByTheScheme) {
  const std::pair<PlayStatus, int> cases[] = {
      {PlayStatus::kDone, 0},      {PlayStatus::kNotRun, 1},       {PlayStatus::kError, 1},
      {PlayStatus::kMissing, 1},   {PlayStatus::kUnreadable, 1},   {PlayStatus::kTooLarge, 1},
      {PlayStatus::kTimedOut, 1},  {PlayStatus::kChainTooLong, 1}, {PlayStatus::kChainMissing, 1},
      {PlayStatus::kChoice, 2},    {PlayStatus::kOverwrite, 2},    {PlayStatus::kBadInput, 3},
      {PlayStatus::kCannotRun, 3}, {PlayStatus::kIo, 3},           {PlayStatus::kInterrupted, 1},
  };
  for (const auto& [status, code] : cases) {
    EXPECT_EQ(RunExitCode(status), code) << static_cast<int>(status);
  }
}

// What Wine's cmd lets pass and Windows' cmd does not: the BAT's jwc check
// errors come before what the run did, and a UTF-8 BAT is named as such.
TEST_F(JwcRunViewTest, CheckErrorsAndAUtf8BatComeBeforeTheRun) {
  runner_.On("check_bad_handle.bat", [](const BatRun& run, BatRunResult& r) {
    r.output = {"wine wrote it"};
    r.output_count = 1;
    FakeBatRunner::Append(run.temp, {"ci 0 0 "});
  });
  const std::string out = Print("check_bad_handle.bat");
  const std::size_t error = out.find("  jwc check: check_bad_handle.bat:8: error: ");
  ASSERT_NE(error, std::string::npos) << out;
  EXPECT_LT(error, out.find("--- the BAT's console output ---")) << out;
  EXPECT_NE(out.find("lines ending in a blank"), std::string::npos) << out;
  EXPECT_EQ(out.find("UTF-8"), std::string::npos) << out;

  std::ofstream(root_ / "bats" / "utf8.bat", std::ios::binary)
      << "\xEF\xBB\xBFREM 線を引く\r\nREM #jww\r\nREM #e\r\n";
  std::ofstream(root_ / "bats" / "plain8.bat", std::ios::binary)
      << "REM 枠を描く\r\nREM #jww\r\nREM #e\r\n";
  for (const char* bat : {"utf8.bat", "plain8.bat"}) {
    SCOPED_TRACE(bat);
    const std::string ja = Print(bat, Lang::kJapanese);
    EXPECT_NE(ja.find("  この BAT は UTF-8 です。cmd は BAT をコンソールのコードページ"),
              std::string::npos)
        << ja;
    EXPECT_EQ(ja.find("BOM は 1 行目") != std::string::npos, bat == std::string("utf8.bat"));
  }
}

// A line with a field that is no number is listed with its number as the
// author's mistake, not counted as added.
TEST_F(JwcRunViewTest, ALineWithWordsIsListedAsAMistake) {
  runner_.On("first.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"the line is drawn"});
  });
  const std::string out = Print("run_chain/first.bat");
  EXPECT_NE(out.find("lines with a field that is no number where a number belongs (an author's "
                     "mistake? the library's reader takes it as 0; no source says what Jw_cad "
                     "draws): 1\n  1: the line is drawn\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("added: 1"), std::string::npos) << out;
}

TEST_F(JwcRunViewTest, MenuChoicesInJapaneseWithoutAStepHeader) {
  runner_.On("menu.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 0 10 0"});
  });
  request_.menus = {1};
  request_.options = {u"5"};
  const std::string out = Print("run_menu/menu.bat", Lang::kJapanese);
  for (const char* part : {"  メニュー: 1 短い線\n", "  引数: %1 1, %2 /M:5\n",
                           "結果: 実行しました\n", "追加: 1（線 1）\n"}) {
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
  }
  EXPECT_EQ(out.find("=== "), std::string::npos) << "one step needs no step header";
}

// The picture compares the drawing before with the drawing after by value:
// a polyline renumbered by the writer and a block the writer leaves out are
// kept (grey), not deleted (red); only what the BAT added is blue.
TEST_F(JwcRunViewTest, ThePictureShowsOnlyWhatTheBatChanged) {
  std::ofstream(root_ / "plan.txt", std::ios::binary | std::ios::trunc)
      << "hq\r\npl\r\n0 0 10 0\r\n10 0 10 10\r\n#\r\nBL 5 5 \"door\r\n";
  runner_.On("first.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 20 10 20"});
  });
  Print("run_chain/first.bat");
  ASSERT_EQ(outcome_.status, PlayStatus::kDone) << outcome_.error.en;
  const std::u16string svg = (root_ / "after.svg").u16string();
  StringStreams io;
  ASSERT_EQ(WriteRunOutputs(request_.drawing, outcome_, std::nullopt, svg, *system_, io), kExitOk);
  std::string picture;
  ASSERT_TRUE(system_->ReadWholeFile(svg, &picture));
  EXPECT_EQ(picture.find(R"(stroke="#d62728")"), std::string::npos) << picture;
  EXPECT_NE(picture.find(R"(x1="0" y1="20" x2="10" y2="20" stroke="#1f5fd6")"), std::string::npos)
      << picture;
  EXPECT_NE(picture.find(R"(d="M0 0 L10 0 L10 10" stroke="#a0a0a0")"), std::string::npos)
      << picture;
}

}  // namespace
}  // namespace jwkeys
