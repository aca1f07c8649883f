// The desktop side of the Win32 platform: top-level windows, synthetic key
// events and the clipboard. Each function is one or two user32 calls.
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>

#include "platform/win32/win32.h"

namespace jwkeys::win32 {
namespace {

HWND Handle(WindowId w) { return reinterpret_cast<HWND>(w); }

struct EnumState {
  const std::function<bool(WindowId)>* visit;
  std::exception_ptr error;  // an exception must not unwind through user32
};

BOOL CALLBACK EnumTrampoline(HWND hwnd, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  try {
    return (*state->visit)(reinterpret_cast<WindowId>(hwnd)) ? TRUE : FALSE;
  } catch (...) {
    state->error = std::current_exception();
    return FALSE;
  }
}

constexpr wchar_t kClipboardClass[] = L"jwkeys.clipboard";

HWND CreateClipboardWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = kClipboardClass;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    ThrowError("registering the clipboard window class (RegisterClassExW)", GetLastError());
  }
  // A message-only window: OpenClipboard(NULL) followed by EmptyClipboard
  // leaves the clipboard without an owner, and SetClipboardData then fails.
  HWND hwnd = CreateWindowExW(0, kClipboardClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
  if (hwnd == nullptr) {
    ThrowError("creating the clipboard window (CreateWindowExW)", GetLastError());
  }
  return hwnd;
}

// Closes the clipboard on every way out of SetClipboardText.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    if (!OpenClipboard(owner)) {
      ThrowError("cannot open the clipboard (OpenClipboard)", GetLastError());
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  void Close() {
    open_ = false;
    if (!CloseClipboard()) ThrowError("closing the clipboard (CloseClipboard)", GetLastError());
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

 private:
  bool open_ = true;
};

}  // namespace

void Win32Platform::EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) {
  EnumState state{&visit, nullptr};
  // EnumWindows also answers FALSE when the visitor stops it, so its result
  // says nothing about errors; there is nothing to report when it fails.
  EnumWindows(EnumTrampoline, reinterpret_cast<LPARAM>(&state));
  if (state.error) std::rethrow_exception(state.error);
}

WindowId Win32Platform::WindowOwner(WindowId w) {
  return reinterpret_cast<WindowId>(GetWindow(Handle(w), GW_OWNER));
}

bool Win32Platform::WindowVisible(WindowId w) { return IsWindowVisible(Handle(w)) != FALSE; }

std::u16string Win32Platform::WindowTitle(WindowId w) {
  wchar_t buf[255];
  int n = GetWindowTextW(Handle(w), buf, 255);
  if (n <= 0) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buf), static_cast<std::size_t>(n));
}

bool Win32Platform::WindowExists(WindowId w) { return IsWindow(Handle(w)) != FALSE; }

// ShowWindow and OpenIcon on another program's window wait until that
// program's thread has acted, and a Jw_cad that waits for its BAT (and so
// for us) never does. ShowWindowAsync only posts the request. Its answer is
// whether the window was visible before, not an error; the contract
// reports nothing back.
void Win32Platform::ShowInCurrentState(WindowId w) { ShowWindowAsync(Handle(w), SW_SHOW); }

bool Win32Platform::WindowMinimized(WindowId w) { return IsIconic(Handle(w)) != FALSE; }

// SW_RESTORE is what OpenIcon does: a minimised window returns to its size
// and place from before (maximised, when it was).
void Win32Platform::RestoreMinimized(WindowId w) { ShowWindowAsync(Handle(w), SW_RESTORE); }

// SetForegroundWindow only asks: the window's own thread activates it and
// gives it the keyboard focus when it next reads its messages. The caller
// waits for that (ThreadHasFocus).
bool Win32Platform::BringToFront(WindowId w) { return SetForegroundWindow(Handle(w)) != FALSE; }

