// Filled in with the POSIX side of the seam.
#include <memory>

#include "platform/fake/fake_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
std::unique_ptr<Platform> MakeSystemPlatform() { return std::make_unique<FakePlatform>(); }
}  // namespace jwkeys
