#include "platform/fake/recording_platform.h"

#include <gtest/gtest.h>

namespace jwkeys {
namespace {

// A budget of n takes n key-event calls and waits together; the next one
// throws and neither sends nor waits.
TEST(RecordingPlatformTest, ABudgetTakesThatManyCallsAndStopsTheNext) {
  RecordingPlatform fake;
  fake.budget = 3;
  fake.WaitSeconds(0.2);
  EXPECT_EQ(fake.SendKeyEvents({{65, false}, {65, true}}), 2u);
  fake.WaitSeconds(0.2);
  EXPECT_FALSE(fake.budget_spent());
  EXPECT_THROW(fake.SendKeyEvents({{66, false}}), RecordingPlatform::BudgetSpent);
  EXPECT_TRUE(fake.budget_spent());
  EXPECT_EQ(fake.keys_sent.size(), 2u);
  EXPECT_THROW(fake.WaitSeconds(1), RecordingPlatform::BudgetSpent);
  EXPECT_EQ(fake.waits.size(), 2u);

  RecordingPlatform unbounded;  // no budget: no limit
  for (int i = 0; i < 1000; ++i) unbounded.WaitSeconds(0);
  EXPECT_FALSE(unbounded.budget_spent());
}

}  // namespace
}  // namespace jwkeys
