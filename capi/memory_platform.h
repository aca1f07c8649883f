// The platform of one handle of the C interface: the system's, except for
// one name that stands for a file in memory. The library reads and writes
// only through its Platform, so a drawing is read from bytes and written to
// bytes without a file on disk.
#ifndef JWKEYS_CAPI_MEMORY_PLATFORM_H_
#define JWKEYS_CAPI_MEMORY_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

class MemoryPlatform : public Platform {
 public:
  // The name of the file in memory: it holds a NUL, so no real file has it.
  static const std::u16string& MemoryPath();

  // Forwards everything but the file in memory to inner, which must outlive
  // this object.
  explicit MemoryPlatform(Platform& inner) : inner_(inner) {}

  // The bytes read as the file in memory; they must outlive the reading.
  // With no input set, the file does not exist.
  void SetInput(std::string_view bytes) {
    input_ = bytes;
    has_input_ = true;
  }
  void ClearInput() { has_input_ = false; }
  // What was last written to the file in memory.
  std::string& Output() { return output_; }

  char16_t DecimalSymbol() override { return inner_.DecimalSymbol(); }
  std::u16string UpperCase(std::u16string_view s) override { return inner_.UpperCase(s); }
  std::u16string DecodeAnsi(std::string_view bytes) override { return inner_.DecodeAnsi(bytes); }
  std::string EncodeAnsi(std::u16string_view text) override { return inner_.EncodeAnsi(text); }
  bool JapaneseUi() override { return inner_.JapaneseUi(); }
  bool EscapeDown() override { return inner_.EscapeDown(); }
  std::size_t SendKeyEvents(const std::vector<KeyStroke>& events) override {
    return inner_.SendKeyEvents(events);
  }
  bool ModifierKeysDown() override { return inner_.ModifierKeysDown(); }
  std::int64_t NowMillis() override { return inner_.NowMillis(); }
  void WaitSeconds(double x) override { inner_.WaitSeconds(x); }

  bool FileExists(const std::u16string& path) override;
  bool RemoveFile(const std::u16string& path) override;
  bool ReadWholeFile(const std::u16string& path, std::string* bytes) override;
  std::unique_ptr<FileReader> OpenForReading(const std::u16string& path) override;
  void PrepareLargeBlock(void* block, std::size_t bytes) override {
    inner_.PrepareLargeBlock(block, bytes);
  }
  bool WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
  bool RenameFile(const std::u16string& from, const std::u16string& to) override;
  std::string LastFileError() const override { return inner_.LastFileError(); }

  void EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) override {
    inner_.EnumTopLevelWindows(visit);
  }
  WindowId WindowOwner(WindowId w) override { return inner_.WindowOwner(w); }
  bool WindowVisible(WindowId w) override { return inner_.WindowVisible(w); }
  std::u16string WindowTitle(WindowId w) override { return inner_.WindowTitle(w); }
  bool WindowExists(WindowId w) override { return inner_.WindowExists(w); }
  void ShowInCurrentState(WindowId w) override { inner_.ShowInCurrentState(w); }
  bool WindowMinimized(WindowId w) override { return inner_.WindowMinimized(w); }
  void RestoreMinimized(WindowId w) override { inner_.RestoreMinimized(w); }
  bool BringToFront(WindowId w) override { return inner_.BringToFront(w); }
  bool ForceToFront(WindowId w) override { return inner_.ForceToFront(w); }
  WindowId ForegroundWindow() override { return inner_.ForegroundWindow(); }
  std::uint32_t WindowProcess(WindowId w) override { return inner_.WindowProcess(w); }
  bool WindowIsGhost(WindowId w) override { return inner_.WindowIsGhost(w); }
  bool ThreadHasFocus(WindowId w) override { return inner_.ThreadHasFocus(w); }
  void SetClipboardText(const std::u16string& text) override { inner_.SetClipboardText(text); }
  std::u16string CommandLine() override { return inner_.CommandLine(); }
  std::u16string ExecutablePath() override { return inner_.ExecutablePath(); }
  std::uint32_t CurrentProcess() override { return inner_.CurrentProcess(); }
  std::uint32_t ParentProcess(std::uint32_t process) override {
    return inner_.ParentProcess(process);
  }

 private:
  Platform& inner_;
  std::string_view input_;
  bool has_input_ = false;
  std::string output_;
};

}  // namespace jwkeys

#endif  // JWKEYS_CAPI_MEMORY_PLATFORM_H_
