// A call of jwkeys.exe on a line of a BAT: its arguments split as
// jwkeys.exe splits them, and its message script played dry by the key
// interpreter, so that "jwc check" can say which key group would fail.
#ifndef JWKEYS_BAT_JWKEYS_CALL_H_
#define JWKEYS_BAT_JWKEYS_CALL_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "keys/script_steps.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace jwkeys {

struct JwkeysCall {
  bool found = false;
  bool beside = false;     // called by a bare relative name: from the current folder
  bool quoted = false;     // the script stands in double quotes
  RunArguments arguments;  // as jwkeys.exe reads its command line
};

// The call of jwkeys.exe on line, if any ("jwkeys.exe", "jwkeys", with or
// without a folder, "call" or "start" before it). The command line cmd
// hands to it, from the program's name to the end of the line without the
// redirections, is split by SplitCommandLine, as jwkeys.exe splits it.
JwkeysCall FindJwkeysCall(std::u16string_view line);

// What jwkeys.exe does with a script whose clipboard escape "{X" lacks its
// "}", in English and Japanese: the words of jwc check and jwc keys.
extern const char kUnclosedEscapeEn[];
extern const char kUnclosedEscapeJa[];

// How a message script plays: every step, and whether the clipboard escape
// "{X" lacked its "}" (then nothing plays). The script goes to a stand-in
// Jw_cad window that is always in front, so it ends early only for what it
// does itself. text_services upper-cases, as on the real system; nothing
// is pressed. on_step, when set, is told of each step as it is recorded,
// with every key event sent so far. A budget above 0 ends the play after
// that many key-event batches and waits ({TAB 2147483647} is a legal
// script); cut tells that it did.
struct ScriptPlay {
  std::vector<ScriptStep> steps;
  bool unclosed_escape = false;
  bool cut = false;
};
using DryStepHandler =
    std::function<void(const ScriptStep& step, const std::vector<RecordedKey>& keys_sent)>;
ScriptPlay PlayScriptDry(Platform& text_services, const std::u16string& script, double key_wait,
                         const DryStepHandler& on_step = {}, int budget = 0);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_JWKEYS_CALL_H_
