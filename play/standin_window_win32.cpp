#include <windows.h>

#include "play/standin_window.h"

namespace jwkeys {

namespace {

constexpr wchar_t kClass[] = L"JwkeysStandin";
constexpr UINT_PTR kTimer = 1;

// Per thread: a window's messages are handled on the thread that made it,
// and jwc test -j runs a stand-in window on each of its threads.
thread_local StandinHandler* g_handler = nullptr;

HWND Hwnd(std::uintptr_t w) { return reinterpret_cast<HWND>(w); }
std::uintptr_t Id(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

std::u16string ClipboardText(HWND hwnd) {
  // Another program (jwkeys.exe) may hold the clipboard for a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(hwnd)) {
      std::u16string text = u"(no unicode text)";
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
          text = p;
          GlobalUnlock(h);
        }
      }
      CloseClipboard();
      return text;
    }
    Sleep(10);
  }
  return u"(clipboard busy)";
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_handler == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      const std::intptr_t tag = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
      const StandinKey kind = msg == WM_KEYDOWN      ? StandinKey::kDown
                              : msg == WM_KEYUP      ? StandinKey::kUp
                              : msg == WM_SYSKEYDOWN ? StandinKey::kSysDown
                                                     : StandinKey::kSysUp;
      g_handler->OnKey(Id(hwnd), tag, kind, static_cast<unsigned>(wp), GetMessageTime());
      if (msg == WM_KEYDOWN && wp == 'V' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        g_handler->OnPaste(Id(hwnd), tag, ClipboardText(hwnd));
      }
      return 0;  // kept from DefWindowProc: Alt or F10 would enter menu mode
    }
    case WM_SYSCHAR:
    case WM_CHAR:
      return 0;
    case WM_TIMER:
      g_handler->OnTimer(Id(hwnd));
      return 0;
    case WM_DESTROY:
      g_handler->OnDestroy();
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

bool RegisterStandin(StandinHandler* handler, std::string* why) {
  g_handler = handler;
  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClass;
  if (RegisterClassW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    *why = "RegisterClass failed (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  return true;
}

void UnregisterStandin(StandinHandler* handler) {
  if (g_handler == handler) g_handler = nullptr;
}

std::uintptr_t MakeStandinWindow(const std::u16string& title, std::uintptr_t owner,
                                 std::intptr_t tag, int x, int y) {
  HWND hwnd = CreateWindowExW(0, kClass, reinterpret_cast<const wchar_t*>(title.c_str()),
                              WS_OVERLAPPEDWINDOW, x, y, 400, 300, Hwnd(owner), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd != nullptr) SetWindowLongPtrW(hwnd, GWLP_USERDATA, tag);
  return Id(hwnd);
}

std::intptr_t StandinTag(std::uintptr_t window) {
  return GetWindowLongPtrW(Hwnd(window), GWLP_USERDATA);
}

bool StartStandinTimer(std::uintptr_t window, unsigned period_ms) {
  return SetTimer(Hwnd(window), kTimer, period_ms, nullptr) != 0;
}

}  // namespace jwkeys
