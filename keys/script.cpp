#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "keys/keys.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// Another program may hold the clipboard for a moment (clipboard managers
// do, right after every change), so a held clipboard is tried again a few
// times before the error reaches the run.
constexpr int kClipboardAttempts = 10;
constexpr double kClipboardRetrySeconds = 0.05;

// How long a key the user holds (Shift, Ctrl, Alt, Windows) is waited for
// before a group: 100 polls of 10 ms, one second.
constexpr double kModifierPollSeconds = 0.01;
constexpr int kModifierPolls = 100;

bool IsModifier(char16_t c) { return c == u'^' || c == u'@' || c == u'~'; }

// The unit at i, U+0000 one past the end: the cutting reads that position
// when a modifier or an open brace group ends the script.
char16_t CharAt(const std::u16string& s, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < s.size() ? s[static_cast<std::size_t>(i)] : u'\0';
}

std::int32_t RepeatCount(std::int32_t written) {
  // The absolute value of the smallest integer does not fit; it repeats
  // nothing.
  if (written == std::numeric_limits<std::int32_t>::min()) return 0;
  return written < 0 ? -written : written;
}

}  // namespace

KeySender::KeySender(Platform& platform, ScriptObserver* observer)
    : platform_(platform), observer_(observer) {}

void KeySender::SetClipboard(const std::u16string& text) {
  for (int attempt = 1;; ++attempt) {
    try {
      platform_.SetClipboardText(text);
      break;
    } catch (const PlatformError&) {
      if (attempt >= kClipboardAttempts) throw;
    }
    WaitSeconds(platform_, kClipboardRetrySeconds);
  }
  if (observer_ != nullptr) observer_->OnClipboard(text);
}

SendResult KeySender::SendMessageText(const std::u16string& script) {
  const std::int32_t p = TextPos(u"{X", script);
  if (p == -1) return SendToJww(script);
  const std::u16string head = TextMid(script, 0, p);
  const std::u16string rest = TextFrom(script, p + 2);
  const std::int32_t q = TextPos(u"}", rest);
  if (q == -1) return SendResult::kUnclosedEscape;
  const std::u16string clip = TextMid(rest, 0, q);
  const std::u16string tail = TextFrom(rest, q + 1);
  // The user's clipboard is replaced only once keys are about to reach
  // Jw_cad; the text stays there afterwards, as Jw_cad may read the paste
  // after we have ended.
  return SendToJww(head + u"^V" + tail, &clip);
}

namespace {

SendResult ResultOf(const GroupOutcome& outcome) {
  switch (outcome.kind) {
    case GroupOutcome::Kind::kSent:
      return SendResult::kSent;
    case GroupOutcome::Kind::kRefusedKey:
      return SendResult::kKeyRefused;
    case GroupOutcome::Kind::kModifierHeld:
      return SendResult::kModifierHeld;
    case GroupOutcome::Kind::kNotInserted:
      return SendResult::kNotInserted;
    case GroupOutcome::Kind::kEmptyName:
    case GroupOutcome::Kind::kCaseMapping:
      break;
  }
  return SendResult::kGroupFailed;
}

}  // namespace

bool KeySender::WaitForModifiersReleased() {
  for (int poll = 0;; ++poll) {
    if (!platform_.ModifierKeysDown()) return true;
    if (poll == kModifierPolls) return false;
    WaitSeconds(platform_, kModifierPollSeconds);
  }
}

SendResult KeySender::PlayGroup(const std::u16string& group) {
  if (observer_ != nullptr) observer_->OnWait(KeyWait);
  WaitSeconds(platform_, KeyWait);
  std::vector<KeyStroke> events;
  GroupOutcome outcome;
  try {
    outcome = KeyGroupEvents(group, &events);
  } catch (const PlatformError&) {
    outcome.kind = GroupOutcome::Kind::kCaseMapping;
  }
  // A Shift, Ctrl, Alt or Windows key the user holds would join every key
  // of the group: s would become Ctrl+S or Win+S.
  if (outcome.sent() && !WaitForModifiersReleased()) {
    outcome.kind = GroupOutcome::Kind::kModifierHeld;
  }
  if (outcome.sent()) {
    if (!JwwInFront()) return SendResult::kNotInFront;
    if (pending_clipboard_ != nullptr) {
      const std::u16string* text = pending_clipboard_;
      pending_clipboard_ = nullptr;
      SetClipboard(*text);
    }
    outcome = SendEvents(events);
  }
  if (observer_ != nullptr) observer_->OnGroup(group, outcome);
  return ResultOf(outcome);
}

SendResult KeySender::DispatchGroup(const std::u16string& group) {
  const std::int32_t n = TextLength(group);
  const std::int32_t b = TextPos(u" ", group);
  const bool has_blank = b != -1;
  std::int32_t stop = 0;
  if (group[0] == u'{') {
    const std::int32_t v = StrToIntZero(TextCutWidth(group, 1, n - 2, &stop));
    if (v > 0) {
      const double seconds = v / 10.0;
      if (observer_ != nullptr) observer_->OnPause(seconds);
      WaitSeconds(platform_, seconds);
      return SendResult::kSent;
    }
    if (!has_blank) return PlayGroup(group);
  } else if (!has_blank || TextPos(u"{", group) == -1) {
    return PlayGroup(group);
  }
  const std::int32_t r = RepeatCount(StrToIntZero(TextCutWidth(group, b + 1, n - b - 2, &stop)));
  const std::u16string once = TextMid(group, 0, b) + u"}";
  for (std::int32_t k = 0; k < r; ++k) {
    if (const SendResult result = PlayGroup(once); result != SendResult::kSent) return result;
  }
  return SendResult::kSent;
}

SendResult KeySender::PlayKeyScript(const std::u16string& script) {
  const std::int32_t length = TextLength(script);
  std::int32_t i = 0;
  while (i < length) {
    char16_t k = CharAt(script, i);
    std::u16string group(1, k);
    if (IsModifier(k)) {
      for (int taken = 0; taken < 3; ++taken) {
        ++i;
        k = CharAt(script, i);
        group += k;
        if (!IsModifier(k)) break;
      }
    }
    if (k == u'{') {
      while (k != u'}' && i < length) {
        ++i;
        k = CharAt(script, i);
        group += k;
      }
    }
    if (const SendResult result = DispatchGroup(group); result != SendResult::kSent) return result;
    ++i;
  }
  return SendResult::kSent;
}

}  // namespace jwkeys
