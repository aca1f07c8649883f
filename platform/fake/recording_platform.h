// A recording stand-in for the system, for tests and dry runs.
//
// It keeps files in memory, records key events, clipboard texts and waits,
// runs a clock that moves only when read or waited on, and plays a scripted
// desktop of windows. Text services (upper-casing, the ANSI code page) go to
// the platform given at construction, so tests of the reader see the real
// code page on every build; without one they work on ASCII only.
#ifndef JWKEYS_PLATFORM_FAKE_RECORDING_PLATFORM_H_
#define JWKEYS_PLATFORM_FAKE_RECORDING_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

using RecordedKey = KeyStroke;

// "d17 d67 u67 u17 u67": the key events from keys[from] on, by virtual-key
// code, d for a key-down and u for a key-up.
std::string KeyEventText(const std::vector<RecordedKey>& keys, std::size_t from = 0);

struct ScriptedWindow {
  WindowId id = 0;
  std::u16string title;  // full title; WindowTitle() cuts it to 254 units
  WindowId owner = 0;
  bool visible = true;
  bool minimized = false;
  bool exists = true;
  // The process that created the window; 0: it cannot be read.
  std::uint32_t process = 1;
  // Whether its thread has a window with the keyboard focus.
  bool thread_focus = true;
  // A ghost the system put up for a program that stopped responding.
  bool ghost = false;
};

class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(Platform* text_services = nullptr);

  // --- What happened -------------------------------------------------------
  std::vector<RecordedKey> keys_sent;  // every event the system took
  // The number of events given to each SendKeyEvents call, in order.
  std::vector<std::size_t> key_batches;
  std::vector<std::u16string> clipboard_history;  // every text placed
  std::vector<double> waits;                      // every WaitSeconds(x)
  // Window operations: "enum", "show 7", "restore 7", "front 7", "force 7".
  std::vector<std::string> calls;

  // --- What the system does ---------------------------------------------------
  char16_t decimal_symbol = u'.';
  bool japanese_ui = false;
  std::int64_t now_ms = 1'000'000;  // moves by tick_ms on every read
  std::int64_t tick_ms = 1;
  // Answers to EscapeDown, one per call; when empty, escape_default.
  std::vector<bool> escape_script;
  bool escape_default = false;
  int escape_reads = 0;
  // Answers to ModifierKeysDown, one per call; when empty, modifiers_default.
  std::vector<bool> modifier_script;
  bool modifiers_default = false;
  int modifier_reads = 0;
  // The process tree: this process, and the parent of each process (a
  // process missing here has none that can be told).
  std::uint32_t current_process = 0;
  std::map<std::uint32_t, std::uint32_t> parents;
  std::map<std::u16string, std::string> files;
  std::vector<ScriptedWindow> windows;  // front to back
  std::u16string command_line;
  std::u16string executable_path = u"C:\\tools\\jwkeys.exe";
  // The foreground window. BringToFront and ForceToFront move it to an
  // existing window unless refused.
  WindowId foreground = 0;
  bool refuse_front = false;
  bool refuse_forced_front = false;
  // Answers to ForegroundWindow, one per call, before `foreground` is read;
  // lets a test move the foreground while the program waits or plays.
  std::vector<WindowId> foreground_script;
  int foreground_reads = 0;
  // Called after every key event taken, to let tests change the desktop
  // between the events of a script.
  std::function<void()> after_key;
  // Called between an enumeration and anything that follows, to let tests
  // change the desktop (for instance close a window) at that moment.
  std::function<void()> after_enumeration;
  // How many SendKeyEvents calls and waits together are taken; the next one
  // throws BudgetSpent, with nothing sent or waited. 0: no limit. A dry play
  // of a script is bounded so ({TAB 2147483647} is a legal script).
  int budget = 0;
  int budget_used = 0;
  struct BudgetSpent {};
  bool budget_spent() const { return budget > 0 && budget_used > budget; }

  ScriptedWindow* FindWindow(WindowId w);
  std::u16string clipboard() const {
    return clipboard_history.empty() ? std::u16string() : clipboard_history.back();
  }

  // --- Platform --------------------------------------------------------------
  char16_t DecimalSymbol() override;
  std::u16string UpperCase(std::u16string_view s) override;
  std::u16string DecodeAnsi(std::string_view bytes) override;
  std::string EncodeAnsi(std::u16string_view text) override;
  bool EscapeDown() override;
  std::size_t SendKeyEvents(const std::vector<KeyStroke>& events) override;
  bool ModifierKeysDown() override;
  std::int64_t NowMillis() override;
  void WaitSeconds(double x) override;
  bool FileExists(const std::u16string& path) override;
  bool RemoveFile(const std::u16string& path) override;
  bool ReadWholeFile(const std::u16string& path, std::string* bytes) override;
  bool WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
  bool RenameFile(const std::u16string& from, const std::u16string& to) override;
  void EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) override;
  WindowId WindowOwner(WindowId w) override;
  bool WindowVisible(WindowId w) override;
  std::u16string WindowTitle(WindowId w) override;
  bool WindowExists(WindowId w) override;
  void ShowInCurrentState(WindowId w) override;
  bool WindowMinimized(WindowId w) override;
  void RestoreMinimized(WindowId w) override;
  bool BringToFront(WindowId w) override;
  bool ForceToFront(WindowId w) override;
  WindowId ForegroundWindow() override;
  std::uint32_t WindowProcess(WindowId w) override;
  bool ThreadHasFocus(WindowId w) override;
  bool WindowIsGhost(WindowId w) override;
  void SetClipboardText(const std::u16string& text) override;
  std::u16string CommandLine() override;
  std::u16string ExecutablePath() override;
  std::uint32_t CurrentProcess() override;
  std::uint32_t ParentProcess(std::uint32_t process) override;
  bool JapaneseUi() override;

 private:
  // Counts one call against the budget; throws once it is spent.
  void Spend();

  Platform* text_services_;
};

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_FAKE_RECORDING_PLATFORM_H_
