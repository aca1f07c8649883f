#include <atomic>
#include <string>

#include "myfunc/myfunc.h"
#include "platform/win32/win32.h"
#include "play/bat_process.h"

namespace jwkeys {

namespace {

using win32::ErrorMessage;
using win32::Wide;

constexpr DWORD kPollMs = 20;

// Ctrl+C or Ctrl+Break in jwc's console while a BAT runs: noted here, and
// the run ends the BAT on its next look instead of jwc ending at once, so
// that nothing the play set aside stays aside.
std::atomic<bool> interrupted{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = true;
  return TRUE;
}

class InterruptWatch {
 public:
  InterruptWatch() {
    interrupted = false;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  }
  ~InterruptWatch() { SetConsoleCtrlHandler(OnConsoleControl, FALSE); }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;
  bool Happened() const { return interrupted; }
};

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }
  void Reset() {
    if (h_ != nullptr) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_;
};

std::u16string CommandProcessor() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"ComSpec", buf, MAX_PATH);
  if (n > 0 && n < MAX_PATH) return std::u16string(reinterpret_cast<const char16_t*>(buf), n);
  n = GetSystemDirectoryW(buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return u"cmd.exe";
  return std::u16string(reinterpret_cast<const char16_t*>(buf), n) + u"\\cmd.exe";
}

// An argument as the BAT sees it in %1, %2...: as typed ("1" for goto %1,
// "/R0:12"), in double quotes only when cmd would split it or act on it.
std::u16string Argument(const std::u16string& a) {
  if (!a.empty() && a.find_first_of(u" \t&|<>^(),;=\"") == std::u16string::npos) return a;
  return u"\"" + a + u"\"";
}

// cmd /s /c ""BAT" ARG...": with /s cmd drops the outer pair of quotes and
// runs the rest as it stands, blanks and Japanese in the paths included.
std::u16string CommandLine(const std::u16string& cmd, const BatProcessRequest& r) {
  std::u16string line = u"\"" + cmd + u"\" /s /c \"\"" + r.bat + u"\"";
  for (const std::u16string& a : r.args) line += u" " + Argument(a);
  return line + u"\"";
}

// Splits the console output into lines and hands them on decoded from the
// console's code page.
class OutputLines {
 public:
  explicit OutputLines(const BatProcessRequest& r) : r_(r) {}
  void Add(const char* bytes, DWORD n) {
    pending_.append(bytes, n);
    std::size_t lf;
    while ((lf = pending_.find('\n')) != std::string::npos) {
      Emit(pending_.substr(0, lf));
      pending_.erase(0, lf + 1);
    }
  }
  void Finish() {
    if (!pending_.empty()) Emit(pending_);
    pending_.clear();
  }

 private:
  void Emit(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!r_.on_output) return;
    std::u16string text;
    if (!line.empty()) {
      const int len = static_cast<int>(line.size());
      int n = MultiByteToWideChar(CP_OEMCP, 0, line.data(), len, nullptr, 0);
      if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        n = MultiByteToWideChar(CP_OEMCP, 0, line.data(), len, Wide(text.data()), n);
      }
      if (n <= 0) text = FromUtf8(line);  // the bytes as they are, rather than nothing
    }
    r_.on_output(ToUtf8(text));
  }
  const BatProcessRequest& r_;
  std::string pending_;
};

// Hands on what the pipe holds now, without waiting.
bool Drain(HANDLE pipe, OutputLines& out) {
  for (;;) {
    DWORD avail = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr)) return false;  // closed
    if (avail == 0) return true;
    char buf[4096];
    DWORD got = 0;
    if (!ReadFile(pipe, buf, avail < sizeof buf ? avail : sizeof buf, &got, nullptr)) return false;
    out.Add(buf, got);
  }
}

