/*
 * Runs a KeySender against a RecordingPlatform holding one window and returns the steps its
 * StepRecorder collected.
 */
#include "keys/dry_play.h"

#include "keys/keys.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {

namespace {

// Must not be 0, which SendToJww answers with kNoWindow.
constexpr WindowId kDryRunWindow = 1;

}  // namespace

ScriptPlay PlayScriptDry(Platform& text_services, const std::u16string& script, double key_wait,
                         const DryStepHandler& on_step, int budget) {
  RecordingPlatform fake(&text_services);
  fake.budget = budget;
  ScriptedWindow window;
  window.id = kDryRunWindow;
  window.title = u"DRYRUN.JWW - jw_win";
  fake.windows.push_back(window);
  StepRecorder recorder;
  // The handler sees the live key list by reference, so it must copy whatever it keeps.
  if (on_step) recorder.on_step = [&](const ScriptStep& step) { on_step(step, fake.keys_sent); };
  KeySender sender(fake, &recorder);
  sender.KeyWait = key_wait;
  sender.ZumenName = u"DRYRUN.JWW";
  sender.JwwWnd = kDryRunWindow;
  ScriptPlay play;
  try {
    play.unclosed_escape = sender.SendMessageText(script) == SendResult::kUnclosedEscape;
  } catch (const RecordingPlatform::BudgetSpent&) {
    // The recorder outlives the throw, so steps recorded before the cut are still returned.
    play.cut = true;
  }
  play.steps = std::move(recorder.steps);
  return play;
}

}  // namespace jwkeys
