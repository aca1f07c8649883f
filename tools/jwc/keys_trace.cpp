#include "tools/jwc/keys_trace.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "keys/keys.h"
#include "keys/script_steps.h"
#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {

namespace {

constexpr WindowId kDryRunWindow = 1;

// "U+30F3".
std::string CodePoint(char16_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Why a group failed, in the language of io.
std::string FailureReason(const GroupOutcome& outcome, const Streams& io) {
  switch (outcome.kind) {
    case GroupOutcome::Kind::kEmptyName:
      return std::string(Say(io, "empty key name {}", "キーの名前が空です {}"));
    case GroupOutcome::Kind::kRefusedKey: {
      const std::string character = "\"" + EscapeControls(std::u16string(1, outcome.character)) +
                                    "\" (" + CodePoint(outcome.character) + ")";
      const std::string code = std::to_string(outcome.code);
      return io.lang == Lang::kJapanese
                 ? character + " にはキーの名前がなく、キー番号 " + code + "（" +
                       outcome.refused->name_ja +
                       "）が押されてしまうので送りません。{X…} で送ってください"
                 : character + " has no key name and would press key " + code + " (" +
                       outcome.refused->name + "): refused; send it with {X…}";
    }
    case GroupOutcome::Kind::kCaseMapping:
      return std::string(Say(io, "upper-casing failed", "大文字への変換に失敗しました"));
    case GroupOutcome::Kind::kModifierHeld:
      return std::string(Say(io, "Shift, Ctrl, Alt or a Windows key stayed held down",
                             "Shift・Ctrl・Alt・Windows キーが押されたままでした"));
    case GroupOutcome::Kind::kNotInserted:
      return std::string(Say(io, "the system took only part of the group",
                             "Windows がキーの一部しか受け付けませんでした"));
    case GroupOutcome::Kind::kSent:
      break;
  }
  return {};
}

// One line per step, as TraceKeyScript's comment shows. Every key event
// since the previous group belongs to the group.
std::string TraceLine(const ScriptStep& step, const FakePlatform& fake, std::size_t* seen,
                      const Streams& io) {
  switch (step.kind) {
    case ScriptStep::Kind::kClipboard:
      return "clipboard\t" + EscapeControls(step.text) + "\n";
    case ScriptStep::Kind::kWait:
      return "wait\t" + Num(step.seconds) + "\n";
    case ScriptStep::Kind::kPause:
      return "pause\t" + Num(step.seconds) + "\n";
    case ScriptStep::Kind::kGroup:
      break;
  }
  std::string line = step.outcome.sent() ? "send\t" : "fail\t";
  line += EscapeControls(step.text);
  line += '\t';
  line += KeyEventText(fake.keys_sent, *seen);
  *seen = fake.keys_sent.size();
  if (!step.outcome.sent()) line += "\t" + FailureReason(step.outcome, io);
  return line + "\n";
}

}  // namespace

void TraceKeyScript(Platform& text_services, const std::u16string& script, double key_wait,
                    Streams& io) {
  FakePlatform fake(&text_services);
  FakeWindow window;
  window.id = kDryRunWindow;
  window.title = u"DRYRUN.JWW - jw_win";
  fake.windows.push_back(window);
  StepRecorder recorder;
  std::size_t seen = 0;
  recorder.on_step = [&](const ScriptStep& step) { io.Out(TraceLine(step, fake, &seen, io)); };
  KeySender sender(fake, &recorder);
  sender.KeyWait = key_wait;
  sender.ZumenName = u"DRYRUN.JWW";
  sender.JwwWnd = kDryRunWindow;
  // The stand-in window is always in front, so a dry run ends early only for
  // what the script itself does: a failing group ("fail" above) or this.
  if (sender.SendMessageText(script) == SendResult::kUnclosedEscape) {
    Fail(io, kExitOk,
         Message{"the clipboard escape \"{X\" has no closing \"}\": jwkeys.exe sends nothing "
                 "for this script",
                 "クリップボードに入れる \"{X\" に閉じる \"}\" がありません。このスクリプトでは "
                 "jwkeys.exe は何も送りません"});
  }
}

}  // namespace jwkeys
