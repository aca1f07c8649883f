// A message script played into the recording fake: no crash, no hang, and
// what the script did fits what it asked for. Repeat counts and pauses have
// no upper bound ({TAB 2147483647} is a legal script), so the fake platform
// throws once a budget of key events and waits is spent; see fuzz/README.md.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

constexpr int kBudget = 20000;  // key events plus waits per input

[[noreturn]] void Fail(const std::u16string& script, const char* what) {
  std::fprintf(stderr, "script \"%s\": %s\n", ToUtf8(script).c_str(), what);
  std::abort();
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  std::u16string script = FuzzText(data, size);

  RecordingPlatform fake(&TextServices());
  fake.budget = kBudget;
  fake.windows = {{3, u"メモ帳", 0, true},
                  {7, u"plan.jww - jw_win", 0, true, /*minimized=*/true},
                  {9, u"◆◆◆ブロック図形【A】編集中◆◆◆", 0, true}};
  KeySender sender(fake);
  // The search with the script as the drawing path: any text is a path.
  sender.FindJwwWindow(script);
  if (sender.JwwWnd != 0 && sender.JwwWnd != 7 && sender.JwwWnd != 9) Fail(script, "odd window");

  sender.FindJwwWindow(u"C:\\work\\PLAN.JWW");
  if (sender.JwwWnd != 7) Fail(script, "the drawing's window was not found");
  try {
    sender.SendMessageText(script);
  } catch (const RecordingPlatform::BudgetSpent&) {
  }

  // The clipboard escape: only the first "{X", ended by the first "}" after it.
  std::size_t escape = script.find(u"{X");
  std::size_t close = escape == std::u16string::npos ? escape : script.find(u'}', escape + 2);
  if (escape == std::u16string::npos || close == std::u16string::npos) {
    if (!fake.clipboard_history.empty()) Fail(script, "clipboard set without an escape");
    if (escape != std::u16string::npos && (!fake.keys_sent.empty() || !fake.waits.empty())) {
      Fail(script, "an escape without its '}' played keys");
    }
  } else if (!fake.clipboard_history.empty() &&
             fake.clipboard_history !=
                 std::vector<std::u16string>{script.substr(escape + 2, close - escape - 2)}) {
    Fail(script, "wrong clipboard text");
  } else if (fake.clipboard_history.empty() && !fake.keys_sent.empty() && !fake.budget_spent()) {
    Fail(script, "keys sent without the clipboard text");
  }
  if (!fake.keys_sent.empty() && fake.calls.back() != "front 7") {
    Fail(script, "keys sent before the window was brought to the front");
  }
  // A code that only a key name may press: a character never reaches it.
  for (const RecordedKey& key : fake.keys_sent) {
    const bool named = key.code == 16 || key.code == 17 || key.code == 18 || key.code == 44;
    if (!named && RefusedFallbackKey(key.code) != nullptr) Fail(script, "a refused key was sent");
  }
  if (fake.budget_spent()) return 0;
  // When the script has run to its end (or to a failing group), no key stays
  // held down: a Ctrl, Alt or Shift left down would stay down for the user.
  std::map<int, bool> down;
  for (const RecordedKey& key : fake.keys_sent) down[key.code] = !key.up;
  for (const auto& [code, is_down] : down) {
    if (is_down) {
      std::fprintf(stderr, "key %d left down\n", code);
      Fail(script, "a key stays held down after the script");
    }
  }
  return 0;
}
