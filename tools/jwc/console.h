// jwc's edges to the process: its arguments and its two output streams.
// console_posix.cpp and console_win32.cpp implement them; exactly one is
// compiled.
#ifndef JWKEYS_TOOLS_JWC_CONSOLE_H_
#define JWKEYS_TOOLS_JWC_CONSOLE_H_

#include <string>
#include <vector>

#include "tools/jwc/output.h"

namespace jwkeys {

// The program's arguments after its own name. POSIX takes argv as UTF-8;
// Windows reads the wide command line so that any character arrives whole.
std::vector<std::u16string> ProgramArguments(int argc, char** argv);

// Standard output and error. POSIX writes the UTF-8 bytes as they are.
// Windows writes UTF-16 through the console API when a stream is a console
// and the UTF-8 bytes otherwise (pipes, files).
class ConsoleStreams : public Streams {
 public:
  void Out(std::string_view utf8) override;
  void Err(std::string_view utf8) override;
};

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CONSOLE_H_
