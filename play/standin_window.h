// A stand-in for Jw_cad's main window, shared by "jwc run" and the
// end-to-end tests' stand-in program: top-level windows of one class that
// hand every key message they receive, and on Ctrl+V the clipboard's text,
// to a handler. Its one side is standin_window_win32.cpp.
#ifndef JWKEYS_PLAY_STANDIN_WINDOW_H_
#define JWKEYS_PLAY_STANDIN_WINDOW_H_

#include <cstdint>
#include <string>

namespace jwkeys {

enum class StandinKey { kDown, kUp, kSysDown, kSysUp };

class StandinHandler {
 public:
  virtual ~StandinHandler() = default;
  // A key message to window, whose tag MakeStandinWindow was given; time is
  // the message's own time (when the key event was made, not read).
  virtual void OnKey(std::uintptr_t window, std::intptr_t tag, StandinKey kind, unsigned vk,
                     long time) = 0;
  // Ctrl+V went down in window: the clipboard's text, "(no unicode text)"
  // or "(clipboard busy)". Comes right after that key's OnKey.
  virtual void OnPaste(std::uintptr_t window, std::intptr_t tag, const std::u16string& text) = 0;
  // The timer of window (StartStandinTimer) went off.
  virtual void OnTimer(std::uintptr_t window) = 0;
  // A stand-in window was destroyed.
  virtual void OnDestroy() = 0;
};

// Registers the window class once per process; handler gets the messages
// of every stand-in window made on the calling thread. False when registering fails, with the
// reason in *why.
bool RegisterStandin(StandinHandler* handler, std::string* why);

// From now on the calling thread's stand-in windows hand their messages to
// no handler, if handler was theirs: call it before the handler ends.
void UnregisterStandin(StandinHandler* handler);

// A stand-in window at x, y (not shown yet) with title, owned by owner (0:
// none); 0 on failure.
std::uintptr_t MakeStandinWindow(const std::u16string& title, std::uintptr_t owner,
                                 std::intptr_t tag, int x, int y);

// The tag MakeStandinWindow gave window; 0 for a window of another class.
std::intptr_t StandinTag(std::uintptr_t window);

// Calls OnTimer for window every period_ms; false when that fails.
bool StartStandinTimer(std::uintptr_t window, unsigned period_ms);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_STANDIN_WINDOW_H_
