// The busy wait behind Platform::WaitSeconds on the real platforms: the
// real sides' own helper, with no system call of its own, so that it is
// tested with a scripted clock.
#ifndef JWKEYS_PLATFORM_BUSY_WAIT_H_
#define JWKEYS_PLATFORM_BUSY_WAIT_H_

#include <cstdint>
#include <functional>

namespace jwkeys {

// Reads now() (in milliseconds) once as t0, then again and again until a
// reading is later than t0 + x seconds. x below 0, and NaN, end on the first
// reading after t0; x = 0 ends once the clock has moved. The real platforms
// pass a steady clock, so that a change of the wall clock does not stretch a
// wait.
void BusyWaitSeconds(const std::function<std::int64_t()>& now, double x);

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_BUSY_WAIT_H_
