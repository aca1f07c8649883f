/*
 * Runs Play on BAT files copied to a temporary folder, while a FakeBatRunner answers in place of a
 * BAT process, and checks the status, the steps and the drawing that comes out. A test registers a
 * handler under a BAT's file name; the handler reads the temp file the play handed over, then
 * writes, deletes or leaves it as a BAT might. The fixture's Run sets the BAT path, calls Play and
 * checks that the drawing file kept its lines. What a test puts into the request stays there from
 * one Run to the next, so a test with several runs has to reset what should no longer count. The
 * check of how an exchange file begins needs none of this and goes through a table of byte
 * strings.
 */
#include "play/play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"
#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"
#include "play/fake_bat_runner.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;

// Two lines of a frame and a circle, in UTF-8.
constexpr char kDrawing[] =
    "\xEF\xBB\xBFhq\r\nfile=C:\\jww\\枠.jww\r\nhk 0\r\nlg0 11\r\nly0 11\r\n0 0 200 0\r\n200 0 200 "
    "150\r\n"
    "ci 100 75 20\r\n";

using Lines = std::vector<std::string>;

// Binary mode keeps CR LF as two bytes, so the comparison is byte for byte. A file that cannot be
// opened gives an empty string, which differs from any content the tests expect.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Matches a whole line exactly: "0 0 10 0" is not found in a list that has "0 0 10 0 " with a
// blank at the end.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// For the UTF-16 lines of PlayOutcome::after; the overload above takes the lines
// FakeBatRunner::ReadLines returns.
bool Has(const std::vector<std::u16string>& lines, const std::u16string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// GoogleTest builds a new fixture for each test, so handlers, recorded runs and the request do not
// leak between tests. Within one test they add up.
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.path();
    fs::create_directories(root_ / "jw");
    // The tests work on a copy because they put files beside the BATs and one of them deletes a
    // BAT's folder; the test data itself must stay as it is.
    fs::copy(fs::path(JWKEYS_TESTDATA_DIR) / "bats", root_ / "bats", fs::copy_options::recursive);
    drawing_ = root_ / "drawing.txt";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before a Play reads it.
    std::ofstream(drawing_, std::ios::binary) << kDrawing;
    request_.drawing = drawing_.u16string();
    request_.jw_folder = (root_ / "jw").u16string();
  }

  // Sets the BAT path alone; menus, options, points, area and limits are taken from request_ as
  // the test left them.
  PlayOutcome Run(const std::string& bat) {
    request_.bat = (root_ / "bats" / bat).u16string();
    PlayOutcome outcome = Play(request_, *system_, runner_);
    // Whatever happened, the drawing is as it was.
    EXPECT_EQ(FakeBatRunner::ReadLines(drawing_.u16string()),
              (Lines{"hq", "file=C:\\jww\\枠.jww", "hk 0", "lg0 11", "ly0 11", "0 0 200 0",
                     "200 0 200 150", "ci 100 75 20"}));
    return outcome;
  }

  TempFolder folder_;
  // Files go through the real platform; what is faked is the running of the BAT.
  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  FakeBatRunner runner_;
  PlayRequest request_;
  fs::path root_, drawing_;
};