// The file names of the programs still in the job, but for console hosts,
// which the system adds on its own.
std::vector<std::u16string> JobPrograms(HANDLE job) {
  struct {
    JOBOBJECT_BASIC_PROCESS_ID_LIST list;
    ULONG_PTR more[63];
  } ids{};
  ids.list.NumberOfAssignedProcesses = 64;
  std::vector<std::u16string> names;
  if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) {
    return names;
  }
  for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList && i < 64; ++i) {
    Handle p(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                         static_cast<DWORD>(ids.list.ProcessIdList[i])));
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    std::u16string name = u"?";
    if (p.get() != nullptr && QueryFullProcessImageNameW(p.get(), 0, path, &size)) {
      std::u16string full(reinterpret_cast<const char16_t*>(path), size);
      name = full.substr(full.find_last_of(u"\\/") + 1);
    }
    std::u16string lower = name;
    for (char16_t& c : lower) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    if (lower != u"conhost.exe") names.push_back(name);
  }
  return names;
}

}  // namespace

bool CanRunBats(std::string*) { return true; }

BatProcessResult RunBatProcess(const BatProcessRequest& r) {
  BatProcessResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle read_end, write_end;
  if (!CreatePipe(read_end.out(), write_end.out(), &inherit, 0)) {
    result.error = ErrorMessage("CreatePipe", GetLastError());
    return result;
  }
  if (!SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0)) {
    result.error = ErrorMessage("SetHandleInformation", GetLastError());
    return result;
  }
  // No keyboard: "pause" and prompts read the end of input instead of
  // waiting for ever.
  Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr));
  if (input.get() == nullptr) {
    result.error = ErrorMessage("CreateFile NUL", GetLastError());
    return result;
  }
  // Every process the BAT starts belongs to the job and ends with it.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (job.get() == nullptr) {
    result.error = ErrorMessage("CreateJobObject", GetLastError());
    return result;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits,
                               sizeof limits)) {
    result.error = ErrorMessage("SetInformationJobObject", GetLastError());
    return result;
  }

  const std::u16string cmd = CommandProcessor();
  std::u16string command_line = CommandLine(cmd, r);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = input.get();
  si.hStdOutput = write_end.get();
  si.hStdError = write_end.get();
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(Wide(cmd), Wide(command_line.data()), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, nullptr, Wide(r.folder), &si,
                      &pi)) {
    result.error = ErrorMessage("CreateProcess cmd", GetLastError());
    return result;
  }
  Handle process(pi.hProcess), thread(pi.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    result.error = ErrorMessage("AssignProcessToJobObject", GetLastError());
    TerminateProcess(process.get(), 1);
    return result;
  }
  if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
    result.error = ErrorMessage("ResumeThread", GetLastError());
    TerminateJobObject(job.get(), 1);
    return result;
  }
  result.started = true;
  write_end.Reset();  // the pipe ends when the last program holding it does

  OutputLines out(r);
  const InterruptWatch interrupt;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(r.timeout_seconds * 1000);
  for (;;) {
    Drain(read_end.get(), out);
    // Woken by the BAT's end or by a message for the stand-in window.
    HANDLE h = process.get();
    const DWORD wait = MsgWaitForMultipleObjects(1, &h, FALSE, kPollMs, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) break;
    if (wait == WAIT_FAILED) {
      result.error = ErrorMessage("MsgWaitForMultipleObjects", GetLastError());
      TerminateJobObject(job.get(), 1);
      break;
    }
    if (r.on_idle) r.on_idle();
    if (interrupt.Happened()) {
      // The play puts back what it set aside once the BAT can write no more.
      result.interrupted = true;
      TerminateJobObject(job.get(), 1);
      WaitForSingleObject(process.get(), 5000);
      break;
    }
    if (GetTickCount64() >= deadline) {
      result.timed_out = true;
      if (!TerminateJobObject(job.get(), 1)) {
        result.error = ErrorMessage("TerminateJobObject", GetLastError());
      }
      WaitForSingleObject(process.get(), 5000);
      break;
    }
  }
  Drain(read_end.get(), out);
  out.Finish();
  DWORD code = 0;
  if (GetExitCodeProcess(process.get(), &code)) result.exit_code = code;
  if (!result.timed_out && !result.interrupted) result.left_running = JobPrograms(job.get());
  return result;  // closing the job ends what is left of it
}

}  // namespace jwkeys
