// Bringing the Jw_cad window to the front and playing the script into it
// (SendToJww), and the check that keeps key events from reaching any other
// program.
#include <cstdint>

#include "keys/keys.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// The short wait for the system to act: activation, or a foreground window
// after a dialog closed. Polled, so that a slow machine only waits longer.
constexpr double kPollSeconds = 0.01;
constexpr int kPolls = 100;

}  // namespace

bool KeySender::WaitUntilFrontWithFocus() {
  for (int poll = 0;; ++poll) {
    if (platform_.ForegroundWindow() == JwwWnd && platform_.ThreadHasFocus(JwwWnd)) return true;
    if (poll == kPolls) return false;
    WaitSeconds(platform_, kPollSeconds);
  }
}

bool KeySender::ActivateJww() {
  platform_.ShowInCurrentState(JwwWnd);
  if (platform_.WindowMinimized(JwwWnd)) platform_.RestoreMinimized(JwwWnd);
  jww_process_ = platform_.WindowProcess(JwwWnd);
  if (jww_process_ == 0) return false;
  if (platform_.BringToFront(JwwWnd) && WaitUntilFrontWithFocus()) return true;
  // Refused, or it did not take. A window of Jw_cad's own in front (a busy
  // Jw_cad that has not read its messages yet, one of its dialogs) needs no
  // second try; any other window does.
  if (!JwwInFront() && platform_.ForceToFront(JwwWnd)) WaitUntilFrontWithFocus();
  return JwwInFront();
}

SendResult KeySender::SendToJww(const std::u16string& script, const std::u16string* clipboard) {
  if (JwwWnd == 0 || !platform_.WindowExists(JwwWnd)) return SendResult::kNoWindow;
  if (!ActivateJww()) return SendResult::kNotActivated;
  pending_clipboard_ = clipboard;
  SendResult result = SendResult::kSent;
  try {
    result = PlayKeyScript(script);
  } catch (...) {
    pending_clipboard_ = nullptr;
    throw;
  }
  pending_clipboard_ = nullptr;
  return result;
}

bool KeySender::JwwInFront() {
  if (jww_process_ == 0) return false;
  for (int poll = 0;; ++poll) {
    if (!platform_.WindowExists(JwwWnd)) return false;
    const WindowId front = platform_.ForegroundWindow();
    // A window that closes between the two reads gives process 0 and counts
    // as no window.
    const std::uint32_t process = front != 0 ? platform_.WindowProcess(front) : 0;
    if (process != 0) return process == jww_process_;
    if (poll == kPolls) return false;
    WaitSeconds(platform_, kPollSeconds);
  }
}

}  // namespace jwkeys
