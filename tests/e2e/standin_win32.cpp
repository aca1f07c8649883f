// A stand-in for Jw_cad in the end-to-end tests: one top-level window with a
// given title that logs every key message it receives, plus optional decoy
// windows that must never receive any.
//
//   standin.exe --title TITLE [--show normal|min|max]
//               [--decoy TITLE]... [--owned TITLE]... [--hidden TITLE]...
//               [--hold-clipboard yes] [--busy yes]
//               [--dialog-after N] [--signal-after N]
//               [--name NAME] [--child EXE]
//   standin.exe --intruder yes
//   standin.exe --launch EXE CMDLINE_FILE
//
// --busy: once the windows are up, the window thread reads no message until
// a file named "resume" appears (at most a minute), as Jw_cad does while the
// BAT it started runs; then "awake MICROS" is logged.
// --dialog-after N: after N key messages to the main window, a dialog of
// the main window (an owned window of this process) opens and takes the
// foreground; keys it receives are logged with a "popup:" prefix.
// --signal-after N: after N key messages to the main window, the file
// "signal" is written.
// --name NAME: the log is NAME.log and the ready file NAME-ready, so that a
// second stand-in (with the same title, say) can run in the same folder.
// --child EXE: once a file named "go" appears, this process starts EXE with
// the command line held in cmdline.txt, as Jw_cad starts its BAT, and logs
// to launch.log as the launcher does. Before that it logs "first-match
// ours|other": whose window with our title a window search meets first.
// --intruder: another program. One window, shown without taking the
// foreground, that takes the foreground once "signal" exists ("front" in
// its log) and logs every key it receives to intruder.log.
//
// Files are written in the current folder:
//   standin.log  one line per event: "d65 MS"/"u65 MS" for
//                WM_KEYDOWN/WM_KEYUP, "sd18 ..."/"su18 ..." for WM_SYSKEYDOWN/
//                WM_SYSKEYUP, where MS is the message's own time
//                (GetMessageTime: when the key event was made, not when it
//                was read), a "decoy:" prefix for keys that reach a decoy,
//                "state normal|min|max" before the first key, "paste TEXT"
//                (UTF-8) on Ctrl+V, "t0 MICROS" at the first key, "zorder
//                main decoy..." (the order in which EnumWindows meets our
//                windows) at start, "end" when it quits.
//   ready        written once the windows are up (intruder-ready for
//                --intruder).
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

#include "play/standin_window.h"

