// A message script played dry: the key interpreter over a recording
// platform whose one Jw_cad window is always in front, so that a script can
// be told step by step without a desktop ("jwc check", "jwc keys").
#ifndef JWKEYS_KEYS_DRY_PLAY_H_
#define JWKEYS_KEYS_DRY_PLAY_H_

#include <functional>
#include <string>
#include <vector>

#include "keys/script_steps.h"
#include "platform/platform.h"

namespace jwkeys {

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
    std::function<void(const ScriptStep& step, const std::vector<KeyStroke>& keys_sent)>;
ScriptPlay PlayScriptDry(Platform& text_services, const std::u16string& script, double key_wait,
                         const DryStepHandler& on_step = {}, int budget = 0);

}  // namespace jwkeys

#endif  // JWKEYS_KEYS_DRY_PLAY_H_
