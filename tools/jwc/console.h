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

// True when the program's console window is its own, shared with no command
// prompt: Windows made it because the program was started from Explorer (a
// double click, a file dropped on it), and closes it when the program ends.
// Always false on POSIX.
bool OwnConsoleWindow();

// Waits until a key is pressed in the console; returns at once when there
// is no console input to read.
void WaitForKey();

// Called first in main: on Linux, starts jwc again (once) with glibc's
// allocator tuned for drawings of tens of megabytes, unless the user has
// tuned it; returns when this start is the one to run. Does nothing on
// Windows.
void StartTuned(char** argv);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CONSOLE_H_
