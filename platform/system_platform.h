// The real platform of this build: Win32 on Windows, POSIX elsewhere.
#ifndef JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_
#define JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_

#include <memory>

#include "platform/platform.h"

namespace jwkeys {

std::unique_ptr<Platform> MakeSystemPlatform();

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_SYSTEM_PLATFORM_H_
