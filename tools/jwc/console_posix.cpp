#include <cstdio>

#include "tools/jwc/console.h"

namespace jwkeys {

void ConsoleStreams::Out(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

bool OwnConsoleWindow() { return false; }

void WaitForKey() {}

void ConsoleStreams::Err(std::string_view utf8) {
  std::fflush(stdout);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

}  // namespace jwkeys
