// The whole run with the system failing under it: files that cannot be
// written or read, a clipboard held by another program, a window that closes
// between search and send, a case mapping that fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/run.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

const std::u16string kExchange = u"C:\\tools\\JWC_TEMP.TXT";
const std::u16string kDat = u"C:\\tools\\jwkeys.dat";
// UTF-8 with a byte-order mark, so that the report line is written in UTF-8.
const std::string kExchangeIn =
    "\xEF\xBB\xBF"
    "file=C:\\work\\plan.jww\r\n";
const std::string kSentReport = "\xEF\xBB\xBF" + ToUtf8(u"h#メッセージ送信しました") + "\r\n";
const std::string kDatAt50 =
    "\xEF\xBB\xBF"
    "50\r\n50\r\n";

class RecordingForm : public RunForm {
 public:
  void Minimize() override {}
  int Left() override { return left; }
  int Top() override { return top; }
  void SetPosition(int l, int t) override {
    left = l;
    top = t;
  }
  void SetStatusText(const std::u16string&) override {}
  void ShowError(const std::u16string& message) override { errors.push_back(message); }
  void Close() override { closed = true; }

  int left = 0;
  int top = 0;
  std::vector<std::u16string> errors;
  bool closed = false;
};

// The recording fake with a hook on every key event.
class HookedFake : public FakePlatform {
 public:
  void KeyEvent(std::uint8_t virtual_key, bool key_up) override {
    FakePlatform::KeyEvent(virtual_key, key_up);
    if (on_key) on_key();
  }
  std::function<void()> on_key;
};

class FaultInjectionTest : public ::testing::Test {
 protected:
  FaultInjectionTest() {
    fake_.executable_path = u"C:\\tools\\jwkeys.exe";
    fake_.files[kExchange] = kExchangeIn;
    fake_.windows = {{7, u"plan.jww - jw_win"}};
  }

  void Run(const std::u16string& arguments) {
    fake_.command_line = u"C:\\tools\\jwkeys.exe " + arguments;
    FormShow(failing_, form_);
  }

  bool Played() const { return !fake_.keys_sent.empty(); }
  bool Has(const std::u16string& path) const { return fake_.files.count(path) != 0; }

  HookedFake fake_;
  FailingPlatform failing_{fake_};
  RecordingForm form_;
};

struct WriteCase {
  const char* name;
  const char16_t* path;
  WriteFault fault;
};

class FailingWriteTest : public FaultInjectionTest,
                         public ::testing::WithParamInterface<WriteCase> {};

