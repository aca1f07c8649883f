#include "app/run.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/run_fixture.h"
#include "gtest/gtest.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

using RunTest = RunFixture;

TEST_F(RunTest, WithoutArgumentsNothingIsSearchedOrReported) {
  Run(u"");
  EXPECT_TRUE(fake_.calls.empty());
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange], kExchangeUtf8);
  EXPECT_EQ(fake_.files[kDat], kDatAt50);
  EXPECT_EQ(form_.log,
            (std::vector<std::string>{"minimize", "position 50,50", "status ''", "close"}));
}

TEST_F(RunTest, ShowsRestoresAndActivatesTheDrawingsWindow) {
  Run(u"^c");
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 5", "restore 5", "front 5"}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d17 d67 u67 u17 u67");
  EXPECT_EQ(fake_.waits, std::vector<double>{0.2});
  EXPECT_EQ(fake_.files[kExchange], kExchangeUtf8);
  EXPECT_EQ(form_.log.back(), "close");
}

// Another program's window, and a dialog of Jw_cad's own process.
constexpr WindowId kMail = 9;
constexpr WindowId kJwwDialog = 6;

void AddOtherWindows(RecordingPlatform& fake) {
  fake.windows.push_back({.id = kMail, .title = u"Inbox - Mail", .process = 2});
  fake.windows.push_back({.id = kJwwDialog, .title = u"印刷", .owner = 5, .process = 1});
}

struct OutcomeCase {
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::u16string arguments;
  std::function<void(RecordingPlatform&, FailingPlatform&)> setup;
  std::string events;    // every key event of the run
  std::string exchange;  // JWC_TEMP.TXT afterwards
};

class RunOutcomeTest : public RunFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// The report line says "sent" only when every group of the script reached
// Jw_cad; each way of falling short says "not sent". The rest of the run is
// the same in every case: the position file is written and the window closes.
TEST_P(RunOutcomeTest, ReportLineAndKeys) {
  AddOtherWindows(fake_);
  if (GetParam().setup) GetParam().setup(fake_, failing_);
  Run(GetParam().arguments);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), GetParam().events);
  EXPECT_EQ(fake_.files[kExchange], GetParam().exchange);
  EXPECT_EQ(fake_.files[kDat], kDatAt50);
  EXPECT_EQ(form_.log.back(), "close");
}

