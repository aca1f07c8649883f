/*
 * Converts the arguments after the program name from UTF-8 to UTF-16, keeping their order.
 */
#include "encoding/utf.h"
#include "platform/system_platform.h"

namespace jwkeys {

std::vector<std::u16string> ProgramArguments(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(FromUtf8(argv[i]));
  return args;
}

}  // namespace jwkeys