namespace {

// Window tags in GWLP_USERDATA; windows Wine makes for us (IME) carry none.
constexpr LONG_PTR kMainTag = 1;
constexpr LONG_PTR kDecoyTag = 2;
constexpr LONG_PTR kDialogTag = 3;
constexpr DWORD kLifetimeMs = 120000;  // a stand-in left behind ends itself

FILE* g_log = nullptr;
bool g_first_key = true;
bool g_answer_dialog = false;
HWND g_dialog_closed_for = nullptr;  // the form whose dialog was answered
DWORD g_started = 0;
int g_main_keys = 0;        // key messages the main window has handled
int g_dialog_after = 0;     // --dialog-after
int g_signal_after = 0;     // --signal-after
bool g_intruder = false;    // --intruder
bool g_took_front = false;  // the intruder has taken the foreground
HWND g_main = nullptr;
std::wstring g_child_exe;  // --child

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

HWND MakeWindow(const std::wstring& title, HWND owner, LONG_PTR tag);
void ChildTick();

// The main window's dialog: owned by it, in front of it, with the focus.
void OpenDialog() {
  HWND dialog = MakeWindow(L"ダイアログ", g_main, kDialogTag);
  ShowWindow(dialog, SW_SHOWNORMAL);
  SetForegroundWindow(dialog);
  SetFocus(dialog);
  Log(GetForegroundWindow() == dialog ? "popup open" : "popup open, not in front");
}

void LogKey(HWND hwnd, LONG_PTR tag, jwkeys::StandinKey kind, unsigned vk, long time) {
  const bool decoy = tag != kMainTag;
  if (g_first_key && !decoy && !g_intruder) {
    g_first_key = false;
    Log("t0 " + std::to_string(Micros()));
    Log(IsIconic(hwnd) ? "state min" : IsZoomed(hwnd) ? "state max" : "state normal");
  }
  const char* name = kind == jwkeys::StandinKey::kDown      ? "d"
                     : kind == jwkeys::StandinKey::kUp      ? "u"
                     : kind == jwkeys::StandinKey::kSysDown ? "sd"
                                                            : "su";
  const char* prefix = tag == kDecoyTag ? "decoy:" : tag == kDialogTag ? "popup:" : "";
  Log(prefix + std::string(name) + std::to_string(vk) + " " + std::to_string(time));
}

// Counts the main window's keys, after a paste has been logged.
void AfterKey(LONG_PTR tag) {
  if (tag != kMainTag || g_intruder) return;
  ++g_main_keys;
  if (g_main_keys == g_signal_after) WriteFileNamed(L"signal", "signal\n");
  if (g_main_keys == g_dialog_after) OpenDialog();
}

// The intruder takes the foreground once the stand-in has signalled.
void IntruderTick(HWND hwnd) {
  if (g_took_front || GetFileAttributesW(L"signal") == INVALID_FILE_ATTRIBUTES) return;
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  if (GetForegroundWindow() == hwnd) {
    g_took_front = true;
    Log("front " + std::to_string(Micros()));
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

// The shared stand-in window's messages, logged as above. A key message is
// counted (AfterKey) only after its paste line, as the log has them in order.
class Handler : public jwkeys::StandinHandler {
 public:
  void OnKey(std::uintptr_t window, std::intptr_t tag, jwkeys::StandinKey kind, unsigned vk,
             long time) override {
    LogKey(reinterpret_cast<HWND>(window), tag, kind, vk, time);
    // The shared window reports a paste for this very key next.
    const bool ctrl_v =
        kind == jwkeys::StandinKey::kDown && vk == 'V' && (GetKeyState(VK_CONTROL) & 0x8000);
    if (!ctrl_v) AfterKey(tag);
  }
  void OnPaste(std::uintptr_t, std::intptr_t tag, const std::u16string& text) override {
    if (tag == kMainTag) Log("paste " + ToUtf8(std::wstring(text.begin(), text.end())));
    AfterKey(tag);
  }
  void OnTimer(std::uintptr_t window) override {
    if (g_answer_dialog) AnswerErrorDialog();
    if (g_intruder) IntruderTick(reinterpret_cast<HWND>(window));
    if (!g_child_exe.empty()) ChildTick();
    if (GetFileAttributesW(L"quit") != INVALID_FILE_ATTRIBUTES ||
        GetTickCount() - g_started > kLifetimeMs) {
      Log("end");
      PostQuitMessage(0);
    }
  }
  void OnDestroy() override { PostQuitMessage(0); }
};

HWND MakeWindow(const std::wstring& title, HWND owner, LONG_PTR tag) {
  const int at = tag == kMainTag ? 100 : 300;
  return reinterpret_cast<HWND>(
      jwkeys::MakeStandinWindow(std::u16string(title.begin(), title.end()),
                                reinterpret_cast<std::uintptr_t>(owner), tag, at, at));
}

// Jw_cad waiting for the BAT it started: no message is read meanwhile.
void StayBusy() {
  const DWORD start = GetTickCount();
  while (GetFileAttributesW(L"resume") == INVALID_FILE_ATTRIBUTES &&
         GetTickCount() - start < 60000) {
    Sleep(20);
  }
  Log("awake " + std::to_string(Micros()));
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

// Starts exe with the exact command line held in cmdline_file (UTF-8),
// appending "start MICROS" to launch.log. Null when it cannot; the reason is
// logged and *code set.
HANDLE StartProgram(const std::wstring& exe, const std::wstring& cmdline_file, int* code) {
  FILE* f = _wfopen(cmdline_file.c_str(), L"rb");
  if (!f) return *code = 90, nullptr;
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
    return *code = 91, nullptr;
  }
  if (log) std::fclose(log);
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// Appends "exit CODE MICROS" for the ended process to launch.log.
int LogExit(HANDLE process) {
  DWORD code = 92;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (FILE* log = _wfopen(L"launch.log", L"ab")) {
    std::fprintf(log, "exit %lu %lld\n", code, Micros());
    std::fclose(log);
  }
  return static_cast<int>(code);
}

int Launch(const std::wstring& exe, const std::wstring& cmdline_file) {
  int code = 0;
  HANDLE process = StartProgram(exe, cmdline_file, &code);
  if (process == nullptr) return code;
  WaitForSingleObject(process, INFINITE);
  return LogExit(process);
}

// --child: the stand-in starts the program itself, once told to.
HANDLE g_child = nullptr;
bool g_child_started = false;

// Whose window a search by title meets first: ours, or another process's.
void LogFirstMatch() {
  struct Search {
    std::wstring title;
    HWND first = nullptr;
  } search;
  search.title.resize(256);
  search.title.resize(static_cast<size_t>(GetWindowTextW(g_main, search.title.data(), 256)));
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t text[256] = L"";
        GetWindowTextW(w, text, 256);
        if (!IsWindowVisible(w) || GetWindow(w, GW_OWNER) != nullptr || s->title != text) {
          return TRUE;
        }
        s->first = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  DWORD pid = 0;
  GetWindowThreadProcessId(search.first, &pid);
  Log(pid == GetCurrentProcessId() ? "first-match ours" : "first-match other");
}

void ChildTick() {
  if (!g_child_started) {
    if (GetFileAttributesW(L"go") == INVALID_FILE_ATTRIBUTES) return;
    g_child_started = true;
    LogFirstMatch();
    int code = 0;
    g_child = StartProgram(g_child_exe, L"cmdline.txt", &code);
    if (g_child == nullptr) WriteFileNamed(L"launch.log", "exit " + std::to_string(code) + " 0\n");
    return;
  }
  if (g_child != nullptr && WaitForSingleObject(g_child, 0) == WAIT_OBJECT_0) {
    LogExit(g_child);
    g_child = nullptr;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == L"--launch") return Launch(args[1], args[2]);

  std::wstring title = L"無題 - jw_win";
  int show = SW_SHOWNORMAL;
  bool busy = false;
  std::wstring name;  // --name: NAME.log and NAME-ready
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
    } else if (args[i] == L"--busy") {
      busy = true;
    } else if (args[i] == L"--dialog-after") {
      g_dialog_after = static_cast<int>(std::wcstol(v.c_str(), nullptr, 10));
    } else if (args[i] == L"--signal-after") {
      g_signal_after = static_cast<int>(std::wcstol(v.c_str(), nullptr, 10));
    } else if (args[i] == L"--name") {
      name = v;
    } else if (args[i] == L"--child") {
      g_child_exe = v;
    } else if (args[i] == L"--intruder") {
      g_intruder = true;
      title = L"Inbox - Mail";
    } else {
      return 2;
    }
  }

  const std::wstring log_file = g_intruder     ? L"intruder.log"
                                : name.empty() ? L"standin.log"
                                               : name + L".log";
  g_log = _wfopen(log_file.c_str(), L"ab");
  g_started = GetTickCount();
  static Handler handler;
  std::string why;
  if (!g_log || !jwkeys::RegisterStandin(&handler, &why)) return 3;

  HWND main = MakeWindow(title, nullptr, kMainTag);
  if (!main) return 4;
  g_main = main;
  // The intruder waits in the background until its moment.
  ShowWindow(main, g_intruder ? SW_SHOWNOACTIVATE : show);
  UpdateWindow(main);
  // Decoys come after the main window so that they stand in front of it and
  // a window search meets them first.
  for (const auto& t : decoys) ShowWindow(MakeWindow(t, nullptr, kDecoyTag), SW_SHOWNOACTIVATE);
  for (const auto& t : owned) ShowWindow(MakeWindow(t, main, kDecoyTag), SW_SHOWNOACTIVATE);
  for (const auto& t : hidden) MakeWindow(t, nullptr, kDecoyTag);
  if (!jwkeys::StartStandinTimer(reinterpret_cast<std::uintptr_t>(main), g_intruder ? 10 : 50)) {
    return 5;
  }
  if (g_answer_dialog && !OpenClipboard(main)) return 6;

  // Serve what showing the windows queued before saying so.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  if (g_intruder) {
    WriteFileNamed(L"intruder-ready", "ready\n");
  } else {
    LogWindowOrder();
    WriteFileNamed(name.empty() ? L"ready" : (name + L"-ready").c_str(), "ready\n");
    if (busy) StayBusy();
  }
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  std::fclose(g_log);
  return 0;
}