// After the first group (its last event), the foreground moves to w.
std::function<void(RecordingPlatform&, FailingPlatform&)> FrontAfterFirstGroup(WindowId w,
                                                                               std::size_t events) {
  return [w, events](RecordingPlatform& fake, FailingPlatform&) {
    fake.after_key = [&fake, w, events] {
      if (fake.keys_sent.size() == events) fake.foreground = w;
    };
  };
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Sent", u"^c 0 1", nullptr, "d17 d67 u67 u17 u67", kSentUtf8},
        // A script of pauses alone sends every group it has.
        OutcomeCase{"OnlyAPause", u"{5} 0 1", nullptr, "", kSentUtf8},
        OutcomeCase{"NoWindow", u"a 0 1",
                    [](RecordingPlatform& fake, FailingPlatform&) {
                      fake.windows[0].title = u"other.jww - jw_win";
                    },
                    "", kNotSentUtf8},
        OutcomeCase{
            "WindowClosedBeforeSending", u"abc 0 1",
            [](RecordingPlatform&, FailingPlatform& failing) { failing.VanishAfterEnumeration(5); },
            "", kNotSentUtf8},
        OutcomeCase{"NotActivated", u"a 0 1",
                    [](RecordingPlatform& fake, FailingPlatform&) {
                      fake.foreground = kMail;
                      fake.refuse_front = fake.refuse_forced_front = true;
                    },
                    "", kNotSentUtf8},
        OutcomeCase{"AnotherProgramTookTheFront", u"^c{5}^v 0 1", FrontAfterFirstGroup(kMail, 5),
                    "d17 d67 u67 u17 u67", kNotSentUtf8},
        OutcomeCase{"JwwDialogTookTheFront", u"^c{5}^v 0 1", FrontAfterFirstGroup(kJwwDialog, 5),
                    "d17 d67 u67 u17 u67 d17 d86 u86 u17 u86", kSentUtf8},
        OutcomeCase{"UnclosedEscape", u"ab{Xcd 0 1", nullptr, "", kNotSentUtf8},
        OutcomeCase{"FailingGroup", u"a{}b 0 1", nullptr, "d65 u65 u65", kNotSentUtf8},
        // "_" would press the Sleep key.
        OutcomeCase{"RefusedCharacter", u"a_b 0 1", nullptr, "d65 u65 u65", kNotSentUtf8},
        // The user keeps a modifier held down from the second group on.
        OutcomeCase{"ModifierHeld", u"ab 0 1",
                    [](RecordingPlatform& fake, FailingPlatform&) {
                      fake.modifier_script = {false};
                      fake.modifiers_default = true;
                    },
                    "d65 u65 u65", kNotSentUtf8},
        // Input blocked: the system takes only part of the first group.
        OutcomeCase{"GroupTakenInPart", u"^ab 0 1",
                    [](RecordingPlatform&, FailingPlatform& failing) { failing.InsertOnly(1, 1); },
                    "d17 u17", kNotSentUtf8},
        // The first group goes out whole; the case mapping fails from then on.
        OutcomeCase{"FailingCaseMapping", u"ab{ENTER} 0 1",
                    [](RecordingPlatform& fake, FailingPlatform& failing) {
                      fake.after_key = [&fake, &failing] {
                        if (fake.keys_sent.size() == 3) failing.FailUpperCase();
                      };
                    },
                    "d65 u65 u65", kNotSentUtf8},
        // Another program holds the clipboard for two attempts.
        OutcomeCase{"ClipboardHeldBriefly", u"{X東京}{ENTER} 0 1",
                    [](RecordingPlatform&, FailingPlatform& failing) { failing.HoldClipboard(2); },
                    "d17 d86 u86 u17 u86 d13 u13 u13", kSentUtf8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, ReportFlag) {
  const struct {
    std::u16string arguments;
    bool report;
  } cases[] = {
      {u"a 0.1", false},  {u"a 0.1 0", false}, {u"a 0.1 abc", false},
      {u"a 0.1 1", true}, {u"a 0.1 -1", true}, {u"a 0.1 2", true},
  };
  for (const auto& c : cases) {
    fake_.files[kExchange] = kExchangeUtf8;
    Run(c.arguments);
    EXPECT_EQ(fake_.files[kExchange], c.report ? kSentUtf8 : kExchangeUtf8) << ToUtf8(c.arguments);
  }
}

TEST_F(RunTest, KeyWaitArgument) {
  const struct {
    std::u16string arguments;
    double wait;
  } cases[] = {{u"a", 0.2}, {u"a 0.5", 0.5}, {u"a abc", 0.0}, {u"a -1", -1.0}};
  for (const auto& c : cases) {
    fake_.waits.clear();
    Run(c.arguments);
    EXPECT_EQ(fake_.waits, std::vector<double>{c.wait}) << ToUtf8(c.arguments);
  }
}

TEST_F(RunTest, ReportKeepsTheAnsiEncodingOfTheExchangeFile) {
  if (system_->EncodeAnsi(u"メ") != "\x83\x81") GTEST_SKIP() << "ANSI code page is not 932 here";
  fake_.files[kExchange] = "file=C:\\work\\plan.jww\r\n";
  fake_.windows[0].title = u"other.jww - jw_win";
  Run(u"a 0 1");
  EXPECT_EQ(fake_.files[kExchange],
            "h#\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x91\x97\x90\x4d\x8f\x6f\x97\x88\x82\xdc"
            "\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\r\n");
}

TEST_F(RunTest, MissingExchangeFileLooksForAnUntitledDrawing) {
  fake_.files.erase(kExchange);
  fake_.windows[0].title = u"無題 - jw_win";
  Run(u"a 0 1");
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
  EXPECT_EQ(fake_.files[kExchange], system_->EncodeAnsi(u"h#メッセージ送信しました") + "\r\n");
}

TEST_F(RunTest, WindowPositionIsReadAndWrittenBack) {
  fake_.files[kDat] = "abc\r\n300\r\n";
  Run(u"");
  EXPECT_EQ(form_.log[1], "position 0,300");
  EXPECT_EQ(fake_.files[kDat], kBom + "0\r\n300\r\n");

  fake_.files[kDat] = "120\r\n80";
  Run(u"");
  EXPECT_EQ(fake_.files[kDat], kBom + "120\r\n80\r\n");
}

// A clipboard that stays held is the one error the run does not handle: the
// error dialog, and nothing after it (no report, no position file, no close).
TEST_F(RunTest, ClipboardHeldForGoodEndsTheRunAtTheErrorDialog) {
  failing_.HoldClipboard(FailingPlatform::kForGood);
  Run(u"{X東京}{ENTER} 0 1");
  ASSERT_EQ(form_.log.size(), 4u);
  // The dialog shows what the platform said, unchanged.
  EXPECT_EQ(form_.log[3], "error cannot open the clipboard: another program holds it");
  EXPECT_TRUE(fake_.clipboard_history.empty());
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange], kExchangeUtf8);
  EXPECT_FALSE(fake_.FileExists(kDat));
}

TEST(ReadRunArgumentsTest, DefaultsAndValues) {
  const RunArguments none = ReadRunArguments({u"prog"});
  EXPECT_EQ(none.script, u"");
  EXPECT_EQ(none.key_wait, 0.2);
  EXPECT_EQ(none.report_flag, 0);
  const RunArguments all = ReadRunArguments({u"prog", u"a", u"1.5", u"$10", u"9"});
  EXPECT_EQ(all.script, u"a");
  EXPECT_EQ(all.key_wait, 1.5);
  EXPECT_EQ(all.report_flag, 16);
}

}  // namespace
}  // namespace jwkeys
