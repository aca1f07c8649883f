// An error-injecting Platform for fault-injection tests.
//
// FailingPlatform is stacked on another Platform, usually the recording
// RecordingPlatform, and forwards every call to it. A test arms the failures it
// wants to see: files that cannot be created or that fail half-way through
// being written, files that cannot be read, or fail part-way through being
// read, or cannot be deleted, a clipboard held by
// another program for a while or for good, a case mapping that fails, a window
// that vanishes right after it was enumerated. Calls that are not armed behave
// exactly as the inner platform does.
#ifndef JWKEYS_PLATFORM_FAKE_FAILING_PLATFORM_H_
#define JWKEYS_PLATFORM_FAKE_FAILING_PLATFORM_H_

#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "platform/platform.h"

namespace jwkeys {

// How an armed WriteWholeFile fails.
enum class WriteFault {
  // The file cannot be created: nothing reaches the inner platform.
  kAtCreation,
  // The file is created and the first bytes are written (to the inner
  // platform), then writing fails: a partial file is left behind.
  kMidWrite,
};

class FailingPlatform : public Platform {
 public:
  // Every failure counter below means: fail the next `times` matching calls,
  // or every one from now on when times is kForGood.
  static constexpr int kForGood = -1;

  // inner must outlive this object.
  explicit FailingPlatform(Platform& inner);

  // --- Arming ----------------------------------------------------------------
  // WriteWholeFile of path (of any path when path is empty) fails as fault
  // says. With kMidWrite the first partial_bytes bytes (fewer when the data is
  // shorter than that; then all but the last byte) reach the inner platform.
  void FailWrites(WriteFault fault, const std::u16string& path = {}, int times = kForGood,
                  std::size_t partial_bytes = 3);
  // ReadWholeFile of path (any path when empty) returns false, reading
  // nothing, and OpenForReading of it returns null: the file cannot be opened.
  void FailReads(const std::u16string& path = {}, int times = kForGood);
  // OpenForReading of path (any path when empty) opens the file, after
  // `succeed_first` more opens that are left alone, for `times` opens; its
  // reader hands over the first partial_bytes bytes of the file (all of them
  // when the file is shorter), then Read returns -1, as a disk does that
  // fails part-way. With kWholeFile the failure comes at the end of the file.
  static constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
  void FailReadsPartWay(std::size_t partial_bytes, const std::u16string& path = {},
                        int succeed_first = 0, int times = kForGood);
  // RemoveFile of path (any path when empty) returns false and deletes nothing,
  // as for a file another program keeps open.
  void FailRemoves(const std::u16string& path = {}, int times = kForGood);
  // RenameFile onto path (onto any path when empty) returns false and moves
  // nothing, as when another program keeps the target open.
  void FailRenames(const std::u16string& path = {}, int times = kForGood);
  // SetClipboardText throws PlatformError, as while another program holds
  // the clipboard, for the next `times` attempts.
  void HoldClipboard(int times);
  // UpperCase throws PlatformError after `succeed_first` more successful
  // calls, for `times` calls.
  void FailUpperCase(int succeed_first = 0, int times = kForGood);
  // When the next enumeration of top-level windows has finished, w no longer
  // exists: WindowExists and WindowVisible are false, its title is empty, its
  // owner and process 0, it is never the foreground window, later
  // enumerations skip it and operations on it do nothing.
  void VanishAfterEnumeration(WindowId w);
  // SendKeyEvents passes only the first `inserted` events of a call on, as
  // a system does that blocks input part-way, for `times` calls.
  void InsertOnly(std::size_t inserted, int times = kForGood);
  // Disarms everything; vanished windows stay vanished.
  void Reset();

  // --- What failed -------------------------------------------------------------
  int failed_writes = 0;
  int failed_reads = 0;
  int opens_for_reading = 0;  // calls of OpenForReading, failed or not
  int partial_reads = 0;
  int failed_removes = 0;
  int failed_renames = 0;
  int failed_clipboard_attempts = 0;
  int clipboard_attempts = 0;
  int failed_upper_cases = 0;
  int short_inserts = 0;
  bool Vanished(WindowId w) const { return vanished_.count(w) != 0; }

  // --- Platform ------------------------------------------------------------------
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
  std::unique_ptr<FileReader> OpenForReading(const std::u16string& path) override;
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
  // One armed failure: which path it applies to and how many calls are left.
  struct Arm {
    std::u16string path;  // empty: any path
    int remaining = 0;    // kForGood: no end
    // True (and one call used up) when a call for path should fail.
    bool Take(const std::u16string& call_path);
    bool Take() { return Take(path); }
  };

  Platform& inner_;
  Arm write_arm_;
  WriteFault write_fault_ = WriteFault::kAtCreation;
  std::size_t partial_bytes_ = 0;
  Arm read_arm_;
  int partial_read_skip_ = 0;
  Arm partial_read_arm_;
  std::size_t partial_read_bytes_ = 0;
  Arm remove_arm_;
  Arm rename_arm_;
  Arm clipboard_arm_;
  int upper_case_skip_ = 0;
  Arm upper_case_arm_;
  Arm insert_arm_;
  std::size_t inserted_ = 0;
  std::set<WindowId> vanish_next_;
  std::set<WindowId> vanished_;
};

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_FAKE_FAILING_PLATFORM_H_
