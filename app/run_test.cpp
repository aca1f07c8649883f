#include "app/run.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/fake_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// Records what the run does with its window.
class FakeForm : public RunForm {
 public:
  std::vector<std::string> log;
  int left = 0;
  int top = 0;

  void Minimize() override { log.push_back("minimize"); }
  int Left() override { return left; }
  int Top() override { return top; }
  void SetPosition(int new_left, int new_top) override {
    left = new_left;
    top = new_top;
    log.push_back("position " + std::to_string(left) + "," + std::to_string(top));
  }
  void SetStatusText(const std::u16string& text) override {
    log.push_back("status '" + ToUtf8(text) + "'");
  }
  void ShowError(const std::u16string& message) override {
    log.push_back("error " + ToUtf8(message));
  }
  void Close() override { log.push_back("close"); }
};

constexpr char kBom[] = "\xEF\xBB\xBF";
const std::u16string kExchange = u"C:\\tools\\JWC_TEMP.TXT";
const std::u16string kDat = u"C:\\tools\\jwkeys.dat";
const std::string kExchangeUtf8 = std::string(kBom) + "file=C:\\work\\plan.jww\r\n";
const std::string kSentUtf8 = std::string(kBom) + "h#メッセージ送信しました\r\n";
const std::string kNotSentUtf8 = std::string(kBom) + "h#メッセージ送信出来ませんでした\r\n";

class RunTest : public ::testing::Test {
 protected:
  RunTest() : system_(MakeSystemPlatform()), fake_(system_.get()) {
    fake_.executable_path = u"C:\\tools\\jwkeys.exe";
    fake_.files[kExchange] = kExchangeUtf8;
    fake_.windows.push_back({.id = 5, .title = u"Plan.jww - jw_win", .minimized = true});
  }

  void Run(const std::u16string& arguments) {
    fake_.command_line = u"\"C:\\tools\\jwkeys.exe\" " + arguments;
    FormShow(failing_, form_);
  }
  bool Searched() const {
    return std::find(fake_.calls.begin(), fake_.calls.end(), "enum") != fake_.calls.end();
  }

  std::unique_ptr<Platform> system_;
  FakePlatform fake_;
  FailingPlatform failing_{fake_};  // unarmed, it passes every call on
  FakeForm form_;
};

TEST_F(RunTest, WithoutArgumentsNothingIsSearchedOrReported) {
  Run(u"");
  EXPECT_FALSE(Searched());
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange], kExchangeUtf8);
  EXPECT_EQ(fake_.files[kDat], std::string(kBom) + "50\r\n50\r\n");
  EXPECT_EQ(form_.log,
            (std::vector<std::string>{"minimize", "position 50,50", "status ''", "close"}));
}

TEST_F(RunTest, SendsToTheDrawingsWindow) {
  Run(u"^c");
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 5", "restore 5", "front 5"}));
  EXPECT_EQ(fake_.keys_sent.size(), 5u);
  EXPECT_EQ(fake_.waits, std::vector<double>{0.2});
  EXPECT_EQ(fake_.files[kExchange], kExchangeUtf8);
  EXPECT_EQ(form_.log.back(), "close");
}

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

TEST_F(RunTest, NoMatchingWindowReportsFailure) {
  fake_.windows[0].title = u"other.jww - jw_win";
  Run(u"a 0 1");
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange], kNotSentUtf8);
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
  EXPECT_EQ(fake_.keys_sent.size(), 3u);
  EXPECT_TRUE(fake_.FileExists(kExchange));
}

TEST_F(RunTest, SuccessIsReportedEvenWhenTheScriptSendsNothing) {
  fake_.after_enumeration = [this] { fake_.windows[0].exists = false; };
  Run(u"{X東京}a 0 1");
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange], kSentUtf8);
}

TEST_F(RunTest, WindowPositionIsReadAndWrittenBack) {
  fake_.files[kDat] = "abc\r\n300\r\n";
  Run(u"");
  EXPECT_EQ(form_.log[1], "position 0,300");
  EXPECT_EQ(fake_.files[kDat], std::string(kBom) + "0\r\n300\r\n");

  fake_.files[kDat] = "120\r\n80";
  Run(u"");
  EXPECT_EQ(fake_.files[kDat], std::string(kBom) + "120\r\n80\r\n");
}

TEST_F(RunTest, ClipboardHeldBrieflyIsWaitedFor) {
  failing_.HoldClipboard(2);
  Run(u"{X東京} 0 1");
  EXPECT_EQ(fake_.clipboard(), u"東京");
  EXPECT_EQ(fake_.keys_sent.size(), 5u);
  EXPECT_EQ(fake_.files[kExchange], kSentUtf8);
  EXPECT_EQ(form_.log.back(), "close");
}

TEST_F(RunTest, ClipboardHeldForGoodEndsTheRunAtTheErrorDialog) {
  failing_.HoldClipboard(FailingPlatform::kForGood);
  Run(u"{X東京} 0 1");
  ASSERT_EQ(form_.log.size(), 4u);
  EXPECT_EQ(form_.log[3].rfind("error ", 0), 0u) << form_.log[3];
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
