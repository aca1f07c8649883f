// A stand-in for Jw_cad in the end-to-end tests: one top-level window with a
// given title that logs every key message it receives, plus optional decoy
// windows that must never receive any.
//
//   standin.exe --title TITLE [--show normal|min|max]
//               [--decoy TITLE]... [--owned TITLE]... [--hidden TITLE]...
//               [--hold-clipboard yes]
//   standin.exe --launch EXE CMDLINE_FILE
//
// Files are written in the current folder:
//   standin.log  one line per event: "d65 MICROS"/"u65 MICROS" for
//                WM_KEYDOWN/WM_KEYUP, "sd18 ..."/"su18 ..." for WM_SYSKEYDOWN/
//                WM_SYSKEYUP, a "decoy:" prefix for keys that reach a decoy, "state normal|min|max"
//                before the first key, "paste TEXT" (UTF-8) on Ctrl+V, "t0 MICROS" at the first
//                key, "zorder main decoy..." (the order in which EnumWindows meets our windows) at
//                start, "end" when it quits.
//   ready        written once the windows are up.
// The stand-in quits once a file named "quit" appears. It looks for it on a
// timer, and WM_TIMER comes only after every queued input message, so every
// key sent before "quit" was created is in the log by then.
//
// The launcher mode starts EXE with the exact command line held in
// CMDLINE_FILE (UTF-8), so that no quoting of Wine's stands between a test
// and the command line it means. It appends "start MICROS" and "exit CODE MICROS"
// to launch.log and exits with the program's exit code.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr UINT_PTR kQuitTimer = 1;
// Window tags in GWLP_USERDATA; windows Wine makes for us (IME) carry none.
constexpr LONG_PTR kMainTag = 1;
constexpr LONG_PTR kDecoyTag = 2;
constexpr DWORD kLifetimeMs = 120000;  // a stand-in left behind ends itself

FILE* g_log = nullptr;
bool g_first_key = true;
bool g_answer_dialog = false;
HWND g_dialog_closed_for = nullptr;  // the form whose dialog was answered
DWORD g_started = 0;

std::string ToUtf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

long long Micros() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<long long>(c.QuadPart * 1000000.0 / static_cast<double>(f.QuadPart));
}

void Log(const std::string& line) {
  if (!g_log) return;
  std::fprintf(g_log, "%s\n", line.c_str());
  std::fflush(g_log);
}

void WriteFileNamed(const wchar_t* name, const std::string& text) {
  if (FILE* f = _wfopen(name, L"wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

std::wstring ClipboardText(HWND hwnd) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (OpenClipboard(hwnd)) {
      std::wstring text = L"(no unicode text)";
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
          text = p;
          GlobalUnlock(h);
        }
      }
      CloseClipboard();
      return text;
    }
    Sleep(10);
  }
  return L"(clipboard busy)";
}

void OnKey(HWND hwnd, UINT msg, WPARAM vk) {
  const bool decoy = GetWindowLongPtrW(hwnd, GWLP_USERDATA) == kDecoyTag;
  if (g_first_key && !decoy) {
    g_first_key = false;
    Log("t0 " + std::to_string(Micros()));
    Log(IsIconic(hwnd) ? "state min" : IsZoomed(hwnd) ? "state max" : "state normal");
  }
  const char* kind = msg == WM_KEYDOWN      ? "d"
                     : msg == WM_KEYUP      ? "u"
                     : msg == WM_SYSKEYDOWN ? "sd"
                                            : "su";
  Log(std::string(decoy ? "decoy:" : "") + kind + std::to_string(vk) + " " +
      std::to_string(Micros()));
  if (!decoy && msg == WM_KEYDOWN && vk == 'V' && (GetKeyState(VK_CONTROL) & 0x8000)) {
    Log("paste " + ToUtf8(ClipboardText(hwnd)));
  }
}

