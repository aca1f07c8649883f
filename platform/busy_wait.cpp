// The busy wait behind the real platforms' WaitSeconds.
#include "platform/busy_wait.h"

namespace jwkeys {

void BusyWaitSeconds(const std::function<std::int64_t()>& now, double x) {
  const std::int64_t t0 = now();
  // Below 0 (and NaN, which compares with nothing) ends on the first reading
  // after t0; every other x waits for a reading later than t0 + x seconds.
  if (!(x >= 0)) {
    now();
    return;
  }
  const double limit = static_cast<double>(t0) + x * 1000.0;
  while (!(static_cast<double>(now()) > limit)) {
  }
}

}  // namespace jwkeys
