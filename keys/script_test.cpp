#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "keys/script_steps.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// What the interpreter did as one line: "clip=東京 | ^V | {ENTER}" for a
// clipboard text and two sent groups, "pause 0.5" for a pause, a "!" after a
// group that failed. Each group must have been preceded by its own wait.
std::string Log(const std::vector<ScriptStep>& steps) {
  auto show = [](const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
      out += c == u'\0' ? std::string("␀") : ToUtf8(std::u16string(1, c));
    }
    return out;
  };
  std::string log;
  auto add = [&log](const std::string& entry) { log += (log.empty() ? "" : " | ") + entry; };
  int pending_waits = 0;
  for (const ScriptStep& step : steps) {
    switch (step.kind) {
      case ScriptStep::Kind::kClipboard:
        add("clip=" + show(step.text));
        break;
      case ScriptStep::Kind::kWait:
        ++pending_waits;
        break;
      case ScriptStep::Kind::kPause: {
        std::string text = std::to_string(step.seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        add("pause " + text);
        break;
      }
      case ScriptStep::Kind::kGroup:
        EXPECT_EQ(pending_waits, 1) << "a group without its own wait: " << show(step.text);
        pending_waits = 0;
        add(show(step.text) + (step.outcome.sent() ? "" : "!"));
        break;
    }
  }
  return log;
}

// The waits and pauses the steps announce, in order.
std::vector<double> WaitsOf(const std::vector<ScriptStep>& steps) {
  std::vector<double> waits;
  for (const ScriptStep& step : steps) {
    if (step.kind == ScriptStep::Kind::kWait || step.kind == ScriptStep::Kind::kPause) {
      waits.push_back(step.seconds);
    }
  }
  return waits;
}

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : sender_(failing_, &observer_) {
    fake_.windows.push_back({.id = 7, .title = u"plan.jww - jw_win"});
    sender_.JwwWnd = 7;
  }

  RecordingPlatform fake_;
  FailingPlatform failing_{fake_};  // unarmed, it passes every call on
  StepRecorder observer_;
  KeySender sender_;
};

struct ScriptCase {
  std::u16string script;
  std::string actions;
};

TEST_F(ScriptTest, GroupsWaitsPausesAndRepeats) {
  const ScriptCase cases[] = {
      {u"abc", "a | b | c"},
      {u"^c", "^c"},
      {u"^@~{F1}x", "^@~{F1} | x"},
      {u"^^^^a", "^^^^ | a"},
      {u"{ENTER}{5}{TAB 3}", "{ENTER} | pause 0.5 | {TAB} | {TAB} | {TAB}"},
      {u"^{TAB 2}", "^{TAB} | ^{TAB}"},
      {u"{TAB 0}x", "x"},
      {u"{TAB -2}", "{TAB} | {TAB}"},
      {u"{TAB -2147483648}x", "x"},
      {u"{TAB 3x}x", "x"},
      {u"{0}", "{0}"},
      {u"{-5}", "{-5}"},
      {u"{$A}", "pause 1"},
      {u"{5あ}", "pause 0.5"},
      {u"{ 5}", "pause 0.5"},
      {u"{5 }x", "x"},
      {u"{x1F}", "pause 3.1"},
      {u"a^", "a | ^␀"},
      {u"^", "^␀"},
      {u"~~~", "~~~␀"},
      {u"{TAB", "{TAB␀"},
      {u"{", "{␀"},
      {u"a b", "a |   | b"},
      {u"^ ", "^ "},
      {u"{}x", "{}!"},
      {u"^{ 2}a", "^{}!"},
      {u"{X東京}{ENTER}", "clip=東京 | ^V | {ENTER}"},
      {u"{X1}{X2}", "clip=1 | ^V | pause 0.2"},
      {u"{Xab}{Xyz}", "clip=ab | ^V | {Xyz}"},
      {u"{Xab}{Xcd}", "clip=ab | ^V | pause 20.5"},
      {u"a{X}b", "clip= | a | ^V | b"},
      {u"{X{a b}", "clip={a b | ^V"},
      {u"ab{Xcd", ""},
      {u"{xab}", "pause 17.1"},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.script));
    fake_.waits.clear();
    observer_.steps.clear();
    sender_.SendMessageText(c.script);
    EXPECT_EQ(Log(observer_.steps), c.actions);
    EXPECT_EQ(fake_.waits, WaitsOf(observer_.steps));
  }
}

TEST_F(ScriptTest, EveryGroupWaitsKeyWaitEvenWhenZeroOrNegative) {
  for (double key_wait : {0.5, 0.0, -1.0}) {
    fake_.waits.clear();
    sender_.KeyWait = key_wait;
    sender_.SendToJww(u"a{TAB 2}");
    EXPECT_EQ(fake_.waits, std::vector<double>(3, key_wait));
  }
}

TEST_F(ScriptTest, KeysOfARepeatedModifierGroup) {
  sender_.SendToJww(u"^{TAB 2}");
  const std::vector<RecordedKey> once = {{17, false}, {9, false}, {9, true}, {17, true}, {9, true}};
  std::vector<RecordedKey> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(fake_.keys_sent, twice);
}