// The BAT's option prompt ends in "/_/M:", so the answer 5 arrives as the argument "/M:5", after
// the menu item's number "1".
TEST_F(PlayTest, AMenuItemReachesTheBatAsPercentOneAndItsOptionsFollow) {
  Lines temp;
  runner_.On("menu.bat", [&](const BatRun& run, BatRunResult&) {
    temp = FakeBatRunner::ReadLines(run.temp);
    // Echoes the second argument in a message, so the notice checked below proves what the BAT
    // received. at() throws if the option was not passed, where [] would read past the end.
    FakeBatRunner::Write(run.temp, {"h#短い線 [" + ToUtf8(run.args.at(1)) + "]", "0 0 10 0"});
  });
  request_.menus = {1};
  request_.options = {u"5"};
  PlayOutcome o = Run("run_menu/menu.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  // ASSERT stops the test here, as runs[0] is read next.
  ASSERT_EQ(runner_.runs.size(), 1u);
  EXPECT_EQ(runner_.runs[0].args, (std::vector<std::u16string>{u"1", u"/M:5"}));
  // #cd: the file beside the BAT, the BAT's folder current; #h1: selected.
  EXPECT_EQ(fs::path(runner_.runs[0].folder), root_ / "bats" / "run_menu");
  EXPECT_TRUE(Has(temp, "0 0 200 0"));
  EXPECT_EQ(o.steps[0].menu_item, 1);
  EXPECT_EQ(o.steps[0].back.notices, (std::vector<std::u16string>{u"短い線 [/M:5]"}));
  // Two lines were written, but "h#" is a message and no entity, which leaves "0 0 10 0" as the
  // one addition.
  EXPECT_EQ(o.steps[0].added.total, 1);
  EXPECT_TRUE(Has(o.after, u"0 0 10 0"));
  EXPECT_TRUE(Has(o.after, u"ci 100 75 20"));
}

TEST_F(PlayTest, TheSecondItemAsksNoOptionAndAnEmptyAnswerPassesNothing) {
  runner_.On("menu.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 0 100 0"});
  });
  request_.menus = {2};
  EXPECT_EQ(Run("run_menu/menu.bat").status, PlayStatus::kDone);
  // The runner records the runs of both calls, so back() is the latest one.
  EXPECT_EQ(runner_.runs.back().args, (std::vector<std::u16string>{u"2"}));
  request_.menus = {1};
  // An empty answer still answers the prompt: the argument is left out whole, with no bare "/M:".
  // An empty options list would instead end in kChoice, as the next test shows.
  request_.options = {u""};
  EXPECT_EQ(Run("run_menu/menu.bat").status, PlayStatus::kDone);
  EXPECT_EQ(runner_.runs.back().args, (std::vector<std::u16string>{u"1"}));
}

TEST_F(PlayTest, AMissingChoiceNamesWhatAsksForIt) {
  struct Case {
    std::string bat;
    std::vector<int> menus;
    std::vector<std::u16string> options;
    std::vector<Pt> points;
    std::string says;
  };
  // In turn: no menu choice, item 3 of a menu of two, item 1 without the option it asks for, and
  // one point for a BAT that asks for two.
  for (const Case& c : std::vector<Case>{
           {"run_menu/menu.bat", {}, {}, {}, "shows a menu (1 短い線 | 2 長い線)"},
           {"run_menu/menu.bat", {3}, {}, {}, "--menu 3: menu.bat has the items"},
           {"run_menu/menu.bat",
            {1},
            {},
            {},
            "menu.bat:9: \"#c 余白 (mm)/_/M:\" asks for an option"},
           {"run_picks/picks.bat",
            {},
            {},
            {{1, 2}},
            "picks.bat:6: \"#2 終点を指示\" asks for a point"},
       }) {
    SCOPED_TRACE(c.says);
    // Each pass sets the three lists, even to empty, because request_ would otherwise keep the
    // choices of the case before.
    request_.menus = c.menus;
    request_.options = c.options;
    request_.points = c.points;
    PlayOutcome o = Run(c.bat);
    EXPECT_EQ(o.status, PlayStatus::kChoice);
    EXPECT_NE(o.error.en.find(c.says), std::string::npos) << o.error.en;
    // Nothing ran: no step to show, only the usage error.
    EXPECT_TRUE(o.steps.empty());
  }
  // Checked once after the loop, since the runner's record covers the four cases together.
  EXPECT_TRUE(runner_.runs.empty());
  // A BAT that does not exist is bad input and not a missing choice, although request_ still holds
  // the single point of the last case.
  PlayOutcome o = Run("run_menu/nowhere.bat");
  EXPECT_EQ(o.status, PlayStatus::kBadInput);
  EXPECT_TRUE(o.steps.empty());
}

