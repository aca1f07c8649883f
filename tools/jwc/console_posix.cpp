#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tools/jwc/console.h"

namespace jwkeys {

void ConsoleStreams::Out(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

bool OwnConsoleWindow() { return false; }

void WaitForKey() {}

void StartTuned(char** argv) {
  // A drawing is read into blocks of tens of megabytes. glibc puts its heap
  // on transparent huge pages, and serves large blocks from that heap, when
  // its tunables ask; it reads them only at start, so jwc starts itself once
  // more with them set. A user's own tunables are left as they are.
  constexpr char kMark[] = "JWC_STARTED_TUNED";
  if (std::getenv(kMark) != nullptr) {
    // The second start: the programs jwc starts get the user's environment.
    unsetenv(kMark);
    unsetenv("GLIBC_TUNABLES");
    return;
  }
  if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
  if (setenv(kMark, "1", 1) != 0) return;  // without the mark it would start again and again
  if (setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=4294967296",
             1) == 0) {
    execv("/proc/self/exe", argv);
  }
  unsetenv(kMark);  // not started again: go on as it is
  unsetenv("GLIBC_TUNABLES");
}

void ConsoleStreams::Err(std::string_view utf8) {
  std::fflush(stdout);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

}  // namespace jwkeys
