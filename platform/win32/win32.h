// Internal to the Win32 side: <windows.h> and the few helpers its files
// share. The build sets UNICODE, NOMINMAX, WIN32_LEAN_AND_MEAN and
// _WIN32_WINNT for every Windows target; nothing else is defined here.
#ifndef JWKEYS_PLATFORM_WIN32_WIN32_H_
#define JWKEYS_PLATFORM_WIN32_WIN32_H_

#include <windows.h>

#include <functional>
#include <string>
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

// Throws PlatformError with ErrorMessage(what, code).
[[noreturn]] void ThrowError(const char* what, DWORD code);

// --- The desktop: windows, synthetic keys, the clipboard (desktop_win32.cpp).
void EnumTopLevelWindows(const std::function<bool(WindowId)>& visit);
WindowId WindowOwner(WindowId w);
bool WindowVisible(WindowId w);
std::u16string WindowTitle(WindowId w);
bool WindowExists(WindowId w);
void ShowInCurrentState(WindowId w);
bool WindowMinimized(WindowId w);
void RestoreMinimized(WindowId w);
bool BringToFront(WindowId w);
bool ForceToFront(WindowId w);
WindowId ForegroundWindow();
std::uint32_t WindowProcess(WindowId w);
bool ThreadHasFocus(WindowId w);
bool WindowIsGhost(WindowId w);
bool EscapeDown();
bool ModifierKeysDown();
std::size_t SendKeyEvents(const std::vector<KeyStroke>& events);

// --- Processes (process_win32.cpp).
std::uint32_t ParentProcess(std::uint32_t process);

// One attempt at replacing the clipboard with text. clipboard_window is the
// window that opens the clipboard; it is created on first use and kept in
// *clipboard_window (DestroyClipboardWindow frees it).
void SetClipboardText(const std::u16string& text, HWND* clipboard_window);
void DestroyClipboardWindow(HWND clipboard_window);

}  // namespace jwkeys::win32

#endif  // JWKEYS_PLATFORM_WIN32_WIN32_H_