// Choices that no BAT of the whole chain asks for are a usage error that
// names each of them, not left unused without a word.
TEST_F(PlayTest, ChoicesNoBatAskedForAreAUsageErrorNamingThem) {
  // These handlers let the run come to its end: one entity and neither "h/" nor "hr", so no
  // further BAT follows that could ask for the surplus choice.
  runner_.On("menu.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 0 10 0"});
  });
  runner_.On("picks.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 0 10 0"});
  });
  struct Case {
    std::string bat;
    std::vector<int> menus;
    std::vector<std::u16string> options;
    std::vector<Pt> points;
    std::string names;
  };
  // Choices are used up in order. With menus {2, 1} the one menu takes 2 and 1 is left over;
  // picks.bat takes two points, so the third, 5,6.5, is named; item 2 asks for no option, so "5"
  // is left.
  for (const Case& c : std::vector<Case>{
           {"run_menu/menu.bat", {1, 2}, {u"5"}, {}, "--menu 2"},
           {"run_menu/menu.bat", {2}, {u"5"}, {}, "--option \"5\""},
           {"run_picks/picks.bat", {}, {}, {{1, 2}, {3, 4}, {5, 6.5}}, "--point 5,6.5"},
           {"run_menu/menu.bat", {2, 1}, {}, {{1, 2}}, "--menu 1, --point 1,2"},
       }) {
    SCOPED_TRACE(c.names);
    request_.menus = c.menus;
    request_.options = c.options;
    request_.points = c.points;
    PlayOutcome o = Run(c.bat);
    EXPECT_EQ(o.status, PlayStatus::kChoice);
    // The text before the names and the ";" after them pin the whole list, so an extra name in it
    // would fail the test too.
    EXPECT_NE(o.error.en.find("no BAT of the run asked for " + c.names + ";"), std::string::npos)
        << o.error.en;
  }
}

// A file of the user's named JWC_TEMP.TXT beside a #cd BAT is moved aside
// while the run writes its own there, and is back byte for byte whatever
// the BAT does and however the run ends.
TEST_F(PlayTest, AUsersJwcTempBesideACdBatIsTheSameAfterEveryRun) {
  // The same path the run needs for its own file, as menu.bat runs with its own folder current.
  const fs::path users = root_ / "bats" / "run_menu" / "JWC_TEMP.TXT";
  const std::string bytes = "hq\r\nfile=C:\\jww\\見本.jww\r\n0 0 1 1\r\n";
  struct Case {
    const char* what;
    std::function<void(const BatRun&, BatRunResult&)> bat;
    std::vector<int> menus;
    PlayStatus status;
  };
  // The handler holds its own copy of lines. The parameter ends when write returns, long before
  // the handler is called, so a reference to it would dangle.
  const auto write = [](Lines lines) {
    return [lines](const BatRun& run, BatRunResult&) { FakeBatRunner::Write(run.temp, lines); };
  };
  for (const Case& c : std::vector<Case>{
           {"done", write({"0 0 10 0"}), {2}, PlayStatus::kDone},
           {"he", write({"heだめです"}), {2}, PlayStatus::kError},
           {"deleted",
            [](const BatRun&run, BatRunResult&) { fs::remove(fs::path(run.temp)); },
            {2},
            PlayStatus::kMissing},
           {"timed out",
            [](const BatRun&run, BatRunResult&r) {
              // Append leaves the lines the play handed over and adds one, like a BAT stopped
              // halfway through its output.
              FakeBatRunner::Append(run.temp, {"half"});
              r.process.timed_out = true;
            },
            {2},
            PlayStatus::kTimedOut},
           {"interrupted",
            [](const BatRun&run, BatRunResult&r) {
              // The file is complete and would read back as done, so this case shows that the
              // interruption decides the status, not the file.
              FakeBatRunner::Write(run.temp, {"0 0 10 0"});
              r.process.interrupted = true;
            },
            {2},
            PlayStatus::kInterrupted},
           {"a choice missing", write({}), {}, PlayStatus::kChoice},
       }) {
    SCOPED_TRACE(c.what);
    // Written anew in each pass, so damage done by one case cannot show up in the next.
    std::ofstream(users, std::ios::binary) << bytes;
    Lines seen;
    // The handler refers to seen and c, which do not outlive the pass. Registering the name again
    // replaces it, so the next pass, and the code after the loop, must do that before they call
    // Run.
    runner_.On("menu.bat", [&](const BatRun& run, BatRunResult& r) {
      // Read before the case's own handler runs, because that one may overwrite or delete the
      // file.
      seen = FakeBatRunner::ReadLines(run.temp);
      c.bat(run, r);
    });
    request_.menus = c.menus;
    PlayOutcome o = Run("run_menu/menu.bat");
    EXPECT_EQ(o.status, c.status) << o.error.en;
    EXPECT_EQ(ReadBytes(users), bytes);
    EXPECT_FALSE(fs::exists(users.parent_path() / "JWC_TEMP.TXT.jwc-set-aside"));
    // With a choice missing the BAT is not run, so seen stays empty.
    if (c.status != PlayStatus::kChoice) {
      EXPECT_TRUE(Has(seen, "0 0 200 0")) << "the BAT read the play's file";
    }
  }
  // What the time-out left for a look is kept where Jw_cad's folder stands.
  runner_.On("menu.bat", [](const BatRun& run, BatRunResult& r) {
    FakeBatRunner::Write(run.temp, {"half"});
    r.process.timed_out = true;
  });
  request_.menus = {2};
  Run("run_menu/menu.bat");
  EXPECT_EQ(FakeBatRunner::ReadLines((root_ / "jw" / "JWC_TEMP.TXT").u16string()), Lines{"half"});
  EXPECT_EQ(ReadBytes(users), bytes);
}

