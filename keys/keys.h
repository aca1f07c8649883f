// Key sending: the message script interpreter, key groups and their key
// events, and the search for the Jw_cad window they go to.
//
// A KeySender holds the three program-wide values of a run (KeyWait, JwwWnd,
// ZumenName) and speaks to the system only through the Platform it is handed.
//
// Each section below names the source file that defines it.
#ifndef JWKEYS_KEYS_KEYS_H_
#define JWKEYS_KEYS_KEYS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

// --- Key names (keygroup.cpp) -------------------------------------------------

struct KeyName {
  const char16_t* name;
  std::uint8_t code;
};

// The 31 key names of braces, upper case, looked up in this order.
extern const KeyName KeyNames[31];

// True when TextUpper(name) equals a name of KeyNames exactly; *code then
// receives its code (the first equal entry wins). Otherwise *code is left.
bool LookupKeyName(Platform& platform, const std::u16string& name, std::uint8_t* code);

// --- Refused keys (refused_keys.cpp) ------------------------------------------

// Keys that a character without a key name must not press: the fallback
// code of such a character (its low byte) is refused when it names a key
// that acts outside Jw_cad's window or changes lasting keyboard state (a
// Windows key, Sleep, Caps Lock, an IME key, a mouse button...). One entry
// covers the codes first..last.
struct RefusedKey {
  std::uint8_t first;
  std::uint8_t last;
  const char* name;     // what the keys are, in English (UTF-8)
  const char* name_ja;  // the same in Japanese (UTF-8)
};

// The entry of the refused keys that covers code, or null when a character
// may press it.
const RefusedKey* RefusedFallbackKey(std::uint8_t code);

// --- Outcomes and the observer (used by every part of KeySender) ----------------

// What became of one key group.
struct GroupOutcome {
  enum class Kind {
    kSent,
    // An empty key name, {}.
    kEmptyName,
    // A character without a key name whose code is a refused key.
    kRefusedKey,
    // The case mapping failed while the group was read.
    kCaseMapping,
    // Shift, Ctrl, Alt or a Windows key stayed held down by the user.
    kModifierHeld,
    // The system took fewer of the group's events than it was given.
    kNotInserted,
  };
  Kind kind = Kind::kSent;
  // kRefusedKey: the character, its code and the table entry that refused it.
  char16_t character = 0;
  std::uint8_t code = 0;
  const RefusedKey* refused = nullptr;
  bool sent() const { return kind == Kind::kSent; }
};

// How far a script got. Only kSent means that every group of the script
// went to Jw_cad; the report line of a run says "sent" for it alone.
enum class SendResult {
  kSent,
  // No Jw_cad window was found, or it closed before sending.
  kNoWindow,
  // Jw_cad could not be brought to the front: nothing was sent.
  kNotActivated,
  // Before a group, another program (or no window) held the foreground, or
  // the Jw_cad window had gone: the script ended there.
  kNotInFront,
  // A clipboard escape without its closing "}": nothing was sent.
  kUnclosedEscape,
  // A group failed (an empty key name, a failing case mapping): the script
  // ended there.
  kGroupFailed,
  // A character would have pressed a refused key: the script ended there.
  kKeyRefused,
  // The user held Shift, Ctrl, Alt or a Windows key down for longer than the
  // wait before a group: the script ended there.
  kModifierHeld,
  // The system took only part of a group (input blocked): the script ended
  // there, and what that part left down was released.
  kNotInserted,
};

// What a dry run or a test wants to see of the interpreter's steps. Every
// method has an empty default.
class ScriptObserver {
 public:
  virtual ~ScriptObserver() = default;
  virtual void OnClipboard(const std::u16string& /*text*/) {}
  // The wait of KeyWait seconds before a group is sent.
  virtual void OnWait(double /*seconds*/) {}
  virtual void OnPause(double /*seconds*/) {}
  // A key group was sent, or failed as outcome says. Not called when the
  // script ends before a group because Jw_cad is no longer in front.
  virtual void OnGroup(const std::u16string& /*group*/, const GroupOutcome& /*outcome*/) {}
};

class KeySender {
 public:
  explicit KeySender(Platform& platform, ScriptObserver* observer = nullptr);

  // Seconds waited before each key group.
  double KeyWait = 0.2;
  // The Jw_cad window found, or 0.
  WindowId JwwWnd = 0;
  // The upper-cased drawing file name looked for in window titles.
  std::u16string ZumenName;