// jwkeys.exe's error dialog and window, as another program sees them.
void AnswerErrorDialog() {
  const wchar_t* const kTitle = L"メッセージ送信/Quilmo";
  HWND form = FindWindowW(L"JwkeysMainWindow", kTitle);
  if (g_dialog_closed_for != nullptr) {
    // The dialog has been answered: the window must still be there, and
    // closing it ends the program.
    if (form == g_dialog_closed_for && FindWindowW(L"#32770", kTitle) == nullptr) {
      PostMessageW(form, WM_CLOSE, 0, 0);
      g_answer_dialog = false;
    }
    return;
  }
  HWND dialog = FindWindowW(L"#32770", kTitle);
  if (dialog == nullptr || form == nullptr) return;
  wchar_t text[512] = L"";
  GetDlgItemTextW(dialog, 0xFFFF, text, 512);  // the message box's text
  Log("dialog " + ToUtf8(text));
  Log(IsIconic(form) ? "form min" : "form normal");
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  g_dialog_closed_for = form;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      OnKey(hwnd, msg, wp);
      return 0;  // kept from DefWindowProc: Alt or F10 would enter menu mode
    case WM_SYSCHAR:
    case WM_CHAR:
      return 0;
    case WM_TIMER:
      if (g_answer_dialog) AnswerErrorDialog();
      if (GetFileAttributesW(L"quit") != INVALID_FILE_ATTRIBUTES ||
          GetTickCount() - g_started > kLifetimeMs) {
        Log("end");
        PostQuitMessage(0);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

HWND MakeWindow(const std::wstring& title, HWND owner, bool decoy) {
  HWND hwnd = CreateWindowExW(0, L"JwkeysStandin", title.c_str(), WS_OVERLAPPEDWINDOW,
                              decoy ? 300 : 100, decoy ? 300 : 100, 400, 300, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, decoy ? kDecoyTag : kMainTag);
  return hwnd;
}

// Logs the order in which a window search meets our windows, so that a test
// can see that its decoys really stand in front of the main window.
void LogWindowOrder() {
  std::string order = "zorder";
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        const LONG_PTR tag = GetWindowLongPtrW(w, GWLP_USERDATA);
        if (pid == GetCurrentProcessId() && tag != 0) {
          *reinterpret_cast<std::string*>(p) += tag == kDecoyTag ? " decoy" : " main";
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&order));
  Log(order);
}

int Launch(const std::wstring& exe, const std::wstring& cmdline_file) {
  FILE* f = _wfopen(cmdline_file.c_str(), L"rb");
  if (!f) return 90;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  std::wstring cmd(bytes.size() + 1, L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), cmd.data(),
                              static_cast<int>(cmd.size()));
  cmd.resize(static_cast<size_t>(n) + 1);  // CreateProcessW wants a writable, terminated buffer
  FILE* log = _wfopen(L"launch.log", L"ab");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (log) std::fprintf(log, "start %lld\n", Micros()), std::fflush(log);
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    if (log) std::fprintf(log, "createprocess-failed %lu\n", GetLastError()), std::fclose(log);
    return 91;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 92;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (log) std::fprintf(log, "exit %lu %lld\n", code, Micros()), std::fclose(log);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == L"--launch") return Launch(args[1], args[2]);

  std::wstring title = L"無題 - jw_win";
  int show = SW_SHOWNORMAL;
  std::vector<std::wstring> decoys, owned, hidden;
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::wstring& v = args[i + 1];
    if (args[i] == L"--title") {
      title = v;
    } else if (args[i] == L"--show") {
      show = v == L"min" ? SW_SHOWMINIMIZED : v == L"max" ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    } else if (args[i] == L"--decoy") {
      decoys.push_back(v);
    } else if (args[i] == L"--owned") {
      owned.push_back(v);
    } else if (args[i] == L"--hidden") {
      hidden.push_back(v);
    } else if (args[i] == L"--hold-clipboard") {
      g_answer_dialog = true;
    } else {
      return 2;
    }
  }

  g_log = _wfopen(L"standin.log", L"ab");
  g_started = GetTickCount();
  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"JwkeysStandin";
  if (!g_log || !RegisterClassW(&wc)) return 3;

  HWND main = MakeWindow(title, nullptr, false);
  if (!main) return 4;
  ShowWindow(main, show);
  UpdateWindow(main);
  // Decoys come after the main window so that they stand in front of it and
  // a window search meets them first.
  for (const auto& t : decoys) ShowWindow(MakeWindow(t, nullptr, true), SW_SHOWNOACTIVATE);
  for (const auto& t : owned) ShowWindow(MakeWindow(t, main, true), SW_SHOWNOACTIVATE);
  for (const auto& t : hidden) MakeWindow(t, nullptr, true);
  if (!SetTimer(main, kQuitTimer, 50, nullptr)) return 5;
  if (g_answer_dialog && !OpenClipboard(main)) return 6;

  // Serve what showing the windows queued before saying so.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  LogWindowOrder();
  WriteFileNamed(L"ready", "ready\n");
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  std::fclose(g_log);
  return 0;
}