// A file a run set aside and could not put back (jwc was ended) is never
// overwritten: the next run refuses, naming it.
TEST_F(PlayTest, AFileLeftAsideByAnEndedRunIsNamedAndKept) {
  const fs::path folder = root_ / "bats" / "run_menu";
  std::ofstream(folder / "JWC_TEMP.TXT.jwc-set-aside", std::ios::binary) << "users";
  std::ofstream(folder / "JWC_TEMP.TXT", std::ios::binary) << "runs";
  // A valid choice for the menu, so the refusal can come from the file left aside and from nothing
  // else.
  request_.menus = {2};
  PlayOutcome o = Run("run_menu/menu.bat");
  EXPECT_EQ(o.status, PlayStatus::kBadInput);
  EXPECT_NE(o.error.en.find("JWC_TEMP.TXT.jwc-set-aside\" holds a JWC_TEMP.TXT a run set aside"),
            std::string::npos)
      << o.error.en;
  EXPECT_TRUE(o.steps.empty());
  EXPECT_TRUE(runner_.runs.empty());
  // Both files must survive: one holds the user's bytes, the other what the ended run left.
  // Setting the second aside under the same name would destroy the first.
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT.jwc-set-aside"), "users");
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), "runs");
}

TEST_F(PlayTest, PicksAndOptionsAsTheBatReceivesThem) {
  Lines temp;
  runner_.On("picks.bat", [&](const BatRun& run, BatRunResult&) {
    temp = FakeBatRunner::ReadLines(run.temp);
    // This single line replaces the content of the file, so the copy in temp has to be taken
    // first.
    FakeBatRunner::Write(run.temp, {"1 2 -3.5 4"});
  });
  request_.points = {{1, 2}, {-3.5, 4}};
  PlayOutcome o = Run("run_picks/picks.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  // The points arrive as "hp1", "hp2" lines, numbered in the order they were given.
  EXPECT_TRUE(Has(temp, "hp1 1 2"));
  EXPECT_TRUE(Has(temp, "hp2 -3.5 4"));
  EXPECT_FALSE(Has(temp, "0 0 200 0"));  // #h0
  EXPECT_TRUE(Has(o.after, u"1 2 -3.5 4"));

  runner_.On("options.bat", [](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"h#answered"});
  });
  // options.bat asks for no point, so points left from the run above would end this one in
  // kChoice.
  request_.points.clear();
  // Answers match the prompts by position. The first gives "/R0:12" and the empty second gives no
  // argument; in the reverse case below, the empty first answer keeps the place, so "2" becomes
  // "/S:2".
  request_.options = {u"12", u""};
  o = Run("run_options/options.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  EXPECT_EQ(runner_.runs.back().args, (std::vector<std::u16string>{u"/R0:12"}));
  request_.options = {u"", u"2"};
  Run("run_options/options.bat");
  EXPECT_EQ(runner_.runs.back().args, (std::vector<std::u16string>{u"/S:2"}));
}