  // --- The message script (script.cpp) ----------------------------------------
  // Handles the clipboard escape {X...}, then SendToJww. Throws
  // PlatformError when the clipboard cannot be opened.
  SendResult SendMessageText(const std::u16string& script);
  // Cuts the script into groups and plays them; stops at the first failure.
  // Every key group is first checked by JwwInFront: keys go to Jw_cad only,
  // so SendToJww (which activates it) is the way in for a run.
  SendResult PlayKeyScript(const std::u16string& script);
  // --- Key groups and their key events (keygroup.cpp) ------------------------
  // Sends the events of one group as one piece. False when it failed: an
  // empty key name or a refused key (nothing is sent then), or the system
  // took only part of it (what that part left down is released). Throws
  // PlatformError when the case mapping fails; nothing is sent then.
  bool SendKeyGroup(const std::u16string& group);
  // The events of one group into *events, sending nothing: kSent, or
  // kEmptyName or kRefusedKey with *events unspecified. Throws PlatformError
  // when the case mapping fails.
  GroupOutcome KeyGroupEvents(const std::u16string& group, std::vector<KeyStroke>* events);
  // Sends events as one piece: kSent, or kNotInserted when the system took
  // only part of them; every key that part pressed and did not release then
  // gets its key-up.
  GroupOutcome SendEvents(const std::vector<KeyStroke>& events);
  // Appends key-ups for Ctrl, Alt, Shift as flags 1, 2, 4 say, in that order.
  static void ReleaseModifiers(unsigned flags, std::vector<KeyStroke>* events);

  // --- The window search (window_search.cpp) ----------------------------------
  // Looks for the Jw_cad window of the drawing at path; sets ZumenName and
  // JwwWnd. True when one was found. Of the windows that qualify, one whose
  // process started this one (through a BAT: Jw_cad, cmd.exe, jwkeys) wins;
  // when none does, the first. Ghosts of hung programs never qualify.
  bool FindJwwWindow(const std::u16string& path);
  // The enumeration callback: false to stop.
  bool EnumJwwWindow(WindowId window);

  // --- Activation and playing into the window (activation.cpp) ----------------
  // Shows, restores and activates JwwWnd, then plays the script. Nothing is
  // played when the window is gone or does not come to the front. When
  // clipboard is given, its text goes on the clipboard right before the
  // first group that is sent, and not at all when none is.
  SendResult SendToJww(const std::u16string& script, const std::u16string* clipboard = nullptr);

  // Brings JwwWnd to the front: asks the system, and when that is refused or
  // does not take within a short wait, asks again the way the foreground
  // lock allows. True when a window of Jw_cad's process then holds the
  // foreground; its process is remembered for JwwInFront.
  bool ActivateJww();
  // The check before every key group: true while JwwWnd exists and the
  // foreground window belongs to its process (Jw_cad's own dialogs count).
  // While no window holds the foreground it waits a moment for one. Never
  // brings Jw_cad back: the user may have switched away on purpose.
  bool JwwInFront();

 private:
  // --- script.cpp --------------------------------------------------------------
  // Places text on the clipboard, trying again for a moment while another
  // program holds it; then raises the PlatformError of the last attempt.
  void SetClipboard(const std::u16string& text);
  // Plays one cut group: a pause, a key group once, or a repeat group.
  SendResult DispatchGroup(const std::u16string& group);
  // Waits KeyWait, reads the group's events, waits for held modifiers to be
  // released, checks JwwInFront, places a pending clipboard text, then sends
  // the events; a PlatformError of the case mapping counts as failure.
  SendResult PlayGroup(const std::u16string& group);
  // False when Shift, Ctrl, Alt or a Windows key is still down after a
  // second of waiting for its release.
  bool WaitForModifiersReleased();
  // --- window_search.cpp -------------------------------------------------------
  // True when process started this one, directly or through others. The
  // chain of ancestors is read on first use.
  bool IsAncestor(std::uint32_t process);
  // --- activation.cpp ----------------------------------------------------------
  // True when JwwWnd holds the foreground and its thread has the keyboard
  // focus, polled for the short activation wait.
  bool WaitUntilFrontWithFocus();

  Platform& platform_;
  ScriptObserver* observer_;
  // The process of JwwWnd as ActivateJww found it; 0 before.
  std::uint32_t jww_process_ = 0;
  // The clipboard escape's text, until the first group is sent.
  const std::u16string* pending_clipboard_ = nullptr;
  // The processes that started this one, nearest first, once read.
  std::vector<std::uint32_t> ancestors_;
  bool ancestors_read_ = false;
};

}  // namespace jwkeys

#endif  // JWKEYS_KEYS_KEYS_H_
