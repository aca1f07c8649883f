#include "platform/busy_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace jwkeys {
namespace {

// A clock that plays the given readings, then stays at the last one plus
// one millisecond per reading.
struct ScriptedClock {
  std::vector<std::int64_t> readings;
  std::size_t next = 0;
  std::int64_t operator()() {
    std::int64_t t =
        next < readings.size() ? readings[next] : readings.back() + 1 + (next - readings.size());
    ++next;
    return t;
  }
};

TEST(BusyWaitSeconds, EndsOnTheFirstReadingPastTheTarget) {
  {  // Below 0: t0 and one more reading.
    ScriptedClock clock{{100, 100, 100}};
    BusyWaitSeconds(std::ref(clock), -1);
    EXPECT_EQ(clock.next, 2u);
  }
  {  // 0: waits until the clock has moved.
    ScriptedClock clock{{100, 100, 100, 100, 101}};
    BusyWaitSeconds(std::ref(clock), 0);
    EXPECT_EQ(clock.next, 5u);
  }
  {  // 0.2 s: 200 ms after t0 is not yet later; 201 is.
    ScriptedClock clock{{1000, 1100, 1200, 1201, 1300}};
    BusyWaitSeconds(std::ref(clock), 0.2);
    EXPECT_EQ(clock.next, 4u);
  }
  {  // Across a local midnight the clock runs on: the wait still lasts 0.2 s.
    const std::int64_t midnight = 19'000LL * 86'400'000;
    ScriptedClock clock{{midnight - 100, midnight - 1, midnight, midnight + 99, midnight + 101}};
    BusyWaitSeconds(std::ref(clock), 0.2);
    EXPECT_EQ(clock.next, 5u);
  }
  {  // NaN is not a length: it ends like a negative wait.
    ScriptedClock clock{{5, 5, 5}};
    BusyWaitSeconds(std::ref(clock), std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.next, 2u);
  }
}

}  // namespace
}  // namespace jwkeys