TEST_F(PlayTest, AChainOfThreeAcrossSubNamedFromTheFirstBatsFolder) {
  std::vector<Lines> temps;
  // Must be called before the handler writes, since Write replaces the drawing the BAT was handed.
  // temps[i] is then what BAT i received.
  auto keep = [&](const BatRun& run) { temps.push_back(FakeBatRunner::ReadLines(run.temp)); };
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    keep(run);
    FakeBatRunner::Write(run.temp, {"h/sub/second.bat", "0 0 0 50"});
  });
  runner_.On("second.bat", [&](const BatRun& run, BatRunResult&) {
    keep(run);
    // No "h/" line here: the third BAT is named by second.bat's own header, hence the reason
    // kChainHeader for step 2, against kChainWritten for step 1.
    FakeBatRunner::Write(run.temp, {"0 50 50 50"});
  });
  runner_.On("third.bat", [&](const BatRun& run, BatRunResult&) {
    keep(run);
    FakeBatRunner::Write(run.temp, {"h#3 つ目まで来ました", "50 50 50 0"});
  });
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  // Guards the indexing of steps below.
  ASSERT_EQ(o.steps.size(), 3u);
  EXPECT_EQ(o.steps[1].reason, StepReason::kChainWritten);
  EXPECT_EQ(o.steps[2].reason, StepReason::kChainHeader);
  EXPECT_EQ(fs::path(o.steps[2].bat), root_ / "bats" / "run_chain" / "sub" / "third.bat");
  // Each BAT is handed the drawing as changed so far (second has #h0).
  EXPECT_TRUE(Has(temps[0], "0 0 200 0"));
  EXPECT_FALSE(Has(temps[0], "0 0 0 50"));
  EXPECT_FALSE(Has(temps[1], "0 0 0 50"));
  // The third BAT sees the lines of both BATs before it, which shows that each read-back is merged
  // into the drawing before the next step.
  EXPECT_TRUE(Has(temps[2], "0 0 0 50"));
  EXPECT_TRUE(Has(temps[2], "0 50 50 50"));
  for (const char16_t* line : {u"0 0 200 0", u"0 0 0 50", u"0 50 50 50", u"50 50 50 0"}) {
    EXPECT_TRUE(Has(o.after, line)) << ToUtf8(line);
  }
  EXPECT_TRUE(Has(o.after, u"file=C:\\jww\\枠.jww"));
  EXPECT_FALSE(Has(o.after, u"")) << "no line beyond those written";
}

TEST_F(PlayTest, AChainNameIsNotTakenFromTheFolderOfTheBatThatWroteIt) {
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    // third.bat lies in sub, so from the folder of first.bat this name leads nowhere.
    FakeBatRunner::Write(run.temp, {"h/third.bat"});
  });
  PlayOutcome o = Run("run_chain/first.bat");
  EXPECT_EQ(o.status, PlayStatus::kChainMissing);
  runner_.On("second.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"h/third.bat"});
  });
  request_.bat = (root_ / "bats" / "run_chain" / "first.bat").u16string();
  // Replaces the first handler, so that the same name is now written by second.bat, which does lie
  // beside third.bat. It is still looked up from the folder of first.bat and is not found.
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"h/sub/second.bat"});
  });
  o = Run("run_chain/first.bat");
  EXPECT_EQ(o.status, PlayStatus::kChainMissing);
  EXPECT_NE(o.error.en.find("it is there from the folder of second.bat"), std::string::npos)
      << o.error.en;
}

TEST_F(PlayTest, HrRunsTheBatAgainUpToRepeatTimes) {
  runner_.On("repeat.bat", [&](const BatRun& run, BatRunResult&) {
    std::string p;
    for (const std::string& line : FakeBatRunner::ReadLines(run.temp)) {
      // Cuts off the four characters "hp1 ": "hp1 2 2" gives "2 2", and the BAT writes "pt 2 2".
      // The point drawn thus tells which run drew it.
      if (line.starts_with("hp1 ")) p = line.substr(4);
    }
    FakeBatRunner::Write(run.temp, {"hr", "pt " + p});
  });
  // Each run takes one point and asks for another run with "hr". One repeat is the default, so two
  // runs use two points; the third stays unused and the play still ends as done.
  request_.points = {{1, 1}, {2, 2}, {3, 3}};
  PlayOutcome o = Run("run_repeat/repeat.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  ASSERT_EQ(o.steps.size(), 2u);
  EXPECT_EQ(o.steps[1].reason, StepReason::kRepeat);
  EXPECT_TRUE(Has(o.after, u"pt 1 1"));
  EXPECT_TRUE(Has(o.after, u"pt 2 2"));
  ASSERT_FALSE(o.steps[1].notes.empty());
  EXPECT_NE(o.steps[1].notes.back().en.find("stopped after 1 repeat"), std::string::npos);
  // The limit counts the runs after the first: 2 gives three steps, and 0 gives one even though
  // the BAT writes "hr".
  request_.repeat = 2;
  EXPECT_EQ(Run("run_repeat/repeat.bat").steps.size(), 3u);
  request_.repeat = 0;
  request_.points = {{1, 1}};
  EXPECT_EQ(Run("run_repeat/repeat.bat").steps.size(), 1u);
}

TEST_F(PlayTest, ABatThatChainsToItselfStopsAtMaxChain) {
  runner_.On("loop.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"h/loop.bat", "0 0 1 1"});
  });
  PlayOutcome o = Run("run_loop/loop.bat");
  EXPECT_EQ(o.status, PlayStatus::kChainTooLong);
  // Without a setting the play stops after eight steps. Unlike repeat, max_chain counts the first
  // BAT as well: 3 gives three steps.
  EXPECT_EQ(o.steps.size(), 8u);
  request_.max_chain = 3;
  EXPECT_EQ(Run("run_loop/loop.bat").steps.size(), 3u);
}