// Whether creating the file fails or writing fails half-way, no file is left
// at the path (not even the old exchange file) and the rest of the run goes on.
TEST_P(FailingWriteTest, LeavesNoFileAndTheRunGoesOn) {
  const std::u16string path = GetParam().path;
  failing_.FailWrites(GetParam().fault, path);
  Run(u"a 0 1");
  EXPECT_EQ(failing_.failed_writes, 1);
  EXPECT_FALSE(Has(path));
  EXPECT_TRUE(Played());
  if (path != kExchange) {
    EXPECT_EQ(fake_.files[kExchange], kSentReport);
  }
  if (path != kDat) {
    EXPECT_EQ(fake_.files[kDat], kDatAt50);
  }
  EXPECT_TRUE(form_.errors.empty());
  EXPECT_TRUE(form_.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailingWriteTest,
    ::testing::Values(
        WriteCase{"ExchangeAtCreation", u"C:\\tools\\JWC_TEMP.TXT", WriteFault::kAtCreation},
        WriteCase{"ExchangeMidWrite", u"C:\\tools\\JWC_TEMP.TXT", WriteFault::kMidWrite},
        WriteCase{"DatAtCreation", u"C:\\tools\\jwkeys.dat", WriteFault::kAtCreation},
        WriteCase{"DatMidWrite", u"C:\\tools\\jwkeys.dat", WriteFault::kMidWrite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultInjectionTest, APartialFileThatCannotBeDeletedStaysAndTheRunEnds) {
  failing_.FailWrites(WriteFault::kMidWrite, kExchange, FailingPlatform::kForGood, 4);
  failing_.FailRemoves(kExchange);
  Run(u"a 0 1");
  EXPECT_EQ(fake_.files[kExchange], kSentReport.substr(0, 4));
  EXPECT_EQ(fake_.files[kDat], kDatAt50);
  EXPECT_TRUE(form_.closed);
}

TEST_F(FaultInjectionTest, UnreadableFilesCountAsAbsent) {
  fake_.files[kDat] =
      "\xEF\xBB\xBF"
      "300\r\n400\r\n";
  failing_.FailReads();
  Run(u"a 0 1");
  // No drawing name: the search looks for an untitled drawing and finds none.
  EXPECT_FALSE(Played());
  ASSERT_TRUE(Has(kExchange));
  EXPECT_EQ(fake_.files[kExchange].rfind("h#", 0), 0u);
  EXPECT_EQ(form_.left, 50);
  EXPECT_EQ(form_.top, 50);
  EXPECT_TRUE(form_.closed);
}

TEST_F(FaultInjectionTest, ClipboardHeldForAWhileIsRetried) {
  failing_.HoldClipboard(3);
  Run(u"{Xtext}{ENTER} 0 1");
  EXPECT_EQ(failing_.failed_clipboard_attempts, 3);
  EXPECT_EQ(fake_.clipboard_history, std::vector<std::u16string>{u"text"});
  EXPECT_TRUE(Played());
  EXPECT_EQ(fake_.files[kExchange], kSentReport);
  EXPECT_TRUE(form_.errors.empty());
  EXPECT_TRUE(form_.closed);
}

// A clipboard that stays held is the one error the run does not handle: the
// error dialog, and nothing after it (no report, no position file, no close).
TEST_F(FaultInjectionTest, ClipboardHeldForGoodEndsTheRunAtTheErrorDialog) {
  failing_.HoldClipboard(FailingPlatform::kForGood);
  Run(u"{Xtext}{ENTER} 0 1");
  EXPECT_GT(failing_.clipboard_attempts, 1);
  EXPECT_TRUE(fake_.clipboard_history.empty());
  EXPECT_FALSE(Played());
  ASSERT_EQ(form_.errors.size(), 1u);
  EXPECT_FALSE(form_.errors[0].empty());
  EXPECT_EQ(fake_.files[kExchange], kExchangeIn);
  EXPECT_FALSE(Has(kDat));
  EXPECT_FALSE(form_.closed);
}

TEST_F(FaultInjectionTest, WindowClosedBetweenSearchAndSendGetsNothing) {
  failing_.VanishAfterEnumeration(7);
  Run(u"abc 0 1");
  EXPECT_FALSE(Played());
  for (const std::string& call : fake_.calls) EXPECT_EQ(call, "enum");
  // The window was found, so the run reports success all the same.
  EXPECT_EQ(fake_.files[kExchange], kSentReport);
  EXPECT_TRUE(form_.closed);
}

TEST_F(FaultInjectionTest, FailingCaseMappingEndsTheScript) {
  // The first group goes out whole; the mapping fails from then on.
  fake_.on_key = [&] {
    if (fake_.keys_sent.size() == 3) failing_.FailUpperCase();
  };
  Run(u"ab{ENTER} 0 1");
  EXPECT_EQ(fake_.keys_sent, (std::vector<RecordedKey>{{65, false}, {65, true}, {65, true}}));
  EXPECT_GE(failing_.failed_upper_cases, 1);
  EXPECT_EQ(fake_.files[kExchange], kSentReport);
  EXPECT_TRUE(form_.errors.empty());
  EXPECT_TRUE(form_.closed);
}

TEST_F(FaultInjectionTest, CaseMappingFailingInAModifierGroupLeavesNoKeyDown) {
  fake_.on_key = [&] { failing_.FailUpperCase(); };  // after Ctrl is down
  Run(u"^a 0 1");
  ASSERT_FALSE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.keys_sent.front(), (RecordedKey{17, false}));
  EXPECT_EQ(fake_.keys_sent.back(), (RecordedKey{17, true}));
  EXPECT_TRUE(form_.closed);
}

}  // namespace
}  // namespace jwkeys
