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
  void SendMessageText(const std::u16string& script);
  // Cuts the script into groups and plays them; stops at the first failure.
  void PlayKeyScript(const std::u16string& script);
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
  // Shows, restores and activates JwwWnd, then plays the script; nothing
  // when the window is gone.
  void SendToJww(const std::u16string& script);

 private:
  // Places text on the clipboard, trying again for a moment while another
  // program holds it; then raises the PlatformError of the last attempt.
  void SetClipboard(const std::u16string& text);
  // Plays one cut group: a pause, a key group once, or a repeat group. False
  // when a group failed, which ends the script.
  bool DispatchGroup(const std::u16string& group);
  // Waits KeyWait, then sends the group; a PlatformError counts as failure.
  bool PlayGroup(const std::u16string& group);

  Platform& platform_;
  ScriptObserver* observer_;
};

}  // namespace jwkeys

#endif  // JWKEYS_KEYS_KEYS_H_