TEST_F(ScriptTest, OnlyTheFirstEscapeReachesTheClipboard) {
  sender_.SendMessageText(u"{Xab}{Xyz}");
  EXPECT_EQ(fake_.clipboard_history, std::vector<std::u16string>{u"ab"});
}

TEST_F(ScriptTest, UnclosedEscapeSendsNothingAndLeavesTheClipboard) {
  sender_.SendMessageText(u"ab{Xcd");
  EXPECT_TRUE(fake_.clipboard_history.empty());
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_TRUE(fake_.calls.empty());
}

TEST_F(ScriptTest, ClipboardHeldBrieflyIsTriedAgain) {
  failing_.HoldClipboard(3);
  sender_.SendMessageText(u"{Xok}");
  EXPECT_EQ(fake_.clipboard(), u"ok");
  EXPECT_EQ(fake_.waits, (std::vector<double>{0.2, 0.05, 0.05, 0.05}));
  EXPECT_EQ(Log(observer_.steps), "clip=ok | ^V");
}

TEST_F(ScriptTest, ClipboardHeldForGoodRaisesBeforeAnyKey) {
  failing_.HoldClipboard(FailingPlatform::kForGood);
  EXPECT_THROW(sender_.SendMessageText(u"a{Xok}b"), PlatformError);
  std::vector<double> waits = {0.2};
  waits.insert(waits.end(), 9, 0.05);
  EXPECT_EQ(fake_.waits, waits);
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(Log(observer_.steps), "");
}

// The clipboard escape's text replaces the user's clipboard only right
// before the first group that is sent, and stays there afterwards.
TEST_F(ScriptTest, ClipboardReplacedOnlyWhenAGroupIsSent) {
  const struct {
    std::u16string script;
    std::vector<std::u16string> clipboard;
    std::string actions;
  } cases[] = {
      {u"a{Xok}b", {u"ok"}, "clip=ok | a | ^V | b"},
      {u"{5}{Xok}", {u"ok"}, "pause 0.5 | clip=ok | ^V"},
      // The first group is refused: nothing is sent, the clipboard stays.
      {u"_{Xok}", {}, "_!"},
      {u"{}{Xok}", {}, "{}!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.script));
    fake_.clipboard_history.clear();
    observer_.steps.clear();
    sender_.SendMessageText(c.script);
    EXPECT_EQ(fake_.clipboard_history, c.clipboard);
    EXPECT_EQ(Log(observer_.steps), c.actions);
  }
}

// A character that would press a key of the system ends the script there:
// the groups before it were sent, nothing after it is.
TEST_F(ScriptTest, RefusedCharacterEndsTheScript) {
  EXPECT_EQ(sender_.SendToJww(u"a[b"), SendResult::kKeyRefused);
  EXPECT_EQ(Log(observer_.steps), "a | [!");
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

// The user holds Shift, Ctrl, Alt or a Windows key before a group: the group
// waits for its release, up to a second of 10 ms polls.
TEST_F(ScriptTest, HeldModifierIsWaitedForThenTheScriptGoesOn) {
  fake_.modifier_script = {false, true, true, true, false};
  EXPECT_EQ(sender_.SendToJww(u"ab"), SendResult::kSent);
  EXPECT_EQ(fake_.waits, (std::vector<double>{0.2, 0.2, 0.01, 0.01, 0.01}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65 d66 u66 u66");
}

TEST_F(ScriptTest, ModifierHeldForGoodEndsTheScript) {
  fake_.modifier_script = {false};
  fake_.modifiers_default = true;
  EXPECT_EQ(sender_.SendToJww(u"a^sb"), SendResult::kModifierHeld);
  EXPECT_EQ(Log(observer_.steps), "a | ^s!");
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
  std::vector<double> waits = {0.2, 0.2};
  waits.insert(waits.end(), 100, 0.01);
  EXPECT_EQ(fake_.waits, waits);
}

// The system takes only part of a group: the script ends there and no key
// is left down.
TEST_F(ScriptTest, GroupTakenInPartEndsTheScript) {
  failing_.InsertOnly(2, 1);
  EXPECT_EQ(sender_.SendToJww(u"^ab"), SendResult::kNotInserted);
  EXPECT_EQ(Log(observer_.steps), "^a!");
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d17 d65 u65 u17");
}

TEST_F(ScriptTest, FailingCaseMappingEndsTheScript) {
  failing_.FailUpperCase();
  EXPECT_EQ(sender_.SendToJww(u"ab"), SendResult::kGroupFailed);
  EXPECT_EQ(Log(observer_.steps), "a!");
  EXPECT_TRUE(fake_.keys_sent.empty());
}

TEST(ScriptWithoutObserverTest, PlaysTheSame) {
  RecordingPlatform fake;
  fake.windows.push_back({.id = 7, .title = u"plan.jww - jw_win"});
  KeySender sender(fake);
  sender.JwwWnd = 7;
  sender.SendToJww(u"{2}a");
  EXPECT_EQ(fake.waits, (std::vector<double>{0.2, 0.2}));
  EXPECT_EQ(KeyEventText(fake.keys_sent), "d65 u65 u65");
}

}  // namespace
}  // namespace jwkeys