TEST_F(PlayTest, ARunawayFileOf100MbIsNotReadBack) {
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    std::ofstream out{fs::path(run.temp), std::ios::binary | std::ios::trunc};
    // Lines of 9 bytes are added until 1,048,576 is reached: 116,509 lines, or 1,048,581 bytes. A
    // hundred chunks are therefore just over 100 times 2^20 bytes.
    const std::string chunk = [] {
      std::string c;
      while (c.size() < (1u << 20)) c += "0 0 1 1\r\n";
      return c;
    }();
    for (int mb = 0; mb < 100; ++mb) out << chunk;
  });
  PlayOutcome o = Run("run_chain/first.bat");
  EXPECT_EQ(o.status, PlayStatus::kTooLarge);
  EXPECT_NE(o.error.en.find("JWC_TEMP.TXT is 100 MB"), std::string::npos) << o.error.en;
  // Nothing was read back, so there is no drawing after, not even the unchanged one.
  EXPECT_TRUE(o.after.empty());
}

TEST_F(PlayTest, ABatThatDeletesItsOwnFolder) {
  runner_.On("vanish.bat", [&](const BatRun& run, BatRunResult&) {
    // The run's JWC_TEMP.TXT lay in this folder and goes with it, hence kMissing.
    fs::remove_all(fs::path(run.bat).parent_path());
  });
  PlayOutcome o = Run("run_vanish/vanish.bat");
  EXPECT_EQ(o.status, PlayStatus::kMissing);
  EXPECT_TRUE(o.after.empty());
}

TEST_F(PlayTest, WhatTheReadBackTakesDeletesAndReports) {
  // Each line takes another way through the read-back: "hd" deletes the selection, the five-number
  // arc is completed, the circle with a blank at the end is set apart, and "xyz a" cannot be
  // placed.
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    // "echo ci 0 0 5 >> JWC_TEMP.TXT" leaves a blank at the end.
    FakeBatRunner::Write(run.temp, {"hd", "ci 100 75 30 0 90", "ci 0 0 5 ", "xyz a"});
  });
  // The line from 0,0 to 200,0 lies inside. The other line goes up to y 150 and the circle spans y
  // 55 to 95, so both stay outside.
  request_.area = Area{-1, -1, 201, 1};  // the bottom line alone
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  const PlayStep& s = o.steps[0];
  EXPECT_EQ(s.selected, 1);
  // "hd" deletes the selection and not the whole drawing: one entity of three.
  EXPECT_EQ(s.deleted.total, 1);
  EXPECT_EQ(s.back.five_number_arcs, 1);
  EXPECT_EQ(s.back.trailing_blank_count, 1);
  ASSERT_EQ(s.back.trailing_blank.size(), 1u);
  // Line numbers count from 1 and include the "hd" line, so the circle is the third.
  EXPECT_EQ(s.back.trailing_blank[0].number, 3);
  EXPECT_EQ(s.back.unplaced_count, 1);
  EXPECT_FALSE(Has(o.after, u"0 0 200 0"));
  EXPECT_TRUE(Has(o.after, u"200 0 200 150"));
  // The read-back appends " 1 0", flatness and tilt, to the five numbers, because the reader wants
  // seven.
  EXPECT_TRUE(Has(o.after, u"ci 100 75 30 0 90 1 0"));
}

