#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// Jw_cad's window 4 and one of its dialogs 5 (process 10); another
// program's window 9 (process 20).
constexpr WindowId kJww = 4;
constexpr WindowId kJwwDialog = 5;
constexpr WindowId kMail = 9;

class ActivationTest : public ::testing::Test {
 protected:
  ActivationTest() : sender_(failing_) {
    fake_.windows = {
        {.id = kJww, .title = u"plan.jww - jw_win", .process = 10},
        {.id = kJwwDialog, .title = u"印刷", .owner = kJww, .process = 10},
        {.id = kMail, .title = u"Inbox - Mail", .process = 20},
    };
    fake_.foreground = kMail;  // the user was busy elsewhere
    sender_.JwwWnd = kJww;
    sender_.KeyWait = 0;
  }

  // After the n-th key event, the foreground moves to w.
  void FrontAfterKeys(std::size_t n, WindowId w) {
    fake_.after_key = [this, n, w] {
      if (fake_.keys_sent.size() == n) fake_.foreground = w;
    };
  }
  int Polls() const {
    int polls = 0;
    for (double w : fake_.waits) polls += w == 0.01;
    return polls;
  }

  RecordingPlatform fake_;
  FailingPlatform failing_{fake_};
  KeySender sender_;
};

TEST_F(ActivationTest, TakenAtOnceNoSecondTry) {
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kSent);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4"}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
  EXPECT_EQ(Polls(), 0);
}

// Jw_cad cannot be brought to the front: nothing is sent, and the user's
// clipboard keeps what it held.
TEST_F(ActivationTest, RefusedActivationLeavesTheClipboardUntouched) {
  fake_.refuse_front = true;
  fake_.refuse_forced_front = true;
  EXPECT_EQ(sender_.SendMessageText(u"{Xab}c"), SendResult::kNotActivated);
  EXPECT_TRUE(fake_.clipboard_history.empty());
  EXPECT_TRUE(fake_.keys_sent.empty());
}

TEST_F(ActivationTest, RefusedThenTheFallbackBringsItToTheFront) {
  fake_.refuse_front = true;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kSent);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4", "force 4"}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

TEST_F(ActivationTest, RefusedAndTheFallbackFailsSendsNothing) {
  fake_.refuse_front = fake_.refuse_forced_front = true;
  EXPECT_EQ(sender_.SendToJww(u"{X}a{5}b"), SendResult::kNotActivated);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4", "force 4"}));
  EXPECT_TRUE(fake_.keys_sent.empty());
  // Both asks refused at once and another program in front: nothing is
  // waited for, not even the script's pause.
  EXPECT_TRUE(fake_.waits.empty());
}

// Taken but never becoming the foreground (another window keeps it): the
// short wait, then the fallback, then nothing.
TEST_F(ActivationTest, AcceptedButNotTakingWaitsThenFallsBack) {
  fake_.foreground_script = std::vector<WindowId>(300, kMail);
  fake_.refuse_forced_front = true;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNotActivated);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4", "force 4"}));
  EXPECT_EQ(Polls(), 100);  // one second in steps of 10 ms
  EXPECT_TRUE(fake_.keys_sent.empty());
}

// A busy Jw_cad in front: its thread reads no messages, so its focus is not
// (yet) set where the system can see it. It is Jw_cad in front all the same.
TEST_F(ActivationTest, BusyJwwInFrontGetsTheScript) {
  fake_.foreground = kJww;
  fake_.windows[0].thread_focus = false;
  EXPECT_EQ(sender_.SendToJww(u"^s"), SendResult::kSent);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4"}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d17 d83 u83 u17 u83");
}

TEST_F(ActivationTest, ForegroundFlippingAwayDuringTheWaitIsTriedOnceMore) {
  // Jw_cad shows in front without focus, then the mail window takes over.
  fake_.windows[0].thread_focus = false;
  fake_.foreground_script = {kJww, kJww};
  fake_.foreground_script.resize(300, kMail);
  fake_.refuse_forced_front = true;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNotActivated);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4", "force 4"}));
  EXPECT_TRUE(fake_.keys_sent.empty());
}

TEST_F(ActivationTest, UnreadableProcessSendsNothing) {
  fake_.windows[0].process = 0;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNotActivated);
  EXPECT_TRUE(fake_.keys_sent.empty());
}

// The foreground moves to another program after the first group: exactly
// that group reached Jw_cad, its Ctrl released; nothing after it.
TEST_F(ActivationTest, AnotherProgramInFrontEndsTheScript) {
  FrontAfterKeys(5, kMail);
  EXPECT_EQ(sender_.SendToJww(u"^c{5}^v{ENTER}"), SendResult::kNotInFront);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d17 d67 u67 u17 u67");
  // The pause was played; then no second activation.
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"show 4", "front 4"}));
}

TEST_F(ActivationTest, JwwDialogInFrontGetsTheRest) {
  FrontAfterKeys(3, kJwwDialog);
  EXPECT_EQ(sender_.SendToJww(u"a{TAB 2}"), SendResult::kSent);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65 d9 u9 u9 d9 u9 u9");
}

// A dialog that just closed leaves no foreground window for a moment.
TEST_F(ActivationTest, NoForegroundForAMomentIsWaitedFor) {
  fake_.foreground_script = {kJww, 0, 0, 0, kJww};  // activation reads one
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kSent);
  EXPECT_EQ(Polls(), 3);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

TEST_F(ActivationTest, NoForegroundForLongEndsTheScript) {
  FrontAfterKeys(3, 0);
  EXPECT_EQ(sender_.SendToJww(u"ab"), SendResult::kNotInFront);
  EXPECT_EQ(Polls(), 100);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

TEST_F(ActivationTest, JwwWindowClosingDuringTheScriptEndsIt) {
  // The dialog stays in front, but the main window has gone.
  fake_.after_key = [this] {
    if (fake_.keys_sent.size() == 3) {
      fake_.foreground = kJwwDialog;
      fake_.windows[0].exists = false;
    }
  };
  EXPECT_EQ(sender_.SendToJww(u"ab"), SendResult::kNotInFront);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

// The foreground window closes between reading it and reading its process,
// or its process cannot be read: as no foreground window, for a moment.
TEST_F(ActivationTest, ForegroundWindowWithoutProcessCountsAsNone) {
  fake_.windows.push_back({.id = 8, .title = u"closing", .exists = false});
  fake_.windows.push_back({.id = 7, .title = u"odd", .process = 0});
  fake_.foreground_script = {kJww, 8, 7, kJww};
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kSent);
  EXPECT_EQ(Polls(), 2);
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");

  fake_.keys_sent.clear();
  fake_.foreground_script.assign(500, 7);
  fake_.foreground_reads = 0;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNotActivated);
  EXPECT_TRUE(fake_.keys_sent.empty());
}

TEST_F(ActivationTest, WindowGoneBeforeSendingGetsNothing) {
  fake_.windows[0].exists = false;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNoWindow);
  EXPECT_TRUE(fake_.calls.empty());
  sender_.JwwWnd = 0;
  EXPECT_EQ(sender_.SendToJww(u"a"), SendResult::kNoWindow);
  EXPECT_TRUE(fake_.keys_sent.empty());
}

}  // namespace
}  // namespace jwkeys
