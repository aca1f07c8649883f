// Internal to the Win32 side: <windows.h>, the few helpers its files share
// and the platform they define together. The build sets UNICODE, NOMINMAX, WIN32_LEAN_AND_MEAN and
// _WIN32_WINNT for every Windows target; nothing else is defined here.
#ifndef JWKEYS_PLATFORM_WIN32_WIN32_H_
#define JWKEYS_PLATFORM_WIN32_WIN32_H_

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace jwkeys::win32 {

// Text as the wide Win32 functions take it (wchar_t is 16 bits on Windows).
inline const wchar_t* Wide(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline const wchar_t* Wide(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline wchar_t* Wide(char16_t* s) { return reinterpret_cast<wchar_t*>(s); }

// "<system message> (error N)" in UTF-8, in the user's interface language.
std::string SystemMessage(DWORD code);

// "what failed: <system message> (error N)" in UTF-8, for PlatformError.
std::string ErrorMessage(const char* what, DWORD code);

// "<system message> (error N)" in UTF-8, in the user's interface language.
std::string SystemMessage(DWORD code);

// Throws PlatformError with ErrorMessage(what, code).
[[noreturn]] void ThrowError(const char* what, DWORD code);

// The system platform (MakeSystemPlatform), its methods defined where they
// work.
class Win32Platform : public Platform {
 public:
  Win32Platform() = default;
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // --- The locale, the ANSI code page, the clock, files, this process
  // (platform_win32.cpp).
  char16_t DecimalSymbol() override;
  std::u16string UpperCase(std::u16string_view s) override;
  std::u16string DecodeAnsi(std::string_view bytes) override;
  std::string EncodeAnsi(std::u16string_view text) override;
  std::int64_t NowMillis() override;
  void WaitSeconds(double x) override;
  bool FileExists(const std::u16string& path) override;
  bool RemoveFile(const std::u16string& path) override;
  bool ReadWholeFile(const std::u16string& path, std::string* bytes) override;
  std::unique_ptr<FileReader> OpenForReading(const std::u16string& path) override;
  bool WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
  bool RenameFile(const std::u16string& from, const std::u16string& to) override;
  std::string LastFileError() const override;
  std::u16string CommandLine() override;
  std::u16string ExecutablePath() override;
  std::uint32_t CurrentProcess() override;
  bool JapaneseUi() override;

  // --- The desktop: windows, synthetic keys, the clipboard
  // (desktop_win32.cpp).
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
  bool EscapeDown() override;
  bool ModifierKeysDown() override;
  std::size_t SendKeyEvents(const std::vector<KeyStroke>& events) override;
  // One attempt at replacing the clipboard with text.
  void SetClipboardText(const std::u16string& text) override;

  // --- Processes (process_win32.cpp).
  std::uint32_t ParentProcess(std::uint32_t process) override;

 private:
  // Records why a file call failed, for LastFileError; always false.
  bool FileFailed(DWORD code);

  // The message-only window that opens the clipboard: created on first use,
  // destroyed with the platform.
  HWND clipboard_window_ = nullptr;
  DWORD file_error_ = ERROR_SUCCESS;
};

}  // namespace jwkeys::win32

#endif  // JWKEYS_PLATFORM_WIN32_WIN32_H_
