#include "tools/jwc/test_suite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"
#include "play/fake_bat_runner.h"
#include "tools/jwc/cmd_test.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A BAT that selects and keeps JWC_TEMP.TXT beside itself, and one that
// works in Jw_cad's folder.
constexpr char kCdBat[] = "REM frame\r\nREM #jww\r\nREM #cd\r\nREM #h1\r\nREM #e\r\n";
constexpr char kPlainBat[] = "REM frame\r\nREM #jww\r\nREM #h1\r\nREM #e\r\n";

// A case of frame.bat on one line; after: the line and the frame's first
// line 5 below it.
std::string Case(const std::string& bat, const std::string& expected) {
  return "bat: " + bat + "\r\nbefore:\r\n| hq\r\n| 0 0 100 0\r\n" + expected;
}
constexpr char kAfter[] = "after:\r\n| 0 0 100 0\r\n| -5 -5 105 -5\r\nnotice: frame drawn\r\n";

class JwcTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("jwkeys_jwc_test_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "tools");
    Put("tools/frame.bat", kCdBat);
    Put("tools/plain.bat", kPlainBat);
    Put("tools/keys.bat", kCdBat);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Put(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::binary) << text;
  }
  std::string Get(const std::string& file) {
    std::ifstream in(root_ / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::u16string At(const std::string& file) { return (root_ / file).make_preferred().u16string(); }

  // A runner whose frame.bat and plain.bat draw the frame's line offset by
  // shift_, and note "frame drawn"; every run's folder is recorded.
  RunnerFactory Runners() {
    return [this] {
      auto runner = std::make_unique<FakeBatRunner>();
      auto script = [this](const BatRun& run, BatRunResult& result) {
        // keys.bat is the BAT of the cases that check keys: none runs beside it.
        const bool keys = fs::path(run.bat).filename() == "keys.bat";
        if (keys) ++keys_active_;
        const int now = ++active_;
        if (keys ? now > 1 : keys_active_ > 0) keys_not_alone_ = true;
        {
          std::lock_guard lock(mutex_);
          folders_.push_back(fs::path(run.folder));
          most_at_once_ = std::max(most_at_once_, now);
        }
        const std::string y = Num(-5 + shift_);
        FakeBatRunner::Write(run.temp, {"h#frame drawn", "-5 " + y + " 105 " + y});
        result.received = {"keys\td17 d83 u83 u17"};
        // Long enough for the other threads to start theirs.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (keys && active_ > 1) keys_not_alone_ = true;
        --active_;
        if (keys) --keys_active_;
      };
      runner->On("frame.bat", script);
      runner->On("plain.bat", script);
      runner->On("keys.bat", script);
      return runner;
    };
  }

  int Jwc(const Arguments& args, Lang lang = Lang::kEnglish) {
    io_ = StringStreams();
    io_.lang = lang;
    return RunTestWith(args, *system_, io_, Runners());
  }

  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  StringStreams io_;
  fs::path root_;
  double shift_ = 0;
  std::atomic<int> active_{0};
  std::mutex mutex_;
  std::vector<fs::path> folders_;
  int most_at_once_ = 0;
  std::atomic<int> keys_active_{0};
  std::atomic<bool> keys_not_alone_{false};
};

TEST_F(JwcTestTest, FindsCasesInFoldersLeavingOutUnderscoreAndDotFolders) {
  for (const char* f : {"t/b.jwtest", "t/a.jwtest", "t/sub/case.jwtest", "t/_fails/x.jwtest",
                        "t/.hidden/y.jwtest", "t/notes.txt", "other.case"})
    Put(f, "");
  std::vector<std::u16string> missing;
  std::vector<std::u16string> found = FindCases(
      {At("t"), At("t/_fails"), At("other.case"), At("t/a.jwtest"), At("gone")}, &missing);
  EXPECT_EQ(found, (std::vector<std::u16string>{At("t/a.jwtest"), At("t/b.jwtest"),
                                                At("t/sub/case.jwtest"), At("t/_fails/x.jwtest"),
                                                At("other.case")}));
  EXPECT_EQ(missing, std::vector<std::u16string>{At("gone")});
  EXPECT_EQ(CaseName(At("t/sub/case.jwtest")), u"sub");
  EXPECT_EQ(CaseName(At("t/a.jwtest")), u"a");
}

// Each kind of difference is reported, and only that one.
TEST_F(JwcTestTest, ReportsEachDifferenceInInfosWords) {
  struct Row {
    const char* name;
    std::string text;
    double shift;
    CaseStatus status;
    std::vector<std::string> report;  // each must be in the report
  };
  const std::vector<Row> rows = {
      {"passes", Case("../tools/frame.bat", kAfter), 0, CaseStatus::kPassed, {}},
      {"within_tolerance",
       Case("../tools/frame.bat", std::string(kAfter) + "tolerance: 0.5\r\n"),
       0.4,
       CaseStatus::kPassed,
       {}},
      {"moved",
       Case("../tools/frame.bat", kAfter),
       1,
       CaseStatus::kFailed,
       {"drawing: 1 missing, 1 extra, 1 matched",
        "  missing: line x1=-5 y1=-5 x2=105 y2=-5 [layer 0-0, Col 1, Ltp 1, Wid 0]",
        "  extra: line x1=-5 y1=-4 x2=105 y2=-4"}},
      {"outcome",
       "\xEF\xBB\xBF" + Case("../tools/frame.bat", "error: 範囲を選んでください\r\n"),
       0,
       CaseStatus::kFailed,
       {"outcome: expected error \"範囲を選んでください\", came out done"}},
      {"notice",
       Case("../tools/frame.bat", "notice: frame\r\nchain: none\r\n"),
       0,
       CaseStatus::kFailed,
       {"notice: not as expected\n  expected: frame\n  came out: frame drawn\n"}},
      {"keys",
       Case("../tools/frame.bat", "keys: d17 d83 u83 u17 u83\r\n"),
       0,
       CaseStatus::kFailed,
       {"keys: not as expected\n  expected: d17 d83 u83 u17 u83\n  came out: d17 d83 u83 u17\n"}},
      {"no_bat_key", "before: x.txt\r\n", 0, CaseStatus::kBroken, {}},
      {"missing_bat", Case("../tools/gone.bat", kAfter), 0, CaseStatus::kBroken, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    shift_ = row.shift;
    Put(std::string("cases/") + row.name + ".jwtest", row.text);
    CaseSettings settings;
    settings.picture = true;
    std::unique_ptr<BatRunner> runner = Runners()();
    const CaseRun run =
        RunCase(LoadCase(At(std::string("cases/") + row.name + ".jwtest"), *system_), settings,
                *system_, *runner);
    EXPECT_EQ(run.result.status, row.status) << run.result.report;
    EXPECT_EQ(run.result.name, FromUtf8(row.name));
    if (row.status == CaseStatus::kPassed) {
      EXPECT_EQ(run.result.report, "");
    } else {
      EXPECT_NE(run.result.report, "");
    }
    for (const std::string& r : row.report)
      EXPECT_NE(run.result.report.find(r), std::string::npos) << run.result.report;
    // A picture only where the drawings differ.
    EXPECT_EQ(run.picture.empty(), std::string(row.name) != "moved");
  }
}

// -j: every case in a folder of its own, several at once, a #cd BAT in a
// copy of its folder; the runs handed on in the order of the cases; cases
// that check keys alone.
TEST_F(JwcTestTest, RunsCasesSideBySideEachInItsOwnFolder) {
  std::vector<std::u16string> cases;
  for (int i = 0; i < 6; ++i) {
    const std::string file = "cases/c" + std::to_string(i) + ".jwtest";
    Put(file, Case(i % 2 ? "../tools/frame.bat" : "../tools/plain.bat", kAfter));
    cases.push_back(At(file));
  }
  for (int i = 0; i < 2; ++i) {
    const std::string file = "cases/k" + std::to_string(i) + ".jwtest";
    Put(file, Case("../tools/keys.bat", "keys: d17 d83 u83 u17\r\n"));
    cases.push_back(At(file));
  }
  SuiteOptions options;
  options.jobs = 3;
  options.settings.copy_cd_folder = true;
  std::vector<std::u16string> order;
  std::vector<CaseRun> runs = RunSuite(cases, options, *system_, Runners(),
                                       [&](const LoadedCase& loaded, const CaseRun& run) {
                                         order.push_back(loaded.name);
                                         EXPECT_EQ(run.result.name, loaded.name);
                                       });
  ASSERT_EQ(runs.size(), 8u);
  for (const CaseRun& r : runs) EXPECT_EQ(r.result.status, CaseStatus::kPassed) << r.result.report;
  EXPECT_EQ(order,
            (std::vector<std::u16string>{u"c0", u"c1", u"c2", u"c3", u"c4", u"c5", u"k0", u"k1"}));
  EXPECT_GT(most_at_once_, 1);
  EXPECT_FALSE(keys_not_alone_);
  ASSERT_EQ(folders_.size(), 8u);
  EXPECT_EQ(std::set<fs::path>(folders_.begin(), folders_.end()).size(), 8u);
  for (const fs::path& f : folders_) EXPECT_NE(f, root_ / "tools");
  // The BAT's own folder is left as it was.
  EXPECT_FALSE(fs::exists(root_ / "tools" / "JWC_TEMP.TXT"));
}

// The walkthrough of the guides over the scripted runner: a case recorded,
// passing, failing once the transformation changes, updated, passing again.
TEST_F(JwcTestTest, RecordsACaseThenFailsOnAChangeAndUpdates) {
  Put("plan.txt", "hq\r\nfile=C:\\jww\\plan.jww\r\n0 0 100 0\r\n");
  fs::create_directories(root_ / "cases");
  const std::u16string case_file = At("cases/frame");
  EXPECT_EQ(Jwc({u"--new", case_file, At("tools/frame.bat"), At("plan.txt")}), 0) << io_.err;
  EXPECT_EQ(io_.out, "recorded " + Quoted(case_file + u".jwtest") + " (done)\n");
  const std::string recorded = Get("cases/frame.jwtest");
  EXPECT_NE(recorded.find("bat: ../tools/frame.bat\r\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("before:\r\n| hq\r\n| file=C:\\jww\\plan.jww\r\n| 0 0 100 0\r\n"),
            std::string::npos)
      << recorded;
  // The drawing after holds what the drawing held and what the run added,
  // short enough to stay in the case.
  EXPECT_NE(recorded.find("after:\r\n| file=C:\\jww\\plan.jww\r\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("| -5 -5 105 -5\r\n"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("hzs"), std::string::npos) << recorded;
  EXPECT_FALSE(fs::exists(root_ / "cases/frame.after.txt"));
  EXPECT_NE(recorded.find("notice: frame drawn\r\nkeys: d17 d83 u83 u17\r\nchain: none\r\n"),
            std::string::npos)
      << recorded;
  // Recording again would overwrite it.
  EXPECT_EQ(Jwc({u"--new", case_file, At("tools/frame.bat"), At("plan.txt")}), 2);

  EXPECT_EQ(Jwc({u"-j", u"2", At("cases")}), 0) << io_.out << io_.err;
  EXPECT_NE(io_.out.find("PASS frame ("), std::string::npos) << io_.out;
  EXPECT_NE(io_.out.find("1 passed, 0 failed\n"), std::string::npos) << io_.out;

  shift_ = 1;
  EXPECT_EQ(Jwc({u"--svg", At("svg"), u"--junit", At("report.xml"), At("cases")}), 1);
  EXPECT_NE(io_.out.find("FAIL frame: " + ToUtf8(At("cases/frame.jwtest")) +
                         "\n  drawing: 1 missing, 1 extra, 1 matched"),
            std::string::npos)
      << io_.out;
  EXPECT_NE(io_.out.find("0 passed, 1 failed\n"), std::string::npos) << io_.out;
  EXPECT_NE(Get("svg/frame.svg").find("<svg"), std::string::npos);
  EXPECT_NE(Get("report.xml").find("<failure message=\"drawing: 1 missing"), std::string::npos)
      << Get("report.xml");

  EXPECT_EQ(Jwc({u"--update", At("cases")}, Lang::kJapanese), 0) << io_.err;
  EXPECT_NE(io_.out.find("更新しました"), std::string::npos) << io_.out;
  EXPECT_NE(Get("cases/frame.jwtest").find("| -5 -4 105 -4\r\n"), std::string::npos);
  EXPECT_EQ(Jwc({At("cases")}), 0) << io_.out;
}

// A long Shift_JIS drawing goes beside the case in Shift_JIS, the drawing
// after as well, and the Japanese report words the outcome in Japanese.
TEST_F(JwcTestTest, ANewCaseKeepsTheDrawingsEncoding) {
  std::string plan = "hq\r\nfile=C:\\jww\\\x8c\xa9\x96\x7b.jww\r\n";  // 見本 in Shift_JIS
  for (int i = 0; i < 45; ++i)
    plan += "0 " + std::to_string(i) + " 100 " + std::to_string(i) + "\r\n";
  Put("plan.txt", plan);
  const std::u16string case_file = At("cases/long");
  fs::create_directories(root_ / "cases");
  EXPECT_EQ(Jwc({u"--new", case_file, At("tools/frame.bat"), At("plan.txt")}, Lang::kJapanese), 0)
      << io_.err;
  EXPECT_EQ(io_.out, Quoted(case_file + u".jwtest") + " を記録しました（結果: 実行）\n");
  for (const char* file : {"cases/long.before.txt", "cases/long.after.txt"}) {
    const std::string bytes = Get(file);
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << file;
    EXPECT_NE(bytes.find("file=C:\\jww\\\x8c\xa9\x96\x7b.jww\r\n"), std::string::npos) << file;
  }
  EXPECT_LT(Get("cases/long.after.txt").size(), plan.size() + 100);
}

// A user's JWC_TEMP.TXT beside a #cd BAT is the same after jwc test, alone
// or side by side; a Japanese report names a list by its meaning.
TEST_F(JwcTestTest, TheUsersFileBesideTheBatIsKept) {
  const std::string users = "hq\r\nfile=C:\\jww\\mine.jww\r\n1 1 2 2\r\n";
  Put("tools/JWC_TEMP.TXT", users);
  Put("cases/passes.jwtest", Case("../tools/frame.bat", kAfter));
  Put("cases/notice.jwtest", Case("../tools/frame.bat", "notice: frame\r\n"));
  EXPECT_EQ(Jwc({At("cases")}, Lang::kJapanese), 1);
  EXPECT_NE(io_.out.find("メッセージ（notice）: 期待と違います"), std::string::npos) << io_.out;
  EXPECT_EQ(Get("tools/JWC_TEMP.TXT"), users);
  EXPECT_EQ(Jwc({u"-j", u"2", At("cases")}), 1);
  EXPECT_EQ(Get("tools/JWC_TEMP.TXT"), users);
}

// Exit codes as the list of commands states them: 2 for bad usage, 3 when
// a case, a folder or a file cannot be read.
TEST_F(JwcTestTest, UsageExitsTwoAndWhatCannotBeReadThree) {
  Put("cases/bad.jwtest", "bat: x.bat\r\nwhat: 1\r\n");
  EXPECT_EQ(Jwc({At("cases")}), 3);
  EXPECT_NE(io_.out.find("FAIL bad (could not run)"), std::string::npos) << io_.out;
  EXPECT_NE(io_.out.find("0 passed, 0 failed, 1 could not run"), std::string::npos) << io_.out;
  EXPECT_EQ(Jwc({At("nowhere")}), 3);
  EXPECT_EQ(io_.err, "jwc: no such case or folder: " + Quoted(At("nowhere")) + "\n");
  EXPECT_EQ(Jwc({u"-j", u"0", At("cases")}), 2);
  EXPECT_EQ(io_.err, "jwc: -j needs a number from 1 to 256, not \"0\" (try 'jwc test --help')\n");
  EXPECT_EQ(Jwc({u"-j0", At("cases")}), 2);
  EXPECT_EQ(Jwc({u"--menu", u"1", At("cases")}), 2);
  EXPECT_EQ(io_.err, "jwc: --menu goes with --new (try 'jwc test --help')\n");
  fs::create_directories(root_ / "empty");
  EXPECT_EQ(Jwc({At("empty")}), 3);
  // A report into a folder that is not there is refused before any case runs.
  Put("cases/bad.jwtest", Case("../tools/frame.bat", kAfter));
  EXPECT_EQ(Jwc({u"--junit", At("nowhere/report.xml"), At("cases")}), 3);
  EXPECT_EQ(io_.out, "");
  EXPECT_NE(io_.err.find("report.xml"), std::string::npos) << io_.err;
}

}  // namespace
}  // namespace jwkeys
