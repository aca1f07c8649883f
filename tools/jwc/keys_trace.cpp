#include "tools/jwc/keys_trace.h"

#include <cstddef>
#include <string>

#include "bat/jwkeys_call.h"
#include "keys/dry_play.h"
#include "keys/keys.h"
#include "keys/script_steps.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {

namespace {

// One line per step, as TraceKeyScript's comment shows. Every key event
// since the previous group belongs to the group.
std::string TraceLine(const ScriptStep& step, const std::vector<RecordedKey>& keys_sent,
                      std::size_t* seen, const Streams& io) {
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
  line += KeyEventText(keys_sent, *seen);
  *seen = keys_sent.size();
  if (!step.outcome.sent())
    line += "\t" + GroupFailureReason(step.outcome, io.lang == Lang::kJapanese);
  return line + "\n";
}

}  // namespace

void TraceKeyScript(Platform& text_services, const std::u16string& script, double key_wait,
                    Streams& io) {
  std::size_t seen = 0;
  const ScriptPlay play =
      PlayScriptDry(text_services, script, key_wait,
                    [&](const ScriptStep& step, const std::vector<RecordedKey>& keys_sent) {
                      io.Out(TraceLine(step, keys_sent, &seen, io));
                    });
  // The stand-in window is always in front, so a dry run ends early only for
  // what the script itself does: a failing group ("fail" above) or this.
  if (play.unclosed_escape) {
    Warn(io, Message{kUnclosedEscapeEn, kUnclosedEscapeJa});
  }
}

}  // namespace jwkeys