// Without hd the drawing after keeps every entity of the drawing and its
// file name, with what the BAT wrote added; a selection alone deletes
// nothing.
TEST_F(PlayTest, WithoutHdTheDrawingAfterKeepsEverything) {
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 50 50 50"});
  });
  request_.area = Area{-1, -1, 201, 1};
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  // The same area as in the test above, so the lack of "hd" is what keeps the bottom line.
  EXPECT_EQ(o.steps[0].selected, 1);
  for (const char16_t* line :
       {u"file=C:\\jww\\枠.jww", u"0 0 200 0", u"200 0 200 150", u"0 50 50 50"}) {
    EXPECT_TRUE(Has(o.after, line)) << ToUtf8(line);
  }
  // Counts instead of searching, so that the drawing's circle appearing twice would fail as well.
  EXPECT_EQ(std::count_if(o.after.begin(), o.after.end(),
                          [](const std::u16string& l) { return l.starts_with(u"ci "); }),
            1);
}

// What the view counts as added is what the drawing after holds: a line
// with a field that is no number is listed as the author's mistake (and
// given to the library, which reads the field as 0), a circle the library
// drops is not counted; a line ending in a blank is listed as that
// whatever its fields.
TEST_F(PlayTest, WhatIsCountedAsAddedIsWhatTheDrawingAfterHolds) {
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"the line is drawn", "ci 1 1 abc", "ci 50 25 ", "0 0 5>> ",
                                    "10 10 20 20", "ci 5 5 2"});
  });
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  const ReadBack& back = o.steps[0].back;
  // ASSERT, as the three entries are indexed next.
  ASSERT_EQ(back.not_number_count, 3);
  EXPECT_EQ(back.not_numbers[0].number, 1);
  EXPECT_EQ(back.not_numbers[0].text, u"the line is drawn");
  EXPECT_EQ(back.not_numbers[1].text, u"ci 1 1 abc");
  // ReadBackLine tests for numbers before it tests for a blank at the end, so this line is listed
  // for its "5>>" although it ends in a blank too.
  EXPECT_EQ(back.not_numbers[2].text, u"0 0 5>> ");
  ASSERT_EQ(back.trailing_blank_count, 1);
  EXPECT_EQ(back.trailing_blank[0].text, u"ci 50 25 ");
  // The drawing after, read as --out writes it.
  const fs::path after_file = root_ / "after.txt";
  ASSERT_TRUE(WriteTextFileLines(*system_, after_file.u16string(), o.after));
  // Reads the written file back with the library's own reader, so the count below rests on what
  // that reader stores and not on the lines alone.
  TJGdata after(*system_);
  ASSERT_TRUE(after.OpenTempFile(after_file.u16string()));
  // The 3 are the drawing's own two lines and circle, none of them deleted; the rest is what the
  // BAT added.
  EXPECT_EQ(o.steps[0].added.total, CountKinds(after).total - 3);
  EXPECT_TRUE(Has(o.after, u"10 10 20 20"));
  EXPECT_TRUE(Has(o.after, u"ci 5 5 2"));
  // "abc" is read as 0, which makes a circle of radius 0, and the library drops it.
  EXPECT_FALSE(Has(o.after, u"ci 1 1 0"));
}

// The drawing after holds the settings the drawing had lines for and no
// others (no paper size, text sizes or scales it never had).
TEST_F(PlayTest, TheDrawingAfterHoldsOnlyTheSettingsTheDrawingHad) {
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    FakeBatRunner::Write(run.temp, {"0 50 50 50"});
  });
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  // Matched as prefixes. The blank in "hs " and "hn " keeps them from matching a longer code that
  // begins with the same letters.
  for (const char16_t* code : {u"hzs", u"hcw", u"hch", u"hs ", u"hn "}) {
    EXPECT_FALSE(std::any_of(o.after.begin(), o.after.end(), [&](const std::u16string& l) {
      return l.starts_with(code);
    })) << ToUtf8(code);
  }
  EXPECT_TRUE(Has(o.after, u"hk 0"));
  EXPECT_TRUE(Has(o.after, u"file=C:\\jww\\枠.jww"));
}

