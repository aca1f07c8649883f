#include <cstdio>

#include "myfunc/myfunc.h"
#include "tools/jwc/console.h"

namespace jwkeys {

std::vector<std::u16string> ProgramArguments(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(FromUtf8(argv[i]));
  return args;
}

void ConsoleStreams::Out(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void ConsoleStreams::Err(std::string_view utf8) {
  std::fflush(stdout);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

}  // namespace jwkeys