// SetForegroundWindow lets a process set the foreground window when it "is
// the foreground process". A thread whose input is attached to the
// foreground thread's (AttachThreadInput) shares that thread's input state,
// its active and focus window included, and so counts as the foreground for
// that rule while attached. The rules that no process may pass (a foreground
// locked by LockSetForegroundWindow, an open menu) still hold, and the
// result says so. Detached again at once, before any key is sent.
bool Win32Platform::ForceToFront(WindowId w) {
  HWND hwnd = Handle(w);
  const DWORD own = GetCurrentThreadId();
  const DWORD front = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const bool attached = front != 0 && front != own && AttachThreadInput(own, front, TRUE) != FALSE;
  const bool done = SetForegroundWindow(hwnd) != FALSE;
  if (attached) AttachThreadInput(own, front, FALSE);
  return done;
}

WindowId Win32Platform::ForegroundWindow() {
  return reinterpret_cast<WindowId>(GetForegroundWindow());
}

std::uint32_t Win32Platform::WindowProcess(WindowId w) {
  DWORD process = 0;
  // 0 from GetWindowThreadProcessId: no such window, and process stays 0.
  if (w == 0 || GetWindowThreadProcessId(Handle(w), &process) == 0) return 0;
  return process;
}

bool Win32Platform::ThreadHasFocus(WindowId w) {
  const DWORD thread = GetWindowThreadProcessId(Handle(w), nullptr);
  if (thread == 0) return false;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr;
}

// A hung program's window is hidden and replaced by one of class "Ghost"
// with its title, owned by the system; IsHungAppWindow is TRUE for every
// ghost. A program that is only busy (Jw_cad while its BAT runs) is hung
// too, but its window keeps its own class and stays a candidate.
bool Win32Platform::WindowIsGhost(WindowId w) {
  if (!IsHungAppWindow(Handle(w))) return false;
  wchar_t name[8] = L"";
  // 0: the window has gone; it is no ghost then.
  if (GetClassNameW(Handle(w), name, 8) == 0) return false;
  return std::wcscmp(name, L"Ghost") == 0;
}

bool Win32Platform::EscapeDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

bool Win32Platform::ModifierKeysDown() {
  for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN}) {
    if ((GetAsyncKeyState(key) & 0x8000) != 0) return true;
  }
  return false;
}

// One SendInput for all events: the system inserts them into the input
// stream as one piece, so that no key of the user's lands between them. Its
// answer is the number inserted; fewer than given (0 with an error code)
// when input is blocked. Blocking by UIPI (Jw_cad run as administrator,
// jwkeys not) is not reported by it at all.
std::size_t Win32Platform::SendKeyEvents(const std::vector<KeyStroke>& events) {
  if (events.empty()) return 0;
  std::vector<INPUT> inputs(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = events[i].code;
    inputs[i].ki.wScan = 0;
    inputs[i].ki.dwFlags = events[i].up ? KEYEVENTF_KEYUP : 0;
    inputs[i].ki.time = 0;
    inputs[i].ki.dwExtraInfo = 0;
  }
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent;
}

void Win32Platform::SetClipboardText(const std::u16string& text) {
  if (clipboard_window_ == nullptr) clipboard_window_ = CreateClipboardWindow();
  OpenedClipboard clipboard(clipboard_window_);
  if (!EmptyClipboard()) ThrowError("emptying the clipboard (EmptyClipboard)", GetLastError());

  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) ThrowError("allocating the clipboard text (GlobalAlloc)", GetLastError());
  void* data = GlobalLock(memory);
  if (data == nullptr) {
    DWORD error = GetLastError();
    GlobalFree(memory);
    ThrowError("locking the clipboard text (GlobalLock)", error);
  }
  std::memcpy(data, text.c_str(), bytes);
  GlobalUnlock(memory);  // FALSE with NO_ERROR: the lock count reached 0, as meant
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    DWORD error = GetLastError();
    GlobalFree(memory);
    ThrowError("placing the text on the clipboard (SetClipboardData)", error);
  }
  // The system owns the memory now.
  clipboard.Close();
}

Win32Platform::~Win32Platform() {
  if (clipboard_window_ != nullptr) DestroyWindow(clipboard_window_);
}

}  // namespace jwkeys::win32
