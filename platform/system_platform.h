// The real platform of this build: Win32 on Windows, POSIX elsewhere.
#ifndef JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_
#define JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

// The Platform of the system the program runs on, owned by the caller.
std::unique_ptr<Platform> MakeSystemPlatform();

// The program's arguments after its own name, as text. Call it with main's
// argc and argv. On Windows it reads the wide command line (split by the
// rules of CommandLineToArgvW) and ignores argv, which holds the arguments in
// the ANSI code page: a name such as 図面\JWC_TEMP.TXT arrives whole whatever
// that code page is. Elsewhere it reads argv as UTF-8. An argument that is
// not valid UTF-8 gets U+FFFD for its bad bytes. Throws PlatformError when
// Windows cannot split the command line (no memory left).
std::vector<std::u16string> ProgramArguments(int argc, char** argv);

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_
