// The one recorder of a played script: the steps a ScriptObserver is told
// of, kept in order. The script tests read them back and "jwc keys" writes
// them out as they come.
#ifndef JWKEYS_KEYS_SCRIPT_STEPS_H_
#define JWKEYS_KEYS_SCRIPT_STEPS_H_

#include <functional>
#include <string>
#include <vector>

#include "keys/keys.h"

namespace jwkeys {

struct ScriptStep {
  enum class Kind { kClipboard, kWait, kPause, kGroup };
  Kind kind = Kind::kWait;
  std::u16string text;   // kClipboard: the text placed; kGroup: the group
  double seconds = 0;    // kWait, kPause
  GroupOutcome outcome;  // kGroup
};

// Why a group did not go out, as one sentence in English or Japanese;
// empty for a group that was sent.
std::string GroupFailureReason(const GroupOutcome& outcome, bool japanese);

class StepRecorder : public ScriptObserver {
 public:
  std::vector<ScriptStep> steps;
  // When set, called with each step as soon as it is recorded.
  std::function<void(const ScriptStep&)> on_step;

  void OnClipboard(const std::u16string& text) override {
    Add(ScriptStep::Kind::kClipboard, text, 0, {});
  }
  void OnWait(double seconds) override { Add(ScriptStep::Kind::kWait, {}, seconds, {}); }
  void OnPause(double seconds) override { Add(ScriptStep::Kind::kPause, {}, seconds, {}); }
  void OnGroup(const std::u16string& group, const GroupOutcome& outcome) override {
    Add(ScriptStep::Kind::kGroup, group, 0, outcome);
  }

 private:
  void Add(ScriptStep::Kind kind, const std::u16string& text, double seconds,
           const GroupOutcome& outcome) {
    steps.push_back(ScriptStep{kind, text, seconds, outcome});
    if (on_step) on_step(steps.back());
  }
};

}  // namespace jwkeys

#endif  // JWKEYS_KEYS_SCRIPT_STEPS_H_
