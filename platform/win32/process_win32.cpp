// The process side of the Win32 platform: who started a process.
#include <cstdint>

#include "platform/win32/win32.h"
// Needs <windows.h> before it.
#include <tlhelp32.h>

namespace jwkeys::win32 {
namespace {

// Closes a handle on every way out.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// The parent id the system recorded when process started, or 0.
std::uint32_t RecordedParent(std::uint32_t process) {
  Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.valid()) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == process) return entry.th32ParentProcessID;
  }
  return 0;  // gone since, or the walk failed (ERROR_NO_MORE_FILES ends it)
}

// When process started, in 100 ns units; false when it cannot be read
// (gone, or not ours to ask).
bool CreationTime(std::uint32_t process, std::uint64_t* when) {
  Handle h(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!h.valid()) return false;
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(h.get(), &created, &exited, &kernel, &user)) return false;
  *when = (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  return true;
}

}  // namespace

// The snapshot keeps the id of the parent as it was when the child
// started; that parent may have ended and its id gone to a new process. A
// parent started no later than its child is the one that started it.
std::uint32_t Win32Platform::ParentProcess(std::uint32_t process) {
  const std::uint32_t parent = RecordedParent(process);
  if (parent == 0 || parent == process) return 0;
  std::uint64_t child_started = 0;
  std::uint64_t parent_started = 0;
  if (!CreationTime(process, &child_started) || !CreationTime(parent, &parent_started)) return 0;
  return parent_started <= child_started ? parent : 0;
}

}  // namespace jwkeys::win32
