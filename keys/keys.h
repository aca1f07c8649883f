// Key sending: the message script interpreter, key groups and their key
// events, and the search for the Jw_cad window they go to.
//
// A KeySender holds the three program-wide values of a run (KeyWait, JwwWnd,
// ZumenName) and speaks to the system only through the Platform it is handed.
#ifndef JWKEYS_KEYS_KEYS_H_
#define JWKEYS_KEYS_KEYS_H_

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace jwkeys {

struct KeyName {
  const char16_t* name;
  std::uint8_t code;
};

// The 31 key names of braces, upper case, looked up in this order.
extern const KeyName KeyNames[31];

// True when TextUpper(name) equals a name of KeyNames exactly; *code then
// receives its code (the first equal entry wins). Otherwise *code is left.
bool LookupKeyName(Platform& platform, const std::u16string& name, std::uint8_t* code);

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
  // A group was handed to SendKeyGroup; ok is its result (false also when an
  // error was raised while it ran).
  virtual void OnGroup(const std::u16string& /*group*/, bool /*ok*/) {}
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

  // Handles the clipboard escape {X...}, then SendToJww. Throws
  // PlatformError when the clipboard cannot be opened.
  SendResult SendMessageText(const std::u16string& script);
  // Cuts the script into groups and plays them; stops at the first failure.
  // Every key group is first checked by JwwInFront: keys go to Jw_cad only,
  // so SendToJww (which activates it) is the way in for a run.
  SendResult PlayKeyScript(const std::u16string& script);
  // Sends the events of one group. False when it failed (an empty key name).
  // Throws PlatformError when the case mapping fails.
  bool SendKeyGroup(const std::u16string& group);
  // Sends key-ups for Ctrl, Alt, Shift as flags 1, 2, 4 say, in that order.
  void ReleaseModifiers(unsigned flags);

  // Looks for the Jw_cad window of the drawing at path; sets ZumenName and
  // JwwWnd. True when one was found.
  bool FindJwwWindow(const std::u16string& path);
  // The enumeration callback: false to stop.
  bool EnumJwwWindow(WindowId window);
  // Shows, restores and activates JwwWnd, then plays the script. Nothing is
  // played when the window is gone or does not come to the front.
  SendResult SendToJww(const std::u16string& script);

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
  // Places text on the clipboard, trying again for a moment while another
  // program holds it; then raises the PlatformError of the last attempt.
  void SetClipboard(const std::u16string& text);
  // Plays one cut group: a pause, a key group once, or a repeat group.
  SendResult DispatchGroup(const std::u16string& group);
  // Waits KeyWait, checks JwwInFront, then sends the group; a PlatformError
  // counts as failure.
  SendResult PlayGroup(const std::u16string& group);
  // True when JwwWnd holds the foreground and its thread has the keyboard
  // focus, polled for the short activation wait.
  bool WaitUntilFrontWithFocus();

  Platform& platform_;
  ScriptObserver* observer_;
  // The process of JwwWnd as ActivateJww found it; 0 before.
  std::uint32_t jww_process_ = 0;
};

}  // namespace jwkeys

#endif  // JWKEYS_KEYS_KEYS_H_
