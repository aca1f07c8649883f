// jwc's edges to the process: its two output streams. (Its arguments come
// from ProgramArguments, platform/system_platform.h.)
// console_posix.cpp and console_win32.cpp implement them; exactly one is
// compiled.
#ifndef JWKEYS_TOOLS_JWC_CONSOLE_H_
#define JWKEYS_TOOLS_JWC_CONSOLE_H_

#include <string>

#include "tools/jwc/output.h"

namespace jwkeys {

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