// The lines the guides show as those a transformation writes most
// (tests/data/writeback/lines.txt, Shift_JIS, CR LF) mean what the guides
// say: a message, the selection deleted, a line, a circle, an arc, a text.
TEST_F(PlayTest, TheGuidesLinesToWriteBackMeanWhatTheGuidesSay) {
  const fs::path lines = fs::path(JWKEYS_TESTDATA_DIR) / "writeback" / "lines.txt";
  runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
    // The play has already put its file at this path, and without overwrite_existing copy_file
    // would throw. The bytes are copied as they are, so the read-back has to work out the encoding
    // itself.
    fs::copy_file(lines, fs::path(run.temp), fs::copy_options::overwrite_existing);
  });
  PlayOutcome o = Run("run_chain/first.bat");
  ASSERT_EQ(o.status, PlayStatus::kDone) << o.error.en;
  const PlayStep& s = o.steps[0];
  EXPECT_EQ(s.back.notices, (std::vector<std::u16string>{u"枠を描きました"}));
  EXPECT_TRUE(s.back.delete_selection);
  // No area is set in this test, so the selection is the whole drawing: two lines and a circle.
  EXPECT_EQ(s.deleted.total, 3);
  EXPECT_EQ(s.added.by_kind[kEntLine], 1);
  EXPECT_EQ(s.added.by_kind[kEntCircle], 1);
  EXPECT_EQ(s.added.by_kind[kEntArc], 1);
  EXPECT_EQ(s.added.by_kind[kEntText], 1);
  EXPECT_EQ(s.added.total, 4);
  // None of the three counts can be negative, so a sum of 0 means that each is 0.
  EXPECT_EQ(s.back.unplaced_count + s.back.not_number_count + s.back.trailing_blank_count, 0);
  EXPECT_TRUE(Has(o.after, u"0 0 100 0"));
}

TEST_F(PlayTest, EveryOutcomeOfAStepStopsThePlay) {
  struct Case {
    Lines written;  // empty: the file deleted
    PlayStatus status;
  };
  for (const Case& c : std::vector<Case>{{{"hq"}, PlayStatus::kNotRun},
                                         {{"he範囲を選んでください"}, PlayStatus::kError},
                                         {{}, PlayStatus::kMissing}}) {
    // Refers to c of this pass; the next pass and the handler after the loop replace it before
    // another Run.
    runner_.On("first.bat", [&](const BatRun& run, BatRunResult&) {
      if (c.written.empty()) {
        fs::remove(fs::path(run.temp));
      } else {
        FakeBatRunner::Write(run.temp, c.written);
      }
    });
    PlayOutcome o = Run("run_chain/first.bat");
    EXPECT_EQ(o.status, c.status);
    // The step that stopped the play is still reported, unlike a missing choice, which leaves no
    // step.
    EXPECT_EQ(o.steps.size(), 1u);
  }
  // Leaves the temp file as the play wrote it, so the time-out alone decides the status.
  runner_.On("first.bat", [](const BatRun&, BatRunResult& r) { r.process.timed_out = true; });
  EXPECT_EQ(Run("run_chain/first.bat").status, PlayStatus::kTimedOut);
}

// A drawing is taken when it begins as Jw_cad writes an exchange file: "hq",
// "file=" or another "h" line first, after a UTF-8 byte-order mark; not
// binary, and not another text.
TEST(LooksLikeExchangeFileTest, TakesWhatJwCadWritesFirst) {
  using namespace std::string_view_literals;
  // The entries with null bytes carry the sv suffix, which keeps the full length; a view made from
  // a plain literal would end at the first null and miss the binary part.
  const struct {
    std::string_view bytes;
    bool taken;
  } cases[] = {
      {"hq\r\nlg0\r\n0 0 10 0\r\n", true},
      {"\xEF\xBB\xBFhq\r\n", true},
      {"file=C:\\jww\\plan.jww\r\n", true},
      {"\xEF\xBB\xBF"
       "file=\r\n",
       true},
      {"hn 0 0 100 100\r\n", true},
      {"", false},
      {"\xEF\xBB\xBF", false},
      {"0 0 10 0\r\nhq\r\n", false},
      {" hq\r\n", false},
      {"REM #jww\r\n", false},      // a BAT given in the drawing's place
      {"hq\r\n\0\0\0\0"sv, false},  // binary after a text start
      {"MZ\x90\0\x03\0"sv, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LooksLikeExchangeFile(c.bytes), c.taken) << '"' << c.bytes << '"';
  }
}

}  // namespace
}  // namespace jwkeys
