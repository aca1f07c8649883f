/*
 * Splits the process's wide command line and copies its words into UTF-16 strings.
 */
#include "platform/win32/win32.h"
// After <windows.h>, which it builds on.
#include <shellapi.h>

#include "platform/system_platform.h"

namespace jwkeys {

std::vector<std::u16string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) win32::ThrowError("CommandLineToArgvW", GetLastError());
  std::vector<std::u16string> args;
  // Word 0 is the program's own name.
  for (int i = 1; i < count; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(words[i]));
  // One block holds the array and its words, so free it only after copying.
  LocalFree(words);
  return args;
}

}  // namespace jwkeys
